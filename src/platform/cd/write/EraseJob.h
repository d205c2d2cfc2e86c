#pragma once
// An erase of a rewritable disc, quick or full. The writer's job contract:
// CdWriterJob.h.

#include "CdWriterJob.h"

class EraseJob : public CdWriterJob {
    Q_OBJECT
public:
    // recorder lives longer than the job.
    EraseJob(CdRecorder* recorder, bool quick, QObject* parent = nullptr);
    ~EraseJob() override;

protected:
    JobOutcome runOnWorker() override;

private:
    CdRecorder* recorder_;
    bool quick_;
};
