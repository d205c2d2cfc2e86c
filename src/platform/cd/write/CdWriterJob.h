#pragma once
// The writer's long operations as jobs (platform/jobs/Job.h), each on a
// worker thread: BurnJob (BurnJob.h) and EraseJob (EraseJob.h). They sit
// inside the writer component, which starts them from StartWrite and
// StartErase; the burner's windows see only the component.
//
// Every report comes as one writerReport, with the operation and the stage
// typed and the counters; the percentage of a report never reaches 100; the
// end is finished(result, text) with result 0 on success, a CdWriterErrors.h
// code otherwise (CdWriterError::UserAbort when cancelled). The temporary
// image is gone before finished comes.

#include "CdRecorder.h"

#include "platform/jobs/Job.h"

#include <cstdint>

struct WriterReport {
    CdWriteOperation operation = CdWriteOperation::None;
    CdWriteStage stage = CdWriteStage::Analyzing;
    int percent = 0;
    int32_t written = 0;
    int32_t estimated = 0;
    int bufferFill = 0;
};

class CdWriterJob : public Job {
    Q_OBJECT
public:
    using Job::Job;

signals:
    void writerReport(const WriterReport& report);

protected:
    bool usesWorker() const override { return true; }
    JobOutcome cancelledOutcome() override;
    // From the worker thread; queued to the job's thread.
    void postReport(const WriterReport& report);
    class Monitor;
};

// What the recorder tells a running job, passed on as reports; the job's
// cancel is the recorder's.
class CdWriterJob::Monitor : public RecorderMonitor {
public:
    explicit Monitor(CdWriterJob& job) : job_(job) {}
    bool cancelled() const override;
    void report(CdWriteOperation operation, CdWriteStage stage, int percent, int32_t written, int32_t estimated,
                int bufferFill) override;

private:
    CdWriterJob& job_;
};
