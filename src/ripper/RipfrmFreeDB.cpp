/*
 * A modal dialog that edits a FreeDBInfo and the ripper window's album-source value, both held by
 * reference. The constructor builds the widgets and fills the server combo from the info's server
 * entries. Every show reloads the boxes from the info's current values and recentres the dialog.
 * The source radio buttons write the album source as they are clicked. The other boxes reach the
 * info only through OK, and both buttons close the dialog with accept.
 */
#include "ripper/RipfrmFreeDB.h"

#include "ripper/FreeDBLookup.h"

#include "common/records/AppGlobals.h"
#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinColours.h"
#include "platform/cd/query/FreeDBInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

RipfrmFreeDB::RipfrmFreeDB(FreeDBInfo& info, int32_t& albumInfoSource, QWidget* owner)
    : QDialog(owner), info_(info), albumInfoSource_(albumInfoSource)
{
    setObjectName(QStringLiteral("RipfrmFreeDB"));
    setWindowTitle(QStringLiteral("FreeDB Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QApplication::windowIcon());
    setModal(true);
    UseSkinDialog(this);
    buildControls();
    Form_Load();
}

void RipfrmFreeDB::buildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* server = new QGroupBox(QStringLiteral("Server"), this);
    auto* serverForm = new QFormLayout(server);
    // Editable so that an address not in the list can be typed. NoInsert keeps typed text out of
    // the items, so item i still matches server entry i.
    cmbSiteURL = new QComboBox(server);
    cmbSiteURL->setEditable(true);
    cmbSiteURL->setInsertPolicy(QComboBox::NoInsert);
    cmbSiteURL->setMinimumWidth(260);
    txtPort = new QLineEdit(server);
    txtTimeOut = new QLineEdit(server);
    txtProxy = new QLineEdit(server);
    serverForm->addRow(QStringLiteral("Site URL:"), cmbSiteURL);
    serverForm->addRow(QStringLiteral("Port:"), txtPort);
    serverForm->addRow(QStringLiteral("Timeout (ms):"), txtTimeOut);
    serverForm->addRow(QStringLiteral("Proxy:"), txtProxy);
    layout->addWidget(server);

    auto* client = new QGroupBox(QStringLiteral("Client"), this);
    auto* clientForm = new QFormLayout(client);
    txtUserName = new QLineEdit(client);
    txtApplication = new QLineEdit(client);
    txtVersion = new QLineEdit(client);
    clientForm->addRow(QStringLiteral("User name:"), txtUserName);
    clientForm->addRow(QStringLiteral("Application:"), txtApplication);
    clientForm->addRow(QStringLiteral("Version:"), txtVersion);
    layout->addWidget(client);
    // The boxes of both groups start at one x: their captions share one width.
    QList<QWidget*> fieldCaptions;
    int captionWidth = 0;
    for (QFormLayout* form : {serverForm, clientForm})
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                fieldCaptions << item->widget();
                captionWidth = std::max(captionWidth, item->widget()->sizeHint().width());
            }
    for (QWidget* caption : fieldCaptions)
        caption->setMinimumWidth(captionWidth);

    auto* source = new QGroupBox(QStringLiteral("Album Information source"), this);
    auto* sourceLayout = new QVBoxLayout(source);
    const QString captions[] = {QStringLiteral("Any available source"), QStringLiteral("FreeDB Server only"),
                                QStringLiteral("From 'cdgrabber.ini' file, located in windows directory")};
    for (int i = 0; i < 3; ++i) {
        optSource[i] = new QRadioButton(captions[i], source);
        sourceLayout->addWidget(optSource[i]);
        // i is captured by value, so button i stores i. The store happens on the click itself, not
        // on OK, which is why Close keeps it.
        connect(optSource[i], &QRadioButton::clicked, this, [this, i] { albumInfoSource_ = i; });
    }
    layout->addWidget(source);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString names[] = {QStringLiteral("OK"), QStringLiteral("Close")};
    for (int i = 0; i < 2; ++i) {
        // Both buttons go to ImageCommand_Click, and index 1 skips all the stores.
        ImageCommand[i] = MakePictureButton(names[i], this, QStringLiteral("ImageCommand%1").arg(i));
        buttons->addWidget(ImageCommand[i]);
        connect(ImageCommand[i], &QPushButton::clicked, this, [this, i] { ImageCommand_Click(i); });
    }
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void RipfrmFreeDB::Form_Load()
{
    cmbSiteURL->clear();
    // Stepping SetServerIndex is how each URL is read, because ServerURL reports the selected
    // entry. The loop therefore leaves the last entry selected until it is reset to 0 below.
    for (int16_t index = 0; index < FreeDBInfo::ServerEntries; ++index) {
        info_.SetServerIndex(index);
        cmbSiteURL->addItem(info_.ServerURL());
    }
    // With zero server entries the loop does nothing, and the info's index is left as it was.
    if (cmbSiteURL->count() > 0) {
        cmbSiteURL->setCurrentIndex(0);
        info_.SetServerIndex(0);
    }
}

void RipfrmFreeDB::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every show, so reopening the same dialog object drops unsaved edits and reloads the
    // info's values.
    Form_Activate();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void RipfrmFreeDB::Form_Activate()
{
    cmbSiteURL->setCurrentIndex(info_.ServerIndex());
    txtUserName->setText(info_.UserName());
    // On opening, these boxes show the fixed name and the program's version, whatever the info
    // holds.
    txtApplication->setText(QStringLiteral("Tunemill"));
    txtVersion->setText(AppVersion);
    txtPort->setText(QString::number(info_.Port()));
    txtTimeOut->setText(QString::number(info_.Timeout()));
    txtProxy->setText(info_.Proxy());
    // A value outside 0..2 checks no option.
    if (albumInfoSource_ >= 0 && albumInfoSource_ <= 2)
        optSource[albumInfoSource_]->setChecked(true);
}

void RipfrmFreeDB::ImageCommand_Click(int index)
{
    if (index == 0) {
        // A typed address that is no entry selects none.
        int entry = cmbSiteURL->currentIndex();
        // Example: the user picks entry 2 and then types over it. currentIndex still says 2 but
        // the texts differ, so findText looks up the typed address and gives its index or -1.
        if (entry < 0 || cmbSiteURL->itemText(entry) != cmbSiteURL->currentText())
            entry = cmbSiteURL->findText(cmbSiteURL->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        info_.SetServerIndex(int16_t(entry));
        // A port or time-out that is no 32-bit number keeps the value in effect.
        if (const auto port = FreeDBNumberBox(txtPort->text()))
            info_.SetPort(*port);
        if (const auto timeout = FreeDBNumberBox(txtTimeOut->text()))
            info_.SetTimeout(*timeout);
        info_.SetUserName(txtUserName->text());
        info_.SetApplication(txtApplication->text());
        info_.SetVersion(txtVersion->text());
        info_.SetProxy(txtProxy->text());
    }
    accept();
}
