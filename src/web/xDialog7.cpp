/*
 * Runs the Live Update check. The dialog is built once and loads its controls and the update
 * settings when it opens. A check fetches the version text from the maker's address, compares it
 * with the local version number and reports the result. CheckUpdate runs under a CheckScope guard
 * and sets flgBusy_ around each fetch, during which done refuses to close; closing clears loaded_,
 * so the next Load resets the controls and reads the settings again. ReleasePage_ decides what
 * More Details opens.
 */
#include "web/xDialog7.h"

#include "common/records/AppGlobals.h"
#include "common/records/WebAddresses.h"
#include "common/widgets/WindowHelpers.h"
#include "platform/net/InetUpdate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "web/VersionText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString InfoText = QStringLiteral(
    "This function will automatically connect our server to check if there are any updates.");
const QString CheckText = QStringLiteral("Automatically check for updates on Tunemill startup.");

// The version text sits at the maker's address plus "/tunemill.txt"; the two release pages are
// built the same way.
QString versionTextAddress()
{
    return MakerWebAddress() + QStringLiteral("/tunemill") + QStringLiteral(".txt");
}

QString firstReleasePage()
{
    return MakerWebAddress() + QStringLiteral("/tunemill") + QStringLiteral("up.htm");
}

QString releasePage()
{
    return MakerWebAddress() + QStringLiteral("/update.htm");
}

QString connectFailedQuestion()
{
    return QStringLiteral("Failed to connect our server!\n\n"
                          "Please make sure you have a valid internet connection.\n\n"
                          "Try again?\n");
}

QString newerVersionMessage(const QString& versionText)
{
    return QStringLiteral("New Version ") + versionText + QStringLiteral(" Found!\n\n")
           + QStringLiteral("Please read New Release for more details.");
}

QString noUpdateMessage()
{
    return QStringLiteral("No update found.\n\nPlease read New Release for other release information.");
}

// A check leaves the transfer cancelled and the guard down on every way out.
class CheckScope {
public:
    CheckScope(bool& running, InetUpdate& inet) : running_(running), inet_(inet) { running_ = true; }
    ~CheckScope()
    {
        inet_.Cancel();
        running_ = false;
    }

private:
    bool& running_;
    InetUpdate& inet_;
};

}

xDialog7& xDialog7::Instance()
{
    // Never deleted: the dialog keeps its state until the process ends.
    static QPointer<xDialog7> instance;
    // The QPointer becomes null if the dialog is ever destroyed, so the next call makes a fresh
    // one instead of handing out a dangling reference.
    if (!instance)
        instance = new xDialog7;
    return *instance;
}

xDialog7::xDialog7(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      inet_(new ::InetUpdate(this))
{
    setWindowTitle(QStringLiteral("Live Update"));
    buildControls();
}

xDialog7::~xDialog7() = default;

void xDialog7::buildControls()
{
    auto* picture = new QLabel(this);
    picture->setFixedWidth(72);
    picture->setPixmap(windowIcon().pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* title = new QLabel(QStringLiteral("Live Update"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    title->setFont(titleFont);

    auto* frame1 = new QGroupBox(this);
    auto* info = new QLabel(InfoText, frame1);
    info->setWordWrap(true);
    Check1 = new QCheckBox(CheckText, frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    auto* frame1Layout = new QVBoxLayout(frame1);
    frame1Layout->addWidget(info);
    frame1Layout->addWidget(Check1);

    const QString captions[3] = {QStringLiteral("Check Now"), QStringLiteral("Quit"),
                                 QStringLiteral("More Details")};
    for (int i = 0; i < 3; ++i) {
        ImageCMD[i] = new QPushButton(captions[i], this);
        ImageCMD[i]->setObjectName(QStringLiteral("ImageCMD%1").arg(i));
        ImageCMD[i]->setCursor(Qt::PointingHandCursor);
        ImageCMD[i]->setAutoDefault(false);
        // Each button passes its own index, which ImageCMD_Click switches on: 0 checks, 1 closes,
        // 2 opens the release page.
        connect(ImageCMD[i], &QPushButton::clicked, this, [this, i] { ImageCMD_Click(i); });
    }
    connect(Check1, &QCheckBox::clicked, this, &xDialog7::Check1_Click);

    Labelinfo = new QLabel(QStringLiteral("New Release"), this);
    Labelinfo->setObjectName(QStringLiteral("Labelinfo"));
    // Locked until a check has found news, yet still legible (4.5:1 and
    // more): the ink only part of the way towards the ground.
    QPalette locked = Labelinfo->palette();
    const QColor ink = locked.color(QPalette::Active, QPalette::WindowText);
    const QColor ground = locked.color(QPalette::Active, QPalette::Window);
    // Moves each channel two fifths of the way from ink to ground, truncated: ink 0 and ground 255
    // give 0 + 510 / 5 = 102. Only the Disabled group changes, so the label shows this ink while
    // Load keeps it disabled.
    const auto towards = [](int from, int to) { return from + (to - from) * 2 / 5; };
    locked.setColor(QPalette::Disabled, QPalette::WindowText,
                    QColor(towards(ink.red(), ground.red()), towards(ink.green(), ground.green()),
                           towards(ink.blue(), ground.blue())));
    Labelinfo->setPalette(locked);
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    TextInfo = new QPlainTextEdit(Frame2);
    TextInfo->setObjectName(QStringLiteral("TextInfo"));
    TextInfo->setReadOnly(true);
    TextInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* frame2Layout = new QVBoxLayout(Frame2);
    frame2Layout->addWidget(TextInfo);

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(ImageCMD[0]);
    commands->addWidget(ImageCMD[1]);
    auto* details = new QHBoxLayout;
    details->addStretch();
    details->addWidget(ImageCMD[2]);

    auto* right = new QVBoxLayout;
    right->addWidget(title);
    right->addWidget(frame1);
    right->addLayout(commands);
    right->addWidget(Labelinfo);
    right->addWidget(Frame2, 1);
    right->addLayout(details);

    auto* whole = new QHBoxLayout(this);
    whole->addWidget(picture);
    whole->addLayout(right, 1);
    setFixedSize(560, 400);
}

void xDialog7::Load()
{
    // A loaded dialog is left as it stands, so a CheckUpdate call while the window is open does
    // not wipe the notes or the checkbox.
    if (loaded_)
        return;
    loaded_ = true;
    Labelinfo->setEnabled(false);
    Frame2->setEnabled(false);
    TextInfo->setEnabled(false);
    TextInfo->clear();
    ImageCMD[2]->setEnabled(true);
    // Centres the dialog on the primary screen's usable area; with no primary screen it keeps its
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Reading only: the box shows the record; nothing is written until a click.
    settings_ = ReadUpdateSettings();
    // Only -1 counts as on; any other stored value shows the box unchecked. Check1_Click writes
    // back -1 or 0.
    Check1->setChecked(settings_.AutoCheck == -1);
}

void xDialog7::ShowModal()
{
    Load();
    exec();
}

void xDialog7::done(int result)
{
    // flgBusy_ is set only around the fetch in CheckUpdate; a close asked for then is dropped, not
    // deferred. Clearing loaded_ after the base call lets the next ShowModal or CheckUpdate load
    // afresh.
    if (flgBusy_)
        return;
    QDialog::done(result);
    loaded_ = false;
}

void xDialog7::Check1_Click(bool checked)
{
    // The record is read again, as the start-up may have written it meanwhile.
    // A failed write leaves the file as it was; the box keeps the user's choice.
    settings_ = ReadUpdateSettings();
    settings_.Shown = 1;
    settings_.AutoCheck = checked ? -1 : 0;
    WriteUpdateSettings(settings_);
}

void xDialog7::ImageCMD_Click(int index)
{
    switch (index) {
    case 0:
        CheckUpdate();
        break;
    case 1:
        close();
        break;
    case 2:
        // Before the first check of the run there is no page to open.
        if (!ReleasePage_.isEmpty()) {
            QString link = ReleasePage_;
            QString mode = QStringLiteral("WEB");
            OpenLink(link, mode, this);
        }
        break;
    }
}

void xDialog7::showNotes(const QString& notes)
{
    // The notes break lines with carriage returns; the text box wants line feeds.
    QString shown = notes;
    // "\r\n" is replaced first, so each pair becomes one line feed instead of two; lone carriage
    // returns follow.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    TextInfo->setPlainText(shown);
}

bool xDialog7::CheckUpdate()
{
    if (checkRunning_)
        return false;
    Load();
    // From here to every return, checkRunning_ stays set, and the transfer is cancelled on
    // leaving.
    CheckScope scope(checkRunning_, *inet_);

    // The automatic check runs behind a usable window: no hourglass over it.
    std::optional<WaitCursor> hourglass;
    if (!StartupUpdate)
        hourglass.emplace();
    // Set before the fetch, so a check that fails or stays silent leaves More Details on the
    // first-release page.
    ReleasePage_ = firstReleasePage();
    const int32_t localNumber = LocalVersionNumber(AppVersion, AppBuild);

    QString text;
    // Each try cancels what an earlier try left, fetches, and clears flgBusy_ again; an empty
    // answer counts as failure. The hourglass is dropped after the first try and not shown again
    // on retries.
    for (;;) {
        flgBusy_ = true;
        inet_->Cancel();
        text = inet_->OpenURL(versionTextAddress());
        hourglass.reset();
        flgBusy_ = false;
        if (!text.isEmpty())
            break;
        // At start-up a failure ends the check silently; otherwise the user is asked, and only Yes
        // tries again.
        if (StartupUpdate)
            return false;
        const MsgResult again = MsgBox(connectFailedQuestion(), MsgButtons::YesNo, MsgIcon::Question,
                                       QString(), isVisible() ? this : nullptr);
        if (again != MsgResult::Yes)
            return false;
    }

    const VersionFinding finding = ReadVersionText(text, localNumber);
    // At start-up "no update" returns here, before the controls, the notes or ReleasePage_ change.
    if (!finding.newer && StartupUpdate)
        return false;
    MsgBox(finding.newer ? newerVersionMessage(finding.versionText) : noUpdateMessage(),
           MsgButtons::Ok, MsgIcon::Information, QString(), isVisible() ? this : nullptr);

    // Only a reported check switches More Details to the general release page and unlocks the
    // notes area, which stays enabled until the dialog is closed and loaded again.
    ReleasePage_ = releasePage();
    ImageCMD[2]->setEnabled(true);
    Frame2->setEnabled(true);
    Labelinfo->setEnabled(true);
    TextInfo->setEnabled(true);
    showNotes(finding.notes);
    return finding.newer;
}
