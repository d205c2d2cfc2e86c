/*
 * Runs an erase of the recorder's disc on the job's worker thread and returns the recorder's code
 * and text as the job's outcome.
 */
#include "EraseJob.h"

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
    Monitor monitor(*this);
    const RecorderResult result = recorder_->erase(quick_, monitor);
    return {result.code, result.text};
}
