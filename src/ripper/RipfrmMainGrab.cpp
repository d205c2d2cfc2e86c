// The ripper window's rip: grabbing the checked tracks into named files of
// the output folder, the progress and retries, cancel, and the tags of each
// ripped file. The work is a RipJob; the window starts it, passes the
// grabber's events on, shows what it reports and answers its questions.

#include "ripper/RipfrmMain.h"

#include "ripper/RipTags.h"
#include "ripper/RipTexts.h"
#include "ripper/RipfrmGrabOptions.h"

#include "common/widgets/EventsPanel.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QProgressBar>

using namespace TrackCells;

void RipfrmMain::RipCheckedTracks_Click()
{
    if (ripJob_)
        return;
    // 1 and 2. The progress bar follows the rip but stays hidden: its place
    // lies below the face, where the events panel is, and the activity text
    // shows the same figure.
    ImageCMDButton[0]->hide();
    ImageCMDButton[5]->show();
    EnableControls(false);
    // 4; the rest follows at the job's end (ripFinished).
    GrabCheckedTracks();
}

void RipfrmMain::GrabCheckedTracks()
{
    flgCancel = 0;
    std::vector<RipRow> rows;
    for (int i = 1; i <= TrackListView->RowCount(); ++i)
        rows.push_back({TrackListView->Tag(i), TrackListView->Cell(i, NameCell), TrackListView->IsChecked(i)});
    RipSettings settings{txtOutputDirectory->text(), OutFormat, flgScratchNotice == 0};
    ripJob_ = std::make_unique<RipJob>(*AudioCDGrabber2, std::move(rows), settings, this, this);
    RipJob* job = ripJob_.get();
    connect(job, &Job::eventRow, this, [this](int icon, const QString& text) { InsertItem(text, int16_t(icon)); });
    connect(job, &Job::statusText, this, &RipfrmMain::SetActivityText);
    connect(job, &Job::progress, progress, &QProgressBar::setValue);
    connect(job, &RipJob::rowPercent, this,
            [this](int row, const QString& text) { TrackListView->SetCell(row + 1, PercentCell, text); });
    connect(job, &RipJob::rowStarted, this, [this](int row) {
        TrackListView->SetSelected(row + 1, true);
        TrackListView->EnsureVisible(row + 1);
    });
    connect(job, &Job::finished, this, &RipfrmMain::ripFinished);
    // The track list refuses checks and clicks for the whole rip, also
    // between its tracks.
    flgGrabbing = -1;
    SetRipping(true);
    ripPaints_.start();
    job->start();
}

void RipfrmMain::ripFinished(int result, const QString& text)
{
    // The job goes once its signal has returned.
    ripJob_.release()->deleteLater();
    ripPaints_.stop();
    if (result == RipInvalidFolder)
        MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
    flgGrabbing = 0;
    ImageCMDButton[0]->show();
    ImageCMDButton[5]->hide();
    EnableControls(true);
    SetActivityText(QString());
    progress->hide();
    SaveGetRipPath(QStringLiteral("SAVE"));
    SetRipping(false);
}

void RipfrmMain::CancelRip_Click()
{
    if (!ripJob_ || !ripJob_->isRunning())
        return;
    if (MsgBox(QStringLiteral("Are you sure?"), MsgButtons::YesNo, MsgIcon::Exclamation, QString(), this)
        != MsgResult::Yes)
        return;
    if (!ripJob_)
        return;
    progress->setValue(0);
    flgCancel = -1;
    ripJob_->cancelRip();
    ImageCMDButton[0]->show();
    ImageCMDButton[5]->hide();
}

void RipfrmMain::AudioCDGrabber2_GrabRetry(int16_t, int32_t)
{
    update();
}

int16_t RipfrmMain::CurGrab() const
{
    return ripJob_ ? int16_t(ripJob_->CurGrab()) : 0;
}

MsgResult RipfrmMain::ask(const JobQuestion& question)
{
    if (question.kind == QuestionKind::Notice) {
        ScratchedDiscNotice();
        return MsgResult::Ok;
    }
    return MsgBox(question.text, question.buttons, question.icon, QString(), this);
}

void RipfrmMain::ScratchedDiscNotice()
{
    if (flgScratchNotice)
        return;
    flgScratchNotice = -1;
    MsgBox(ScratchedDiscText(), MsgButtons::Ok, MsgIcon::None, QString(), this);
    RipfrmGrabOptions dialog(this);
    ShowDialog(dialog);
}

std::function<TagSaveResult(int output)> RipfrmMain::PrepareTags(const QString& trackName,
                                                                            const QString& fileName)
{
    const RipTagValues values{trackName, txtArtist->text(), txtAlbum->text(), txtGenre->text(), CurGrab()};
    ApplyRipTags(*AudioInformation1, values);
    // The window's object keeps these values for the next track; the save
    // works on a copy, so that nothing of the window is touched meanwhile.
    return [snapshot = *AudioInformation1, fileName](int output) mutable {
        return snapshot.SaveIntoNewOutput(output, fileName);
    };
}
