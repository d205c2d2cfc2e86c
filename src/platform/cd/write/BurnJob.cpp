/*
 * Runs a burn on the job's worker: AnalyseTracks builds the temporary image, reporting Analyzing
 * progress and asking the job about cancelling, then the recorder writes that image through the
 * same monitor.
 */
#include "BurnJob.h"

#include "BurnAnalysis.h"

#include "platform/files/OwnedTemporaries.h"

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
    Monitor monitor(*this);
    // analysis holds the work folder, so the image files stay in place for the whole write.
    BurnAnalysis analysis = AnalyseTracks(
        tracks_, trackBytes_, settings_.mode, tempRoot_,
        [&](int percent) { monitor.report(CdWriteOperation::Writing, CdWriteStage::Analyzing, percent, 0, 0, 0); },
        [this] { return cancelRequested(); });
    // A failed or cancelled analysis ends the job with its code, and the recorder is never asked
    // to write.
    if (analysis.result.code != 0)
        return {analysis.result.code, analysis.result.text};
    const RecorderResult result = recorder_->write(analysis.image, settings_, monitor);
    // The temporary image goes with analysis, before the job reports its end.
    return {result.code, result.text};
}
