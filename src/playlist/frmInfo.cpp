#include "playlist/frmInfo.h"

#include "common/CurPath.h"
#include "common/WindowHelpers.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/controls/ReportListView.h"
#include "platform/ui/MessageBox.h"
#include "playlist/ListViewRows.h"
#include "playlist/PlayItems.h"
#include "playlist/TagEditing.h"
#include "playlist/frmCueList.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// 6705 x 8280 twips.
constexpr int FormWidth = 447;
constexpr int FormHeight = 552;

const QString OpenFileFilter = QStringLiteral(
    "All Supported Files|*.mp3;*.mp2;*.mpeg;*.mpc;*.mp+;*.wma;*.wav;*.ogg;*.avi|"
    "MPEG Files(*.mp3;*.mp2;*.mpeg;*.mpc;*.mp+)|*.mp3;*.mp2;*.mpeg;*.mpc;*.mp+|"
    "WMA Files(*.wma)|*.wma|"
    "Wav Files (*.wav)|*.wav|"
    "Ogg Vorbis Files(*.ogg)|*.ogg|"
    "AVI Files(*.avi)|*.avi|"
    "All Files(*.*)|*.*");

}

frmInfo::frmInfo(ReportListView& playlist, std::function<QString()> lastStartedPath, QWidget* parent)
    : QDialog(parent), playlist_(playlist), lastStartedPath_(std::move(lastStartedPath)), drag_(this)
{
    AudioInformation = std::make_unique<AudioInformation2>();
    // The option shown as chosen is the version the object reads and writes.
    AudioInformation->SetTagVersion(1);
    buildControls();
    for (int i = 0; i <= 147; ++i)
        infoGenre->addItem(AudioInformation2::GenreName(i));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(FormWidth, FormHeight);
    CentreOnScreen(this);
    RoundForm(this, 15, 15);
    GetInfo(CurPlayItem);
}

frmInfo::~frmInfo() = default;

void frmInfo::buildControls()
{
    setObjectName(QStringLiteral("frmInfo"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 6, 10, 10);
    grid->setVerticalSpacing(4);

    LabelTitle = new QLabel(QStringLiteral("Tag Editor"), this);
    LabelTitle->installEventFilter(this);
    ImageQuit = new QPushButton(QStringLiteral("x"), this);
    ImageQuit->setFixedWidth(24);
    grid->addWidget(LabelTitle, 0, 0);
    grid->addWidget(ImageQuit, 0, 1, Qt::AlignRight);

    auto* fileRow = new QHBoxLayout;
    aFile = new QLineEdit(this);
    aFile->setReadOnly(true);
    ImageinPath = new QPushButton(QStringLiteral("..."), this);
    ImageinPath->setFixedWidth(30);
    fileRow->addWidget(aFile);
    fileRow->addWidget(ImageinPath);
    grid->addLayout(fileRow, 1, 0, 1, 2);

    auto* versions = new QHBoxLayout;
    auto* versionGroup = new QButtonGroup(this);
    Option1[0] = new QRadioButton(QStringLiteral("ID3v1"), this);
    Option1[1] = new QRadioButton(QStringLiteral("ID3v2"), this);
    Option1[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        versionGroup->addButton(Option1[i], i);
        versions->addWidget(Option1[i]);
    }
    versions->addStretch();
    grid->addLayout(versions, 2, 0, 1, 2);

    auto* tags = new QFormLayout;
    auto tagBox = [&](const char* caption) {
        auto* box = new QLineEdit(this);
        tags->addRow(QString::fromLatin1(caption), box);
        connect(box, &QLineEdit::textChanged, this, [this] { ImageCMD[0]->setEnabled(true); });
        return box;
    };
    infoTitle = tagBox("Title:");
    infoArtist = tagBox("Artist:");
    infoAlbum = tagBox("Album:");
    infoGenre = new QComboBox(this);
    tags->addRow(QStringLiteral("Genre:"), infoGenre);
    infoGenreS = tagBox("Genre text:");
    infoCopyright = tagBox("Copyright:");
    infoComment = tagBox("Comment:");
    infoYear = tagBox("Year:");
    infoYear->setMaxLength(4);
    infoTrack = tagBox("Track:");
    infoComposer = tagBox("Composer:");
    infoURL = tagBox("URL:");
    infoEncodedBy = tagBox("Encoded by:");
    infoOriginalArtist = tagBox("Original artist:");
    grid->addLayout(tags, 3, 0, 1, 2);

    auto* facts = new QFormLayout;
    const char* factCaptions[] = {"Format:", "Frequency:", "Bit rate:", "Duration:", "Channels:",
                                  "Samples:", "Size:", "Bits per sample:", "Format tag:"};
    for (size_t i = 0; i < infoFacts.size(); ++i) {
        infoFacts[i] = new QLineEdit(this);
        infoFacts[i]->setReadOnly(true);
        infoFacts[i]->setStyleSheet(QStringLiteral("background: #e0e0e0"));
        facts->addRow(QString::fromLatin1(factCaptions[i]), infoFacts[i]);
    }
    grid->addLayout(facts, 4, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    const char* buttonTexts[] = {"Update", "Close", "<<", ">>", "Cue List"};
    for (int i = 0; i < 5; ++i) {
        ImageCMD[i] = new QPushButton(QString::fromLatin1(buttonTexts[i]), this);
        ImageCMD[i]->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(ImageCMD[i]);
        connect(ImageCMD[i], &QPushButton::clicked, this, [this, i] { ImageCMD_Click(i); });
    }
    grid->addLayout(buttons, 5, 0, 1, 2);
    ImageCMD[0]->setEnabled(false);

    for (QWidget* w : {static_cast<QWidget*>(ImageinPath), static_cast<QWidget*>(ImageQuit),
                       static_cast<QWidget*>(LabelTitle)})
        w->setCursor(Qt::PointingHandCursor);
    connect(ImageQuit, &QPushButton::clicked, this, [this] { ImageCMD_Click(1); });
    connect(ImageinPath, &QPushButton::clicked, this, &frmInfo::ImageinPath_Click);
    connect(versionGroup, &QButtonGroup::idClicked, this, &frmInfo::Option1_Click);
    connect(infoGenre, &QComboBox::currentIndexChanged, this, [this] { ImageCMD[0]->setEnabled(true); });
    connect(infoGenre, &QComboBox::activated, this, [this](int index) {
        infoGenreS->setText(GenreTextAfterChoice(infoGenreS->text(), genreBefore_, index));
        genreBefore_ = index;
    });
}

void frmInfo::GetInfo(int16_t& ListN)
{
    if (ListN == 0)
        ListN = 1;
    aFile->setText(RowPath(playlist_, ListN));
    loadTags();
    CurListN = ListN;
    ImageCMD[0]->setEnabled(false);
}

void frmInfo::loadTags()
{
    AudioInformation->LoadFromFile(aFile->text());
    showFields(ReadTagFieldTexts(*AudioInformation));
    const QStringList facts = FormatFactTexts(*AudioInformation);
    for (size_t i = 0; i < infoFacts.size(); ++i)
        infoFacts[i]->setText(facts.value(int(i)));
}

std::vector<std::pair<QLineEdit*, QString TagFieldTexts::*>> frmInfo::textBoxes() const
{
    return {{infoTitle, &TagFieldTexts::title},       {infoArtist, &TagFieldTexts::artist},
            {infoAlbum, &TagFieldTexts::album},       {infoGenreS, &TagFieldTexts::genreText},
            {infoCopyright, &TagFieldTexts::copyright}, {infoComment, &TagFieldTexts::comment},
            {infoYear, &TagFieldTexts::year},         {infoTrack, &TagFieldTexts::track},
            {infoComposer, &TagFieldTexts::composer}, {infoURL, &TagFieldTexts::url},
            {infoEncodedBy, &TagFieldTexts::encodedBy},
            {infoOriginalArtist, &TagFieldTexts::originalArtist}};
}

void frmInfo::showFields(const TagFieldTexts& f)
{
    infoGenre->setCurrentIndex(f.genre);
    genreBefore_ = f.genre;
    for (const auto& [box, field] : textBoxes())
        box->setText(f.*field);
}

TagFieldTexts frmInfo::shownFields() const
{
    TagFieldTexts f;
    f.genre = infoGenre->currentIndex();
    for (const auto& [box, field] : textBoxes())
        f.*field = box->text();
    return f;
}

void frmInfo::ImageCMD_Click(int Index)
{
    switch (Index) {
    case 0: update(); break;
    case 1: close(); break;
    case 2:
        CurListN = PreviousRow(CurListN, playlist_.RowCount());
        GetInfo(CurListN);
        break;
    case 3:
        CurListN = NextRow(CurListN, playlist_.RowCount());
        GetInfo(CurListN);
        break;
    case 4: {
        frmCueList cues(*this);
        cues.exec();
        break;
    }
    default: break;
    }
}

void frmInfo::update()
{
    const QString path = aFile->text();
    const QString lastStarted = lastStartedPath_ ? lastStartedPath_() : QString();
    if (UpdateRefused(path, LastPlayItem, playlist_.RowCount(), RowPath(playlist_, LastPlayItem),
                      lastStarted)) {
        MsgBox(QStringLiteral("Can't update current file!"), MsgButtons::Ok, MsgIcon::Exclamation,
               QString(), this);
        return;
    }
    ApplyTagFieldTexts(shownFields(), *AudioInformation);
    if (!AudioInformation->SaveToFile(path)) {
        MsgBox(QStringLiteral("Failed to update the file!"), MsgButtons::Ok, MsgIcon::Exclamation,
               QString(), this);
        return;
    }
    // After a file of the editor's own dialog, CurListN may name a row of
    // another file: only the row of the file written takes its new title.
    if (RowPath(playlist_, CurListN) == path)
        playlist_.SetText(CurListN, RetitledRowText(playlist_.Text(CurListN), AudioInformation->Artist(),
                                                    AudioInformation->Title()));
    MsgBox(QStringLiteral("Updated Successfully!"), MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
}

void frmInfo::ImageinPath_Click()
{
    CommonDialog1.FileName.clear();
    CommonDialog1.InitDir = CurPath;
    CommonDialog1.DialogTitle = QStringLiteral("Open Audio File");
    CommonDialog1.CancelError = false;
    CommonDialog1.Flags = 0;
    CommonDialog1.Filter = OpenFileFilter;
    CommonDialog1.Owner = this;
    CommonDialog1.ShowOpen();
    if (CommonDialog1.FileName.isEmpty())
        return;
    aFile->setText(CommonDialog1.FileName);
    loadTags();
}

void frmInfo::Option1_Click(int Index)
{
    AudioInformation->SetTagVersion(Index + 1);
    loadTags();
}

bool frmInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LabelTitle && drag_.handle(event))
        return true;
    return QDialog::eventFilter(watched, event);
}
