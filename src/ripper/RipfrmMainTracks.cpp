// The ripper window's track list: one row per track of every session, its
// check box marking the tracks to rip, its tag the track's address.

#include "ripper/RipfrmMain.h"

#include "platform/cd/AudioCDGrabber2.h"
#include "platform/controls/ReportListView.h"
#include "ripper/RipTexts.h"

#include <QLineEdit>

// The columns: the check box alone, then name, type, duration and percent
// (TrackCell).

using namespace TrackCells;

// Fills the album, artist, genre and year boxes from the grabber when flgFreeDB is nonzero, and
// empties them otherwise so that no earlier disc's values remain. It then rebuilds the list by
// moving the grabber's current session and track over every track and adding one row for each. On
// the first grabber failure it stops both loops, returns the grabber's error text and false.
// Otherwise it selects row 1 and points the grabber back at that row's track.
bool RipfrmMain::FillTrackList(QString& error)
{
    ::AudioCDGrabber2& grabber = *AudioCDGrabber2;
    // 1.
    if (flgFreeDB) {
        txtAlbum->setText(grabber.Album());
        txtArtist->setText(grabber.Artist());
        txtGenre->setText(grabber.Genre());
        txtYear->setText(QString::number(grabber.Year()));
    } else {
        for (QLineEdit* box : {txtAlbum, txtArtist, txtGenre, txtYear})
            box->clear();
    }
    // 2, 3.
    TrackListView->BeginBulkUpdate();
    // Rows are numbered from 1, so after Clear the first track added is row 1.
    TrackListView->Clear();
    for (int16_t session = 0; session < grabber.SessionCount(); ++session) {
        // TrackCount and the track details read below belong to the grabber's current session, so
        // the session must be set first; a negative Status after each move means the move failed.
        grabber.SetCurrentSession(session);
        if (grabber.Status() < 0)
            break;
        const int16_t tracks = grabber.TrackCount();
        for (int16_t track = 0; track < tracks; ++track) {
            grabber.SetCurrentTrack(track);
            if (grabber.Status() < 0)
                break;
            InsertTrackInfoToTrackListView(session, track);
        }
        // The inner break leaves only the track loop; this second check carries the failure out of
        // the session loop as well.
        if (grabber.Status() < 0)
            break;
    }
    // The bulk update is ended before the status check, so a failure still closes it, and the rows
    // added before the failure stay listed.
    TrackListView->EndBulkUpdate();
    if (grabber.Status() < 0) {
        error = grabber.ErrorText();
        return false;
    }
    // 4.
    if (TrackListView->RowCount() > 0) {
        TrackListView->SetSelected(1, true);
        TrackListView->EnsureVisible(1);
        // The walk left the grabber on the disc's last track; this points it back at the selected
        // row's session and track.
        if (!SelectListedTrack(error))
            return false;
    }
    update();
    return true;
}

// Adds a row for the grabber's current track, so the caller must have set the session and track
// first. The tag stores the session and track so that later clicks can point the grabber at this
// row again. Only tracks of type 1 start checked.
void RipfrmMain::InsertTrackInfoToTrackListView(int16_t IndSession, int16_t IndTrack)
{
    const ::AudioCDGrabber2& grabber = *AudioCDGrabber2;
    // The row's own text is empty because its first column holds only the check box.
    const int row = TrackListView->AddRow(QString());
    TrackListView->SetTag(row, TrackTag(IndSession, IndTrack));
    const int32_t type = grabber.TrackType();
    TrackListView->SetChecked(row, type == 1);
    TrackListView->SetCell(row, NameCell, TrackRowName(IndSession, IndTrack, flgFreeDB != 0, grabber.TrackTitle()));
    TrackListView->SetCell(row, TypeCell, TrackTypeText(type));
    TrackListView->SetCell(row, DurationCell,
                           TrackDurationText(grabber.TrackMinutes(), grabber.TrackSeconds(), grabber.TrackFraction()));
    TrackListView->SetCell(row, PercentCell, QStringLiteral("0%"));
}

// Returns the first selected row counting from 1, or 0 when nothing is selected or the list is
// empty.
int RipfrmMain::SelectedTrackRow() const
{
    for (int row = 1; row <= TrackListView->RowCount(); ++row)
        if (TrackListView->IsSelected(row))
            return row;
    return 0;
}

// No selection counts as success. The track is set only when setting the session succeeded, and
// one status check covers both steps. A checked row whose track is not of type 1 loses its check.
bool RipfrmMain::SelectListedTrack(QString& error)
{
    const int row = SelectedTrackRow();
    if (row == 0)
        return true;
    ::AudioCDGrabber2& grabber = *AudioCDGrabber2;
    const TrackAddress address = SplitTrackTag(TrackListView->Tag(row));
    grabber.SetCurrentSession(address.session);
    if (grabber.Status() >= 0)
        grabber.SetCurrentTrack(address.track);
    if (grabber.Status() < 0) {
        error = grabber.ErrorText();
        return false;
    }
    if (TrackListView->IsChecked(row) && grabber.TrackType() != 1)
        TrackListView->SetChecked(row, false);
    return true;
}

// Ignored while grabbing, so that the rip's current track is not moved. A position below 1 names
// no row. No status check follows these moves.
void RipfrmMain::TrackListView_ItemClick(int position)
{
    if (flgGrabbing || position < 1)
        return;
    const TrackAddress address = SplitTrackTag(TrackListView->Tag(position));
    AudioCDGrabber2->SetCurrentSession(address.session);
    AudioCDGrabber2->SetCurrentTrack(address.track);
}

void RipfrmMain::TrackListView_ItemCheck(int position)
{
    if (flgGrabbing) {
        // While grabbing, the check is set to the opposite of its current state, which undoes the
        // change.
        TrackListView->SetChecked(position, !TrackListView->IsChecked(position));
        return;
    }
    // Selecting the row first makes SelectListedTrack act on this row; a failure is logged in the
    // ripper window's list and the controls are enabled again.
    TrackListView->SetSelected(position, true);
    QString error;
    if (!SelectListedTrack(error)) {
        InsertItem(error, picError);
        EnableControls(true);
    }
}

void RipfrmMain::TrackListView_DblClick()
{
    // The preview would reset the rip's read settings.
    if (Ripping())
        return;
    PlayCurrentTrack();
}

// Works from the type column's text, so it makes no grabber calls; rows of any other type keep
// their check as it is.
void RipfrmMain::CheckAllAudioTracks()
{
    for (int row = 1; row <= TrackListView->RowCount(); ++row)
        if (IsAudioTypeText(TrackListView->Cell(row, TypeCell)))
            TrackListView->SetChecked(row, true);
}

void RipfrmMain::UncheckAllTracks()
{
    for (int row = 1; row <= TrackListView->RowCount(); ++row)
        TrackListView->SetChecked(row, false);
}
