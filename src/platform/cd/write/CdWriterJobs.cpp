/*
 * Runs a burn or an erase on the job's worker thread. BurnJob first analyses the track files into
 * a temporary image, passing the analysis percentages on as Analyzing reports and stopping with
 * the analysis code on failure, then hands the image to the recorder's write. EraseJob calls the
 * recorder's erase directly. Both wrap the job in a Monitor whose cancel test is the function it
 * is given and whose reports pass through postReport. postReport caps the percentage at 99, feeds
 * the job's own progress and queues writerReport to the job's thread.
 */
#include "CdWriterJobs.h"

#include "BurnAnalysis.h"
#include "CdWriterErrors.h"
#include "DiscLayout.h"

#include "platform/files/OwnedTemporaries.h"
#include "platform/jobs/PostToOwner.h"


#include <algorithm>

class CdWriterJob::Monitor : public RecorderMonitor {
public:
    // The cancel test comes in as a function; both jobs pass one that reads cancelRequested.
    explicit Monitor(CdWriterJob& job, std::function<bool()> cancelled) : job_(job), cancelled_(std::move(cancelled)) {}
    bool cancelled() const override { return cancelled_(); }
    void report(CdWriteOperation operation, CdWriteStage stage, int percent, int32_t written, int32_t estimated,
                int bufferFill) override
    {
        // The enums are cast to int because WriterReport and the writerReport signal carry plain
        // ints.
        job_.postReport({int(operation), int(stage), percent, written, estimated, bufferFill});
    }

private:
    CdWriterJob& job_;
    std::function<bool()> cancelled_;
};

JobOutcome CdWriterJob::cancelledOutcome()
{
    return {CdWriterError::UserAbort, QStringLiteral("Aborted by the user")};
}

void CdWriterJob::postReport(const WriterReport& report)
{
    WriterReport r = report;
    // The final 100 belongs to the writer component, which sends it once the
    // job has ended.
    r.percent = std::clamp(r.percent, 0, 99);
    // The job's generic progress gets the same capped percentage as writerReport.
    reportProgress(r.percent);
    PostToOwner(this, [this, r] {
        if (isRunning())
            emit writerReport(r.operation, r.stage, r.percent, r.written, r.estimated, r.bufferFill);
    });
}

BurnJob::BurnJob(CdRecorder* recorder, const QStringList& tracks, const std::vector<int64_t>& trackBytes,
                 const WriteSettings& settings, const QString& tempRoot, QObject* parent)
    : CdWriterJob(nullptr, parent), recorder_(recorder), tracks_(tracks), trackBytes_(trackBytes), settings_(settings),
      tempRoot_(tempRoot)
{
}

BurnJob::~BurnJob()
{
    stopWorker();
}

JobOutcome BurnJob::runOnWorker()
{
    Monitor monitor(*this, [this] { return cancelRequested(); });
    // Analysis progress is reported as the Writing operation in its Analyzing stage, with zero
    // counters. The analysis stops when the job is cancelled.
    BurnAnalysis analysis = AnalyseTracks(
        tracks_, trackBytes_, settings_.mode, tempRoot_,
        [&](int percent) { monitor.report(CdWriteOperation::Writing, CdWriteStage::Analyzing, percent, 0, 0, 0); },
        [this] { return cancelRequested(); });
    // An analysis failure ends the job before the recorder is touched.
    if (analysis.result.code != 0)
        return {analysis.result.code, analysis.result.text};
    // The recorder's code and text become the job's outcome unchanged.
    const RecorderResult result = recorder_->write(analysis.image, settings_, monitor);
    // The temporary image goes with analysis, before the job reports its end.
    return {result.code, result.text};
}

EraseJob::EraseJob(CdRecorder* recorder, bool quick, QObject* parent)
    : CdWriterJob(nullptr, parent), recorder_(recorder), quick_(quick)
{
}

EraseJob::~EraseJob()
{
    stopWorker();
}

JobOutcome EraseJob::runOnWorker()
{
    Monitor monitor(*this, [this] { return cancelRequested(); });
    // The quick flag passes straight through to the recorder.
    const RecorderResult result = recorder_->erase(quick_, monitor);
    return {result.code, result.text};
}
