/*
 * Builds the skinned, frameless tag editor and drives it. The constructor builds the controls,
 * fills the genre list and loads the playlist row CurPlayItem. Loading reads the file into
 * AudioInformation and copies its tag fields and format facts into the boxes. Update checks
 * UpdateRefused, applies the boxes to the object, saves it to the file and retitles the matching
 * row. Update starts disabled and is enabled by any change to a tag box or to the genre. The
 * picture areas over the face take their hover looks from HoverFlag, and the title area drags the
 * window.
 */
#include "playlist/frmInfo.h"

#include "common/records/CurPath.h"
#include "common/widgets/SkinColours.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/controls/ReportListView.h"
#include "platform/ui/MessageBox.h"
#include "playlist/ListViewRows.h"
#include "playlist/PlayItems.h"
#include "playlist/TagEditing.h"
#include "playlist/frmCueList.h"

#include "common/skin/TagEditorLayout.h"
#include "common/skin/TagEditorSheet.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QProxyStyle>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

namespace L = TagEditorLayout;
namespace S = TagEditorSheet;

// Pairs of caption and patterns, each part separated by "|", handed to CommonDialog as its filter.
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
    // No tag version until an option is clicked, though "ID3v1" shows as
    // chosen: the editor shows and writes the tags as the file carries them.
    AudioInformation = std::make_unique<AudioInformation2>();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // 6705 x 8280 twips.
    SetupSkinnedWindow(this, QPixmap(QStringLiteral(":/skin/tag-editor-face.png")), L::FaceWidth, L::FaceHeight,
                       L::CornerWidth, L::CornerHeight);
    buildControls();
    UseSkinControls(this);
    // Indices 0 to 147 give 148 genre names. The list is filled after buildControls creates
    // infoGenre and before GetInfo, so showFields can choose any genre index.
    for (int i = 0; i <= 147; ++i)
        infoGenre->addItem(AudioInformation2::GenreName(i));
    // CurPlayItem is passed by reference, so a 0 there becomes 1.
    GetInfo(CurPlayItem);
}

frmInfo::~frmInfo() = default;

namespace {

QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }

// The program's style, but a drop-down list opens as a list of its own
// (QComboBox::maxVisibleItems rows, scrolling), never as a menu over the box.
class ScrollingListStyle : public QProxyStyle {
public:
    // A new style made from the name of the application's current style. QWidget::setStyle does
    // not take ownership, so the parent deletes the style together with its combo box.
    explicit ScrollingListStyle(QObject* owner) : QProxyStyle(QApplication::style()->name()) { setParent(owner); }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        // A zero for SH_ComboBox_Popup makes the popup a plain list below the box.
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// A box on its painted well: the skin's ground and ink, no frame of its own.
void paintBox(QWidget* box, bool locked)
{
    UseBoxColours(box, (locked ? L::LockedGround : L::FieldGround).as<QColor>(),
                  (locked ? L::LockedInk : L::FieldInk).as<QColor>());
}

}

void frmInfo::buildControls()
{
    setObjectName(QStringLiteral("frmInfo"));
    // Tracking delivers mouse moves without a button held, so mouseMoveEvent can clear a hover
    // look as soon as the pointer is over the bare face.
    setMouseTracking(true);
    // The picture areas come first because ImageCMD[0] is disabled below and is enabled by the
    // handlers of the tag boxes.
    buildPictureAreas();
    aFile = new QLineEdit(this);
    aFile->setReadOnly(true);
    aFile->setFrame(false);
    aFile->setGeometry(toRect(L::aFile));
    paintBox(aFile, true);
    // The box shows the end of a long path; the whole path is its tip.
    connect(aFile, &QLineEdit::textChanged, aFile, [this](const QString& path) { aFile->setToolTip(path); });

    QButtonGroup* versionGroup = buildVersionOptions();
    buildTagBoxes();
    buildFactBoxes();
    // Update stays disabled until a field is edited.
    ImageCMD[0]->setEnabled(false);

    // Connected last, once every control it refers to exists.
    connectControls(versionGroup);
}

// The skin's picture areas: the title, the close mark, the path button and
// the five commands.
void frmInfo::buildPictureAreas()
{
    // The sheet is loaded before the areas because Update's disabled picture is cut from it.
    PictureClip1.load(QStringLiteral(":/skin/tag-editor-sheet.png"));
    auto area = [this](const SkinRect& place, const QString& tip = QString()) {
        auto* control = new ImageControl(this);
        control->setGeometry(toRect(place));
        control->setCursor(Qt::PointingHandCursor);
        control->setToolTip(tip);
        return control;
    };
    LabelTitle = area(L::LabelTitle);
    ImageQuit = area(L::ImageQuit, QStringLiteral("Close"));
    ImageinPath = area(L::ImageinPath, QStringLiteral("Open Audio File"));
    for (int i = 0; i < 5; ++i) {
        ImageCMD[size_t(i)] = area(L::ImageCMD[i]);
        // The command areas show no text, so the skin's command words give them accessible names.
        ImageCMD[size_t(i)]->setAccessibleName(QString::fromLatin1(L::CommandWord[i]));
    }
    ImageCMD[2]->setToolTip(QStringLiteral("Previous"));
    ImageCMD[3]->setToolTip(QStringLiteral("Next"));
    // Update shows its locked look while it is disabled.
    ImageCMD[0]->setDisabledPicture(PictureClip1.picture().copy(S::UpdateLocked.x, S::UpdateLocked.y,
                                                                L::ImageCMD[0].w, L::ImageCMD[0].h));

}

QButtonGroup* frmInfo::buildVersionOptions()
{
    auto* versionGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        Option1[size_t(i)] = new QRadioButton(i == 0 ? QStringLiteral("ID3v1") : QStringLiteral("ID3v2"), this);
        Option1[size_t(i)]->setGeometry(toRect(L::Option1[i]));
        QPalette palette = Option1[size_t(i)]->palette();
        palette.setColor(QPalette::WindowText, L::CaptionInk.as<QColor>());
        // The round mark stands light on the dark face, chosen or not.
        palette.setColor(QPalette::Base, L::LockedGround.as<QColor>().lighter(170));
        palette.setColor(QPalette::Text, L::FieldInk.as<QColor>());
        Option1[size_t(i)]->setPalette(palette);
        // The button ids 0 and 1 reach Option1_Click as its Index.
        versionGroup->addButton(Option1[size_t(i)], i);
    }
    // idClicked comes only from a click and is connected later, so checking this option sets no
    // tag version.
    Option1[0]->setChecked(true);

    return versionGroup;
}

// The tag fields, in the tab order of their rows.
void frmInfo::buildTagBoxes()
{
    auto tagBox = [&](const SkinRect& place) {
        auto* box = new QLineEdit(this);
        box->setFrame(false);
        box->setGeometry(toRect(place));
        paintBox(box, false);
        // A text set by the program enables Update too, which is why GetInfo disables it again
        // after loading.
        connect(box, &QLineEdit::textChanged, this, [this] { ImageCMD[0]->setEnabled(true); });
        return box;
    };
    infoTitle = tagBox(L::infoTitle);
    infoArtist = tagBox(L::infoArtist);
    infoAlbum = tagBox(L::infoAlbum);
    infoGenre = new QComboBox(this);
    infoGenre->setFrame(false);
    // The 148 genres open as a list of twenty rows that scrolls, below the
    // box, rather than one as tall as the screen around the chosen entry.
    infoGenre->setStyle(new ScrollingListStyle(infoGenre));
    infoGenre->setMaxVisibleItems(20);
    infoGenre->setGeometry(toRect(L::infoGenre));
    paintBox(infoGenre, false);
    infoGenreS = tagBox(L::infoGenreS);
    infoCopyright = tagBox(L::infoCopyright);
    infoComment = tagBox(L::infoComment);
    infoYear = tagBox(L::infoYear);
    // A year of at most four characters.
    infoYear->setMaxLength(4);
    infoTrack = tagBox(L::infoTrack);
    infoComposer = tagBox(L::infoComposer);
    infoURL = tagBox(L::infoURL);
    infoEncodedBy = tagBox(L::infoEncodedBy);
    infoOriginalArtist = tagBox(L::infoOriginalArtist);
    // The tab order follows the rows.
    QWidget* previous = aFile;
    // Each box follows the one before it, starting after aFile.
    for (QWidget* box : std::initializer_list<QWidget*>{Option1[0], Option1[1], infoTitle, infoArtist, infoAlbum,
                                                        infoGenre, infoGenreS, infoCopyright, infoComment, infoYear,
                                                        infoTrack, infoComposer, infoURL, infoEncodedBy,
                                                        infoOriginalArtist}) {
        setTabOrder(previous, box);
        previous = box;
    }

}

// The read-only format facts.
void frmInfo::buildFactBoxes()
{
    // Nine read-only boxes. Click focus keeps the Tab key out of them.
    for (size_t i = 0; i < infoFacts.size(); ++i) {
        infoFacts[i] = new QLineEdit(this);
        infoFacts[i]->setReadOnly(true);
        infoFacts[i]->setFrame(false);
        infoFacts[i]->setGeometry(toRect(L::Fact(int(i))));
        infoFacts[i]->setFocusPolicy(Qt::ClickFocus);
        paintBox(infoFacts[i], true);
    }
}

void frmInfo::connectControls(QButtonGroup* versionGroup)
{
    // Five commands and the path button make six areas, paired by position with the five command
    // sprites and the path sprite.
    QVector<ImageControl*> hovered(ImageCMD.begin(), ImageCMD.end());
    hovered.push_back(ImageinPath);
    QVector<SkinPoint> sprites(std::begin(S::CommandHover), std::end(S::CommandHover));
    sprites.push_back(S::PathHover);
    hover_ = std::make_unique<HoverFlag>(PictureClip1, hovered, sprites);
    for (int i = 0; i < hovered.size(); ++i)
        connect(hovered[i], &ImageControl::mouseMove, this, [this, i] { hover_->enter(i); });
    for (int i = 0; i < 5; ++i)
        connect(ImageCMD[size_t(i)], &ImageControl::clicked, this, [this, i] { ImageCMD_Click(i); });
    // The close mark acts like command 1.
    connect(ImageQuit, &ImageControl::clicked, this, [this] { ImageCMD_Click(1); });
    connect(ImageinPath, &ImageControl::clicked, this, &frmInfo::ImageinPath_Click);
    // The title area drags the window: a press arms the drag, moves follow it and a release ends
    // it.
    connect(LabelTitle, &ImageControl::mouseDown, this, [this](Qt::MouseButton, QPointF pos) { drag_.arm(pos); });
    connect(LabelTitle, &ImageControl::mouseMove, this, [this](Qt::MouseButtons buttons, QPointF pos) {
        // Moving over the title clears any hover look left on a command.
        hover_->reset();
        drag_.follow(pos, buttons);
    });
    connect(LabelTitle, &ImageControl::mouseUp, this, [this] { drag_.end(); });
    connect(versionGroup, &QButtonGroup::idClicked, this, &frmInfo::Option1_Click);
    connect(infoGenre, &QComboBox::currentIndexChanged, this, [this] { ImageCMD[0]->setEnabled(true); });
    // activated comes only from a user's pick, not from setCurrentIndex. The genre text is worked
    // out from the pick that came before, and that pick is recorded afterward.
    connect(infoGenre, &QComboBox::activated, this, [this](int index) {
        infoGenreS->setText(GenreTextAfterChoice(infoGenreS->text(), genreBefore_, index));
        genreBefore_ = index;
    });
}

void frmInfo::GetInfo(int16_t& ListN)
{
    // The caller's row number is changed through the reference.
    if (ListN == 0)
        ListN = 1;
    aFile->setText(RowPath(playlist_, ListN));
    loadTags();
    // Recorded after loading, so previous and next step from the row now shown.
    CurListN = ListN;
    // Loading sets the boxes' texts and the genre, and those changes enable Update, so it is
    // disabled again here.
    ImageCMD[0]->setEnabled(false);
}

void frmInfo::loadTags()
{
    AudioInformation->LoadFromFile(aFile->text());
    showFields(ReadTagFieldTexts(*AudioInformation));
    const QStringList facts = FormatFactTexts(*AudioInformation);
    // value gives an empty text when fewer facts come back than there are boxes.
    for (size_t i = 0; i < infoFacts.size(); ++i)
        infoFacts[i]->setText(facts.value(int(i)));
}

// One table serves both showFields and shownFields, so reading and writing map the same boxes to
// the same fields; the genre list is handled apart from it.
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
    // The loaded genre becomes the starting point for the next pick in the list.
    genreBefore_ = f.genre;
    for (const auto& [box, field] : textBoxes())
        box->setText(f.*field);
}

TagFieldTexts frmInfo::shownFields() const
{
    TagFieldTexts f;
    // -1 when no genre is chosen.
    f.genre = infoGenre->currentIndex();
    for (const auto& [box, field] : textBoxes())
        f.*field = box->text();
    return f;
}

void frmInfo::ImageCMD_Click(int Index)
{
    switch (Index) {
    // The class's own update hides QWidget::update, so this writes the tags rather than repainting
    // the window.
    case 0: update(); break;
    case 1: close(); break;
    case 2:
        // PreviousRow and NextRow wrap around within the playlist's row count.
        CurListN = PreviousRow(CurListN, playlist_.RowCount());
        GetInfo(CurListN);
        break;
    case 3:
        CurListN = NextRow(CurListN, playlist_.RowCount());
        GetInfo(CurListN);
        break;
    case 4: {
        // A modal dialog on the stack: exec returns only when it is closed. Its changes stay in
        // AudioInformation until Update saves them.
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
    // An empty function gives an empty path.
    const QString lastStarted = lastStartedPath_ ? lastStartedPath_() : QString();
    if (UpdateRefused(path, LastPlayItem, playlist_.RowCount(), RowPath(playlist_, LastPlayItem),
                      lastStarted)) {
        MsgBox(QStringLiteral("Can't update current file!"), MsgButtons::Ok, MsgIcon::Exclamation,
               QString(), this);
        return;
    }
    // The texts in the boxes go into the object before it is saved to the path shown in aFile.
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
    // Success also shows the exclamation icon.
    MsgBox(QStringLiteral("Updated Successfully!"), MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
}

void frmInfo::ImageinPath_Click()
{
    // Cleared first, so a cancelled dialog leaves the name empty and the method returns.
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
    // CurListN is left as it is, which is why Update checks that the row's path matches before it
    // retitles.
    aFile->setText(CommonDialog1.FileName);
    loadTags();
}

void frmInfo::Option1_Click(int Index)
{
    // Index 0 gives version 1 and index 1 gives version 2. Reloading replaces whatever is typed in
    // the boxes that has not yet been saved.
    AudioInformation->SetTagVersion(Index + 1);
    loadTags();
}

void frmInfo::mouseMoveEvent(QMouseEvent* event)
{
    // Reached only over the bare face, outside every area, so any hover look is cleared there.
    hover_->reset();
    QDialog::mouseMoveEvent(event);
}

void frmInfo::leaveEvent(QEvent* event)
{
    // Leaving the window clears the hover look as well.
    hover_->reset();
    QDialog::leaveEvent(event);
}
