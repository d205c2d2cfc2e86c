// The ripper window's album look-up: the FreeDB check box, the query's
// status events, the options dialog and saving the album boxes.

#include "ripper/RipfrmMain.h"

#include "ripper/FreeDBLookup.h"
#include "ripper/RipfrmFreeDB.h"

#include "platform/cd/AudioCDGrabber2.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

bool AskRefresh(QWidget* owner)
{
    // Only Yes counts; closing the box counts as No.
    return MsgBox(QStringLiteral("Refresh the CD Album Information ?"), MsgButtons::YesNo, MsgIcon::None,
                  QStringLiteral("FreeDB options changed"), owner)
           == MsgResult::Yes;
}

}

void RipfrmMain::chkFreedbInfo_Click()
{
    // Unchecking clears the flag that the query's status events set. The refresh is offered
    // whether the box was checked or unchecked.
    if (!chkFreedbInfo->isChecked())
        flgFreeDB = 0;
    if (AskRefresh(this))
        RefreshDiscInfo();
}

void RipfrmMain::mnuFreeDBOptions_Click()
{
    RipfrmFreeDB dialog(*FreeDBInfo, AlbumInfoSource, this);
    ShowDialog(dialog);
    // After the options dialog, a refresh is offered only while the look-up box is checked.
    if (chkFreedbInfo->isChecked() && AskRefresh(this))
        RefreshDiscInfo();
}

void RipfrmMain::SaveAlbumInfo_Click()
{
    ::AudioCDGrabber2& grabber = *AudioCDGrabber2;
    // The boxes are copied into the grabber before saving, so the album file gets what the user
    // typed and not the last looked-up values.
    grabber.SetAlbum(txtAlbum->text());
    grabber.SetArtist(txtArtist->text());
    grabber.SetGenre(txtGenre->text());
    grabber.SetYearText(txtYear->text());
    // "Done" only when the album file holds them.
    if (grabber.SaveAlbumInfo() < 0)
        MsgBox(grabber.ErrorText(), MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
    else
        MsgBox(QStringLiteral("    Done"), MsgButtons::Ok, MsgIcon::None, QString(), this);
}

void RipfrmMain::AudioCDGrabber2_FreeDBQueryStatus(int32_t status)
{
    // Status codes that FreeDBStatusOf does not map are ignored, with no row and no change to the
    // flag.
    const std::optional<FreeDBStatusStep> step = FreeDBStatusOf(status);
    if (!step)
        return;
    InsertItem(step->row, int16_t(step->icon));
    // A step whose flag is neither Set nor Clear leaves flgFreeDB as it is.
    if (step->flag == FreeDBStatusStep::Flag::Set)
        flgFreeDB = -1;
    else if (step->flag == FreeDBStatusStep::Flag::Clear)
        flgFreeDB = 0;
    if (step->endsQuery)
        EndFreeDBQuery();
}

void RipfrmMain::EndFreeDBQuery()
{
    // Querying is cleared before the track list is refilled, so the window is no longer busy while
    // the list is rebuilt. A fill failure is logged as an error row, and the activity text is
    // cleared either way.
    SetQuerying(false);
    EnableControls(true);
    QString error;
    if (!FillTrackList(error))
        InsertItem(error, picError);
    SetActivityText(QString());
}
