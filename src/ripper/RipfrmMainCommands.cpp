// The ripper window's two pop-up menus and its eight command buttons.

#include "ripper/RipfrmMain.h"

#include "platform/audio/AudioFile2.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/ui/MessageBox.h"
#include "ripper/RipfrmGrabOptions.h"
#include "ripper/RipfrmMP3.h"
#include "ripper/RipfrmOgg.h"
#include "ripper/RipfrmPlayTrack.h"
#include "ripper/RipfrmWMA.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

// An empty caption becomes a separator. The vector keeps one entry per caption, separators
// included, so an item's index equals its place in the caption list, and that index is the number
// the click handlers switch on.
QVector<QAction*> addItems(QMenu* menu, std::initializer_list<const char*> captions)
{
    QVector<QAction*> items;
    for (const char* caption : captions)
        items << (*caption ? menu->addAction(QString::fromLatin1(caption)) : menu->addSeparator());
    return items;
}

}

void RipfrmMain::buildMenus()
{
    mnuOptions = new QMenu(QStringLiteral("Options"), this);
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    // Index 2 of this menu and index 3 of the drive menu are separators; both click handlers fall
    // to their default case for them.
    mnuOptionsItems = addItems(mnuOptions, {"Track Options ...", "FreeDB Options ...", "", "MP3 Format Options ...",
                                            "WMA Format Options ...", "OGG Format Options ..."});
    mnuDrive = new QMenu(QStringLiteral("CD\\DVD Drive"), this);
    mnuDrive->setObjectName(QStringLiteral("mnuDrive"));
    mnuDriveItems = addItems(mnuDrive, {"Refresh CD", "Eject", "Close Drive Tray", "", "Tray Lock", "Tray UnLock"});
    // Each action captures its own index, so one handler per menu serves all its items.
    for (int i = 0; i < mnuOptionsItems.size(); ++i)
        connect(mnuOptionsItems[i], &QAction::triggered, this, [this, i] { mnuOptions_Click(i); });
    for (int i = 0; i < mnuDriveItems.size(); ++i)
        connect(mnuDriveItems[i], &QAction::triggered, this, [this, i] { mnuDrive_Click(i); });
}

void RipfrmMain::PopUpMenu(QMenu* menu, QPoint globalPos)
{
    // A disabled menu does not pop up: mid-rip its items would reach the tray.
    if (!menu->isEnabled())
        return;
    // exec blocks until the menu closes, and the chosen item's handler runs from its triggered
    // signal.
    menu->exec(globalPos);
}

void RipfrmMain::ImageMenu_Click(int Index, QPoint globalPos)
{
    // Index 0 is the options button; any other index opens the drive menu.
    PopUpMenu(Index == 0 ? mnuOptions : mnuDrive, globalPos);
}

int RipfrmMain::ShowDialog(QDialog& dialog)
{
    // Callers here ignore the returned exec result.
    return dialog.exec();
}

void RipfrmMain::LogOutputFormat()
{
    // Nothing is logged before the first activation sets the output file.
    if (AudioFile)
        InsertItem(QStringLiteral("Set format ") + AudioFile->FormatString(), picInfo);
}

void RipfrmMain::mnuDrive_Click(int Index)
{
    ::AudioCDGrabber2& grabber = *AudioCDGrabber2;
    // Refresh first clears the flag that the FreeDB status events set to -1, so the refreshed disc
    // starts unflagged.
    switch (Index) {
    case 0:
        flgFreeDB = 0;
        RefreshDiscInfo();
        break;
    case 1: grabber.OpenTray(); break;
    case 2: grabber.CloseTray(); break;
    case 4: grabber.LockTray(); break;
    case 5: grabber.UnlockTray(); break;
    default: break;
    }
}

void RipfrmMain::mnuOptions_Click(int Index)
{
    // Only the three format dialogs log the resulting format afterwards, whatever button closed
    // them.
    switch (Index) {
    case 0: {
        RipfrmGrabOptions dialog(this);
        ShowDialog(dialog);
        break;
    }
    case 1: mnuFreeDBOptions_Click(); break;
    case 3: {
        RipfrmMP3 dialog(this);
        ShowDialog(dialog);
        LogOutputFormat();
        break;
    }
    case 4: {
        RipfrmWMA dialog(this);
        ShowDialog(dialog);
        LogOutputFormat();
        break;
    }
    case 5: {
        RipfrmOgg dialog(this);
        ShowDialog(dialog);
        LogOutputFormat();
        break;
    }
    default: break;
    }
}

void RipfrmMain::ImageCMDButton_Click(int Index)
{
    switch (Index) {
    case 0: RipCheckedTracks_Click(); break;
    case 1: CheckAllAudioTracks(); break;
    case 2: UncheckAllTracks(); break;
    case 3: PlayCurrentTrack(); break;
    // The wait cursor stays until RefreshDiscInfo returns, and is restored on that path only.
    case 4:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        RefreshDiscInfo();
        QApplication::restoreOverrideCursor();
        break;
    case 5: CancelRip_Click(); break;
    case 6: SaveAlbumInfo_Click(); break;
    case 7:
        // OutFormat 2–4 open options items 3–5, e.g. OGG (4) opens item 5. WAV has no options
        // dialog, and other codes do nothing.
        switch (OutFormat) {
        case 1:
            MsgBox(QStringLiteral("Options for WAV format are not available!"), MsgButtons::Ok, MsgIcon::None,
                   QString(), this);
            return;
        case 2: mnuOptions_Click(3); break;
        case 3: mnuOptions_Click(4); break;
        case 4: mnuOptions_Click(5); break;
        default: break;
        }
        break;
    default: break;
    }
}

void RipfrmMain::PlayCurrentTrack()
{
    ::AudioCDGrabber2& grabber = *AudioCDGrabber2;
    // Only track type 1 gets a preview.
    if (grabber.TrackType() != 1) {
        MsgBox(QStringLiteral("Selected track type is not AUDIO!"), MsgButtons::Ok, MsgIcon::None, QString(), this);
        return;
    }
    // The grabber counts tracks and sessions from 0, so its track 0 is logged as Track 1.
    InsertItem(QStringLiteral("Play CD, Track %1 from Session %2")
                   .arg(grabber.CurrentTrack() + 1)
                   .arg(grabber.CurrentSession() + 1),
               picAction);
    // Previewing is set for the whole dialog, so a media change that arrives meanwhile is held and
    // handled by SetPreviewing(false).
    SetPreviewing(true);
    {
        RipfrmPlayTrack dialog(this);
        PlayTrack = &dialog;
        ShowDialog(dialog);
    }
    SetPreviewing(false);
}
