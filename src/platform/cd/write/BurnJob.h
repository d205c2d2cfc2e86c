#pragma once
// A burn: analyses the tracks into a temporary image (stage Analyzing), then
// has the recorder write it. The writer's job contract: CdWriterJob.h.

#include "CdWriterJob.h"

#include <QString>
#include <QStringList>

#include <vector>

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
