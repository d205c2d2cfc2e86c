#pragma once
// The writer's long operations as jobs (platform/jobs/Job.h), both on a
// worker thread: BurnJob analyses the layout into a temporary image
// (stage 0), then has the recorder write it; EraseJob erases the disc.
//
// Besides the job's own signals, each report comes as writerReport with the
// operation (a CdWriteOperation), the stage (a CdWriteStage) and the
// counters; the percentage of a report never reaches 100; the end is
// finished(result, text) with result 0 on success, a CdWriterErrors.h code
// otherwise (CdWriterError::UserAbort when cancelled). The temporary image is
// gone before finished comes.

#include "CdRecorder.h"

#include "platform/jobs/Job.h"

#include <QStringList>

#include <vector>

struct WriterReport {
    int operation = 0;
    int stage = 0;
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
    void writerReport(int operation, int stage, int percent, int32_t written, int32_t estimated, int bufferFill);

protected:
    bool usesWorker() const override { return true; }
    JobOutcome cancelledOutcome() override;
    // From the worker thread; queued to the job's thread.
    void postReport(const WriterReport& report);
    class Monitor;
};

class BurnJob : public CdWriterJob {
    Q_OBJECT
public:
    // recorder lives longer than the job.
    BurnJob(CdRecorder* recorder, const QStringList& tracks, const std::vector<int64_t>& trackBytes,
            const WriteSettings& settings, const QString& tempRoot,
            QObject* parent = nullptr);
    ~BurnJob() override;

protected:
    JobOutcome runOnWorker() override;

private:
    CdRecorder* recorder_;
    QStringList tracks_;
    std::vector<int64_t> trackBytes_;
    WriteSettings settings_;
    QString tempRoot_;
};

class EraseJob : public CdWriterJob {
    Q_OBJECT
public:
    EraseJob(CdRecorder* recorder, bool quick, QObject* parent = nullptr);
    ~EraseJob() override;

protected:
    JobOutcome runOnWorker() override;

private:
    CdRecorder* recorder_;
    bool quick_;
};
