/*
 * Ties CdWriterJob's recorder monitor to the job. The recorder's cancel test reads the job's
 * cancel request, and every report goes through postReport, which caps the percentage at 99 and
 * queues it to the job's thread. A cancelled job ends with UserAbort.
 */
#include "CdWriterJob.h"

#include "CdWriterErrors.h"

#include "platform/jobs/PostToOwner.h"

#include <algorithm>

bool CdWriterJob::Monitor::cancelled() const
{
    return job_.cancelRequested();
}

void CdWriterJob::Monitor::report(CdWriteOperation operation, CdWriteStage stage, int percent, int32_t written,
                                  int32_t estimated, int bufferFill)
{
    job_.postReport({operation, stage, percent, written, estimated, bufferFill});
}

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
    // The isRunning check runs on the owner's thread and drops reports that arrive after the job
    // has ended.
    PostToOwner(this, [this, r] {
        if (isRunning())
            emit writerReport(r);
    });
}
