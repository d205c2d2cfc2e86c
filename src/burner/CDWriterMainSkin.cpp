// The burner window's skin: background and sprite sheet, hover looks, the
// write-mode looks, the four pop-up menus, hot keys and the title drag.

#include "burner/CDWriterMain.h"

#include "burner/BurnerKeys.h"
#include "burner/CDfrmChooseRec.h"
#include "burner/CDfrmDiscInfo.h"
#include "common/skin/BurnerLayout.h"
#include "common/skin/BurnerSheet.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "common/widgets/SkinColours.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace L = BurnerLayout;
namespace S = BurnerSheet;

namespace {
QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }
}

void CDWriterMain::buildFace()
{
    // The sheet is loaded first because the hover looks and mode looks are cut from it later.
    PictureClip1.load(QStringLiteral(":/skin/burner-sheet.png"));
    // Each image control gets its place from the layout table and a hand cursor; an empty tip sets
    // no tooltip.
    auto image = [this](const SkinRect& place, const QString& tip) {
        auto* control = new ImageControl(this);
        control->setGeometry(toRect(place));
        control->setCursor(Qt::PointingHandCursor);
        if (!tip.isEmpty())
            control->setToolTip(tip);
        return control;
    };
    LabelTitle = image(L::LabelTitle, QString());
    LabelQuit = image(L::LabelQuit, QStringLiteral("Close"));
    for (int k = 0; k < 4; ++k)
        ImageMenu[k] = image(L::ImageMenu[k], QString());
    for (int k = 0; k < 6; ++k)
        ImageCMD[k] = image(L::ImageCMD[k], QString::fromLatin1(L::CommandWord[k]));
    for (int k = 0; k < 3; ++k)
        ImageOpt[k] = image(L::ImageOpt[k], QString());
    SetupSkinnedWindow(this, QPixmap(QStringLiteral(":/skin/burner-face.png")), L::FaceWidth, L::FaceHeight,
                       L::CornerWidth, L::CornerHeight);
    UseSkinControls(this);
    // Mouse tracking lets moves over the bare face reach mouseMoveEvent without a button held, so
    // hover looks reset there.
    setMouseTracking(true);
}

void CDWriterMain::buildMenus()
{
    mnuFile = new QMenu(this);
    mnuAdd = mnuFile->addAction(QStringLiteral("Add"));
    mnuAdd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("Exit"));
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // The menus are never shown as a bar: the shortcuts work through the window.
    for (QAction* action : {mnuAdd, mnuExit}) {
        // The window context, together with adding the actions to the window, lets Ctrl+Insert and
        // Ctrl+X fire from any control while the menus stay closed.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }

    mnuCDRecorder = new QMenu(this);
    mnuChooseRecorder = mnuCDRecorder->addAction(QStringLiteral("Choose Recorder"));
    mnuSetBurnMethod = mnuCDRecorder->addAction(QStringLiteral("Set Burn Method"));
    mnuSetBurnMethod->setEnabled(false);
    mnuCDRecorder->addSeparator();
    mnuCloseTray = mnuCDRecorder->addAction(QStringLiteral("Close Drive Tray "));
    mnuLockTray = mnuCDRecorder->addAction(QStringLiteral("Lock Drive Tray"));
    mnuUnlockTray = mnuCDRecorder->addAction(QStringLiteral("Unlock Drive Tray"));

    mnuCD = new QMenu(this);
    mnuDiscInfo = mnuCD->addAction(QStringLiteral("Disc Info"));
    mnuRefresh = mnuCD->addAction(QStringLiteral("Refresh"));
    mnuErase = mnuCD->addAction(QStringLiteral("Erase CD-RW"));
    mnuEject = mnuCD->addAction(QStringLiteral("Eject"));

    mnuWrite = new QMenu(this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuCDRecorder->setObjectName(QStringLiteral("mnuCDRecorder"));
    mnuCD->setObjectName(QStringLiteral("mnuCD"));
    mnuWrite->setObjectName(QStringLiteral("mnuWrite"));
    mnuStartWrite = mnuWrite->addAction(QStringLiteral("Start Write"));

    // An action's trigger comes from its menu or, for Add and Exit, from its shortcut.
    for (QMenu* menu : {mnuFile, mnuCDRecorder, mnuCD, mnuWrite})
        for (QAction* action : menu->actions())
            connect(action, &QAction::triggered, this, [this, action] { menuCommand(action); });
}

void CDWriterMain::menuCommand(QAction* action)
{
    // An action with no branch here, such as Set Burn Method, does nothing when triggered.
    if (action == mnuAdd)
        AddFilefromDialog();
    else if (action == mnuExit)
        close();
    else if (action == mnuChooseRecorder)
        CDfrmChooseRec(*this).exec();
    else if (action == mnuCloseTray)
        AudioCDWriter1->CloseTray();
    else if (action == mnuLockTray)
        AudioCDWriter1->LockTray();
    else if (action == mnuUnlockTray)
        AudioCDWriter1->UnlockTray();
    else if (action == mnuDiscInfo)
        CDfrmDiscInfo(*this).exec();
    else if (action == mnuRefresh)
        RefreshDiskInfo();
    else if (action == mnuErase)
        EraseDisc();
    else if (action == mnuEject) {
        AudioCDWriter1->OpenTray();
        // Opening the tray changes what the drive holds, so the disc info is refreshed right away.
        RefreshDiskInfo();
    } else if (action == mnuStartWrite)
        WriteDisc();
}

void CDWriterMain::connectSkin()
{
    QVector<ImageControl*> menus(ImageMenu.begin(), ImageMenu.end());
    // Images and hover points are passed in matching order: position k of each belongs to the same
    // control.
    hoverMenu_ = std::make_unique<HoverFlag>(PictureClip1, menus, QVector<SkinPoint>(std::begin(S::MenuHover),
                                                                                    std::end(S::MenuHover)));
    QVector<ImageControl*> commands(ImageCMD.begin(), ImageCMD.end());
    hoverCommand_ = std::make_unique<HoverFlag>(
        PictureClip1, commands, QVector<SkinPoint>(std::begin(S::CommandHover), std::end(S::CommandHover)));

    for (int k = 0; k < 4; ++k) {
        connect(ImageMenu[k], &ImageControl::mouseMove, this, [this, k] {
            // Example: with image 2 hovered (value 3), moving onto image 0 first resets both
            // groups, so at most one image is lit.
            if (hoverMenu_->value() != 0 && hoverMenu_->value() != k + 1)
                ReturnButton();
            hoverMenu_->enter(k);
        });
        connect(ImageMenu[k], &ImageControl::mouseDown, this, [this, k](Qt::MouseButton, QPointF pos) {
            QMenu* menus[4] = {mnuFile, mnuCDRecorder, mnuCD, mnuWrite};
            // The press point is mapped into window coordinates; PopUpMenu then maps it to the
            // screen.
            PopUpMenu(menus[k], ImageMenu[k]->mapTo(this, pos.toPoint()));
        });
    }
    for (int k = 0; k < 6; ++k) {
        connect(ImageCMD[k], &ImageControl::mouseMove, this, [this, k] {
            if (hoverCommand_->value() != 0 && hoverCommand_->value() != k + 1)
                ReturnButton();
            hoverCommand_->enter(k);
        });
        connect(ImageCMD[k], &ImageControl::clicked, this, [this, k] { ImageCMD_Click(k); });
    }
    for (int k = 0; k < 3; ++k)
        connect(ImageOpt[k], &ImageControl::clicked, this, [this, k] { ImageOpt_Click(k); });
    connect(LabelQuit, &ImageControl::clicked, this, [this] { close(); });
    // The title bar drags the window: a press arms the drag, moves follow it while buttons are
    // held, and a release ends it.
    connect(LabelTitle, &ImageControl::mouseDown, this, [this](Qt::MouseButton, QPointF pos) { Drag.arm(pos); });
    connect(LabelTitle, &ImageControl::mouseMove, this, [this](Qt::MouseButtons buttons, QPointF pos) {
        // The window repaints only when follow reports that it moved.
        if (Drag.follow(pos, buttons))
            update();
    });
    connect(LabelTitle, &ImageControl::mouseUp, this, [this] { Drag.end(); });
    // Every key of the window passes here before its controls see it.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The window filters its own keys as well, for when no child has focus. Widgets created after
    // this call are not filtered.
    installEventFilter(this);
}

uint8_t CDWriterMain::UpMenu() const
{
    return hoverMenu_->value();
}

uint8_t CDWriterMain::UpCommand() const
{
    return hoverCommand_->value();
}

void CDWriterMain::GetImageClip(int x, int y, ImageControl* image, int left, int top)
{
    PictureClip1.cutImage(x, y, image, left, top);
}

void CDWriterMain::ReturnButton()
{
    // Both groups are reset together, so a move anywhere off an image clears whichever image was
    // lit.
    hoverMenu_->reset();
    hoverCommand_->reset();
}

void CDWriterMain::showChosenMode(int Index, SkinPoint look)
{
    // Cuts the look at the given sheet point into that option's image.
    GetImageClip(look.x, look.y, ImageOpt[Index]);
}

void CDWriterMain::PopUpMenu(QMenu* menu, QPoint windowPoint)
{
    // exec blocks until the menu closes.
    menu->exec(mapToGlobal(windowPoint));
}

void CDWriterMain::mouseMoveEvent(QMouseEvent* event)
{
    ReturnButton();
    QDialog::mouseMoveEvent(event);
}

bool CDWriterMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The menus are children of this window but are windows of their own, so this test leaves
        // their keys to them.
        if (widget && widget->window() == this)
            return keyPreview(event);
    }
    return QDialog::eventFilter(watched, event);
}

bool CDWriterMain::keyPreview(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    // Of the releases, only a Delete release acts; every other release passes on to the control.
    if (event->type() == QEvent::KeyRelease) {
        if (!IsBurnerDeleteKeyUp(*key))
            return false;
        RemoveTracks();
        // True swallows the event, so the focused control does not also handle it.
        return true;
    }
    const int menu = BurnerMenuForKeyDown(key->key(), key->modifiers());
    if (menu < 0)
        return false;
    QMenu* menus[4] = {mnuFile, mnuCDRecorder, mnuCD, mnuWrite};
    // A key has no press point, so the menu pops at the top left corner of its menu-bar image as
    // given by the layout.
    PopUpMenu(menus[menu], QPoint(L::ImageMenu[menu].x, L::ImageMenu[menu].y));
    return true;
}
