#pragma once
// A grabber over image drives in the test's program folder, and what its
// grab events were.

#include "platform/cd/AudioCDGrabber2.h"
#include "support/CdImageFiles.h"
#include "support/TestFiles.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// Makes the drives of TUNEMILL_CD_DRIVES these cue paths (or "!" entries).
inline void SetImageDrives(const QStringList& entries)
{
    qputenv("TUNEMILL_CD_DRIVES", entries.join(':').toUtf8());
}

struct GrabRecord {
    std::vector<double> progress;            // every OperationProgress, the 100 included
    std::vector<std::pair<int, int>> retries; // (retry, sector)
    QStringList errors;
    // The events in the order they came: 'p' a progress below 100, 'r' a
    // retry, 'e' an error, 'f' the final 100.
    std::string order;
    // Whether a progress below 100 came after the last retry.
    bool progressAfterLastRetry() const
    {
        const size_t lastRetry = order.rfind('r');
        return lastRetry != std::string::npos && order.find('p', lastRetry) != std::string::npos;
    }
};

// Connects to the grabber's grab events and waits for the final 100.
class GrabWatch {
public:
    explicit GrabWatch(AudioCDGrabber2& grabber)
    {
        QObject::connect(&grabber, &AudioCDGrabber2::OperationProgress, &context_,
                         [this](double p) {
                             record.progress.push_back(p);
                             record.order += p == 100.0 ? 'f' : 'p';
                         });
        QObject::connect(&grabber, &AudioCDGrabber2::GrabRetry, &context_,
                         [this](int16_t r, int32_t s) {
                             record.retries.push_back({r, s});
                             record.order += 'r';
                         });
        QObject::connect(&grabber, &AudioCDGrabber2::GrabError, &context_,
                         [this](const QString& e) {
                             record.errors << e;
                             record.order += 'e';
                         });
    }
    int finals() const { return int(std::count(record.progress.begin(), record.progress.end(), 100.0)); }
    bool waitForEnd(int timeoutMs = 60000)
    {
        return QTest::qWaitFor([this] { return finals() > 0; }, timeoutMs);
    }

    GrabRecord record;

private:
    QObject context_;
};

// A grabber that has scanned the drives and read the disc of drive 1.
inline std::unique_ptr<AudioCDGrabber2> GrabberOnDisc(const QString& cuePath)
{
    SetImageDrives({cuePath});
    auto grabber = std::make_unique<AudioCDGrabber2>();
    grabber->ScanBuses();
    grabber->ReadDiscInfo();
    return grabber;
}

inline QString TestFolder()
{
    return qEnvironmentVariable("TUNEMILL_HOME");
}
