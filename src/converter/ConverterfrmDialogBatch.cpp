// The converter window's start and stop buttons over the conversion batch
// (ConversionJob.h): the window checks what Start needs, runs the job and
// shows what it reports; no block of sound passes through here.

#include "converter/ConverterfrmDialog.h"

#include "common/widgets/ReportBar.h"
#include "converter/ConversionJob.h"
#include "platform/controls/ImageControl.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {
// The output bar counts thousandths, so that its resting value 0.001 is one
// step above empty.
constexpr int OutputBarScale = 1000;
}

void ConverterfrmDialog::Image1_Click()
{
    // After Stop, Yes, No the start button shows again while the batch
    // still unwinds: nothing starts until it has ended.
    if (batch_ && batch_->isRunning())
        return;
    StopAll = 0;
    AllCheck = FindAllCheck();
    if (AllCheck == 0) {
        MsgBox(QStringLiteral("No file selected!"), MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
        return;
    }
    if (!OutputFolderUsable(BatchOutputFolder(TextOutPath->text()))) {
        MsgBox(QStringLiteral("Invalid output directory!"), MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
        return;
    }
    SaveGetConPath(QStringLiteral("SAVE"));
    ActiveObj(false);
    CreatedFiles = 0;
    ConvertedFiles = 0;
    DispFile();
    ProgressBar1->setMaximum(AllCheck);
    ProgressConvert->setRange(0, 100 * OutputBarScale);

    batch_ = std::make_unique<ConversionJob>(*this, &batchQuestions_);
    ConversionJob* job = batch_.get();
    connect(job, &Job::eventRow, this, [this](int icon, const QString& text) { AddEvent(text, icon); });
    connect(job, &Job::statusText, Label11, &QLabel::setText);
    connect(job, &ConversionJob::currentFile, Label10[0], &QLabel::setText);
    connect(job, &ConversionJob::countersChanged, this, [this](int32_t created, int32_t converted, int32_t total) {
        CreatedFiles = created;
        ConvertedFiles = converted;
        AllCheck = total;
        showBatchState();
        DispFile();
    });
    // Every block's value is taken; the bar paints at its own pace.
    connect(job, &ConversionJob::outputBar, this,
            [this](double value) { ProgressConvert->setValue(int(std::lround(value * OutputBarScale))); });
    connect(job, &ConversionJob::batchBar, this, [this](int done, int maximum) {
        ProgressBar1->setMaximum(std::max(maximum, 1));
        ProgressBar1->setValue(std::min(done, ProgressBar1->maximum()));
    });
    connect(job, &ConversionJob::stopBatchChosen, this, [this] {
        StopAll = -1;
        Image2->hide();
        Image1->show();
    });
    connect(job, &Job::finished, this, &ConverterfrmDialog::batchFinished);
    // A short step per turn, most of them changing a bar, a label or a row.
    batchPaints_.start();
    job->start();
}

void ConverterfrmDialog::Image2_Click()
{
    if (batch_ && batch_->isRunning())
        batch_->StopClicked();
}

void ConverterfrmDialog::showBatchState()
{
    flgConvert = batch_->flgConvert() ? -1 : 0;
    StopAll = batch_->StopAll() ? -1 : 0;
    FileName = batch_->FileName();
    FileString = batch_->FileString();
}

void ConverterfrmDialog::batchFinished(int /*failed*/, const QString& text)
{
    batchPaints_.stop();
    showBatchState();
    StopAll = 0;
    ActiveObj(true);
    flgConvert = 0;
    MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QString(), this);
}

void ConverterfrmDialog::stopBatchJob()
{
    batchPaints_.stop();
    batch_.reset();
}
