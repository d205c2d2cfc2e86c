// The ripper window's face: its controls at their places, hover looks cut
// from the sprite sheet, the menu buttons, the hot keys Alt+C
// and Alt+O, the title-strip drag and the close image.

#include "ripper/RipfrmMain.h"

#include "common/widgets/ElidedControls.h"
#include "common/widgets/EventsPanel.h"
#include "common/widgets/SkinColours.h"
#include "common/skin/RipperLayout.h"
#include "common/skin/RipperSheet.h"
#include "common/skin/SkinRgb.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>

namespace L = RipperLayout;
namespace S = RipperSheet;

namespace {

// Copies a layout rectangle field for field.
QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }

// Fields are drawn light on near-black, while free text on the face uses the skin's text colour.
const QColor Ink = SkinRgbs::Text.as<QColor>();
const QColor Field{0x0c, 0x0e, 0x11};
const QColor FieldText{0xd8, 0xde, 0xe6};

// Covers both the editable roles (Base, Text) and the button roles, so combo boxes, line edits,
// labels and the list all get the same dark field.
void paintField(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, Field);
    palette.setColor(QPalette::Text, FieldText);
    palette.setColor(QPalette::Button, Field);
    palette.setColor(QPalette::ButtonText, FieldText);
    palette.setColor(QPalette::WindowText, Ink);
    palette.setColor(QPalette::Window, Field);
    palette.setColor(QPalette::Highlight, QColor(0x12, 0x5e, 0x86));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    widget->setPalette(palette);
}

}

void RipfrmMain::buildFace()
{
    // The sheet must be loaded first: the cancel button's look is cut from it a few lines below.
    PictureClip1.load(QStringLiteral(":/skin/ripper-sheet.png"));
    // Each image control is a child of the window, placed at its layout rectangle.
    auto image = [this](const SkinRect& place) {
        auto* control = new ImageControl(this);
        control->setGeometry(toRect(place));
        return control;
    };
    LabelTitle = image(L::LabelTitle);
    ImageQuit = image(L::ImageQuit);
    ImageQuit->setToolTip(QStringLiteral("Close"));
    for (int i = 0; i < 2; ++i)
        ImageMenu[size_t(i)] = image(L::ImageMenu[i]);
    for (int i = 0; i < 8; ++i)
        ImageCMDButton[size_t(i)] = image(L::ImageCMDButton[i]);
    ImageCMDButton[3]->setToolTip(QStringLiteral("Play Current Track"));
    ImageCMDButton[4]->setToolTip(QStringLiteral("Refresh"));
    // The cancel button shows its own look, and only during a rip.
    PictureClip1.cutImage(S::CancelNormal.x, S::CancelNormal.y, ImageCMDButton[5]);
    // RipCheckedTracks_Click shows the cancel button and the rip's end hides it again.
    ImageCMDButton[5]->hide();

    // A drive's name (its device path, vendor and model) is cut with "…".
    driveCombo = new ElidedComboBox(this);
    driveCombo->setObjectName(QStringLiteral("driveCombo"));
    driveCombo->setGeometry(toRect(L::driveCombo));
    driveCombo->setToolTip(QStringLiteral("Drive Name"));
    paintField(driveCombo);
    // activated fires only on a choice made by the user, so filling the combo from code does not
    // re-run driveCombo_Click.
    connect(driveCombo, &QComboBox::activated, this, [this] { driveCombo_Click(); });

    // Only panels 1 and 2 get labels; LabelSta[0] stays null.
    for (int k : {1, 2}) {
        LabelSta[size_t(k)] = new QLabel(this);
        LabelSta[size_t(k)]->setGeometry(toRect(k == 1 ? L::LabelStaDisc : L::LabelStaActivity));
        // Plain text, so a disc or activity text that contains markup is shown literally.
        LabelSta[size_t(k)]->setTextFormat(Qt::PlainText);
        paintField(LabelSta[size_t(k)]);
    }
    QFont bold = LabelSta[1]->font();
    bold.setBold(true);
    LabelSta[1]->setFont(bold);
    // The range 0–100 takes the rip's percentage directly.
    progress = new QProgressBar(this);
    progress->setRange(0, 100);
    progress->hide();

    SetupSkinnedWindow(this, QPixmap(QStringLiteral(":/skin/ripper-face.png")), L::FaceWidth, L::FaceHeight,
                       L::CornerWidth, L::CornerHeight);
    viewEvent = AttachEventsPanel(this, L::CornerWidth, L::CornerHeight);
    UseSkinControls(this);
    setMouseTracking(true);
}

void RipfrmMain::buildAlbum()
{
    QLineEdit** boxes[] = {&txtAlbum, &txtArtist, &txtGenre, &txtYear};
    const SkinRect places[] = {L::txtAlbum, L::txtArtist, L::txtGenre, L::txtYear};
    const char* names[] = {"txtAlbum", "txtArtist", "txtGenre", "txtYear"};
    // The three arrays are parallel: index i gives box, place and object name alike.
    for (int i = 0; i < 4; ++i) {
        *boxes[i] = new QLineEdit(this);
        (*boxes[i])->setObjectName(QString::fromLatin1(names[i]));
        (*boxes[i])->setGeometry(toRect(places[i]));
        paintField(*boxes[i]);
    }
    chkFreedbInfo = new QCheckBox(QStringLiteral("Get CD Album info from FreeDB on disc insertion or refreshing"), this);
    chkFreedbInfo->setObjectName(QStringLiteral("chkFreedbInfo"));
    chkFreedbInfo->setGeometry(toRect(L::chkFreedbInfo));
    // Only the caption colour changes; the box keeps the default palette otherwise.
    QPalette palette = chkFreedbInfo->palette();
    palette.setColor(QPalette::WindowText, Ink);
    chkFreedbInfo->setPalette(palette);
    // clicked fires for user clicks only, not for setChecked from code.
    connect(chkFreedbInfo, &QCheckBox::clicked, this, [this] { chkFreedbInfo_Click(); });
}

void RipfrmMain::buildTrackList()
{
    // Four columns: check, name, type and duration, in that order.
    TrackListView = new ReportListView(4, this);
    TrackListView->setObjectName(QStringLiteral("TrackListView"));
    TrackListView->setGeometry(toRect(L::TrackListView));
    TrackListView->setHeaderHidden(true);
    TrackListView->SetCheckboxes(true);
    TrackListView->SetSingleSelect(true);
    TrackListView->SetColumnWidth(0, L::CheckColumnWidth);
    TrackListView->SetColumnWidth(1, L::NameColumnWidth);
    TrackListView->SetColumnWidth(2, L::TypeColumnWidth);
    TrackListView->SetColumnWidth(3, L::DurationColumnWidth);
    TrackListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TrackListView->header()->setStretchLastSection(true);
    // Tracking on the viewport as well makes MouseMove arrive without a pressed button, so moving
    // onto the list withdraws any hover look through ReturnButton.
    TrackListView->setMouseTracking(true);
    TrackListView->viewport()->setMouseTracking(true);
    paintField(TrackListView);
    connect(TrackListView, &ReportListView::ItemClick, this, &RipfrmMain::TrackListView_ItemClick);
    connect(TrackListView, &ReportListView::ItemCheck, this, &RipfrmMain::TrackListView_ItemCheck);
    connect(TrackListView, &ReportListView::DblClick, this, &RipfrmMain::TrackListView_DblClick);
    connect(TrackListView, &ReportListView::MouseMove, this, [this] { ReturnButton(); });
    for (int k = 0; k < 4; ++k) {
        // The headings are painted on the face; the labels carry their texts.
        LabelListView[size_t(k)] = new QLabel(QString::fromLatin1(L::HeadingWord[k]), this);
        LabelListView[size_t(k)]->setGeometry(toRect(L::LabelListView(k)));
        LabelListView[size_t(k)]->hide();
    }
}

// Must run after buildFace and buildOutput, since it wires and styles ImagePath, ImageOpt and
// txtOutputDirectory created there.
void RipfrmMain::connectSkin()
{
    // The menu and command looks are cut on every move over them; the folder
    // button's once a hover.
    const HoverRules everyMove{.cutOnEveryMove = true};
    // Each hover row pairs its controls with sheet points by index, so the order of ImageMenu must
    // match S::MenuHover, and likewise for the command buttons.
    hoverMenu_ = std::make_unique<HoverFlag>(PictureClip1, QVector<ImageControl*>(ImageMenu.begin(), ImageMenu.end()),
                                             QVector<SkinPoint>(std::begin(S::MenuHover), std::end(S::MenuHover)),
                                             everyMove);
    hoverCommand_ = std::make_unique<HoverFlag>(
        PictureClip1, QVector<ImageControl*>(ImageCMDButton.begin(), ImageCMDButton.end()),
        QVector<SkinPoint>(std::begin(S::CommandHover), std::end(S::CommandHover)),
        HoverRules{.cutOnEveryMove = true, .keepsNumber = true});
    // When the hover on command 5 is withdrawn, the cancel button returns to its own cut look.
    hoverCommand_->setRestLook(5, S::CancelNormal);
    // The folder button uses the default rules, which differ from the other rows in when the look
    // is cut.
    hoverPath_ = std::make_unique<HoverFlag>(PictureClip1, QVector<ImageControl*>{ImagePath},
                                             QVector<SkinPoint>{S::PathHover});

    for (int i = 0; i < 8; ++i) {
        ImageControl* button = ImageCMDButton[size_t(i)];
        connect(button, &ImageControl::mouseMove, this, [this, i] { hoverButton(*hoverCommand_, i); });
        connect(button, &ImageControl::clicked, this, [this, i] { ImageCMDButton_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        ImageControl* button = ImageMenu[size_t(i)];
        connect(button, &ImageControl::mouseMove, this, [this, i] { hoverButton(*hoverMenu_, i); });
        connect(button, &ImageControl::clicked, this, [this, i] { ImageMenu_Click(i, QCursor::pos()); });
    }
    // Unlike the menu and command buttons, the folder button enters its latch without first
    // withdrawing the other rows.
    connect(ImagePath, &ImageControl::mouseMove, this, [this] { hoverPath_->enter(0); });
    connect(ImageQuit, &ImageControl::clicked, this, &RipfrmMain::ImageQuit_Click);
    connect(LabelTitle, &ImageControl::mouseDown, this, [this](Qt::MouseButton, QPointF pos) { Drag.arm(pos); });
    connect(LabelTitle, &ImageControl::mouseMove, this, [this](Qt::MouseButtons buttons, QPointF pos) {
        // The window repaints only when follow reports a move, so moves before arm or without the
        // button pressed cost nothing.
        if (Drag.follow(pos, buttons))
            update();
    });
    connect(LabelTitle, &ImageControl::mouseUp, this, [this] { Drag.end(); });

    paintField(txtOutputDirectory);
    for (ImageControl* button : ImageCMDButton)
        button->setCursor(Qt::PointingHandCursor);
    for (QWidget* w : std::initializer_list<QWidget*>{ImagePath, ImageMenu[0], ImageMenu[1], ImageOpt[0], ImageOpt[1],
                                                      ImageOpt[2], ImageOpt[3], ImageQuit, LabelTitle})
        w->setCursor(Qt::PointingHandCursor);
}

void RipfrmMain::GetImageClip(int X, int Y, ImageControl* ImageBox, int L, int T)
{
    // ImageOpt_Click passes -1 for L and T.
    PictureClip1.cutImage(X, Y, ImageBox, L, T);
}

void RipfrmMain::hoverButton(HoverFlag& row, int index)
{
    // When another button of the same row holds the hover, all three rows are reset first, so at
    // most one button looks hovered.
    if (row.heldByAnother(index))
        ReturnButton();
    row.enter(index);
}

void RipfrmMain::ReturnButton()
{
    hoverMenu_->reset();
    hoverCommand_->reset();
    hoverPath_->reset();
}

void RipfrmMain::mouseMoveEvent(QMouseEvent* event)
{
    // Any move over the bare face withdraws every hover look before the base handler runs.
    ReturnButton();
    QDialog::mouseMoveEvent(event);
}

bool RipfrmMain::hotKey(QKeyEvent* event)
{
    // Without Alt the key passes on unchanged.
    if (!(event->modifiers() & Qt::AltModifier))
        return false;
    switch (event->key()) {
    // The menu opens at the top-left corner of its own menu button. The key counts as handled even
    // when PopUpMenu skips a disabled menu.
    case Qt::Key_C: PopUpMenu(mnuDrive, ImageMenu[1]->mapToGlobal(QPoint(0, 0))); return true;
    case Qt::Key_O: PopUpMenu(mnuOptions, ImageMenu[0]->mapToGlobal(QPoint(0, 0))); return true;
    default: return false;
    }
}

bool RipfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees keys before its controls do.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Keys for other windows and for an open menu pass through, so Alt+C inside a popped-up
        // menu reaches the menu itself.
        if (widget->window() == this && !qobject_cast<QMenu*>(widget) && hotKey(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
