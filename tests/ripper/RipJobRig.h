#pragma once
// A rip without its window: a grabber on an image drive, a RipJob that
// follows its events, and everything the job reported.

#include "platform/cd/CdTestRig.h"
#include "ripper/RipJob.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>

// Answers the rip's questions from a script.
struct ScriptedRipQuestions : JobQuestions {
    std::deque<bool> overwrite;       // empty: No
    QStringList asked;
    int notices = 0;
    int noticeMs = 0;                 // runs the event loop so long, as a modal dialog would
    std::function<void()> onNotice;
    MsgResult ask(const JobQuestion& question) override
    {
        if (question.kind == QuestionKind::Notice) {
            EXPECT_EQ(question.text, ScratchedDiscText());
            notice();
            return MsgResult::Ok;
        }
        EXPECT_EQ(question.kind, QuestionKind::Overwrite);
        asked << question.text;
        if (overwrite.empty())
            return MsgResult::No;
        const bool yes = overwrite.front();
        overwrite.pop_front();
        return yes ? MsgResult::Yes : MsgResult::No;
    }
    void notice()
    {
        ++notices;
        if (noticeMs > 0) {
            QEventLoop loop;
            QTimer::singleShot(noticeMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (onNotice)
            onNotice();
    }
};

struct RipRecord {
    QStringList rows;                          // "icon text"
    QStringList statuses;
    std::map<int, QStringList> percents;       // by row
    QStringList grabbed;                       // "ordinal file"
    int result = -100;
    QString text;
    int finishedCount = 0;
};

// The rows of the disc in drive 1 as the track list makes them.
inline std::vector<RipRow> DiscRows(AudioCDGrabber2& grabber, const QStringList& names, const std::vector<int>& checked)
{
    std::vector<RipRow> rows;
    for (int i = 0; i < int(names.size()); ++i)
        rows.push_back({uint16_t(i), names[i], std::find(checked.begin(), checked.end(), i) != checked.end()});
    (void)grabber;
    return rows;
}

// Runs a job to its end, with a hook called for each trackGrabbed (with the
// track's ordinal among the rip's tracks).
class RipRun {
public:
    RipRun(AudioCDGrabber2& grabber, std::vector<RipRow> rows, RipSettings settings, JobQuestions* questions,
           RipTagging* tagging = nullptr)
        : job(grabber, std::move(rows), std::move(settings), questions, tagging)
    {
        QObject::connect(&job, &Job::eventRow, [this](int icon, const QString& t) { record.rows << QString("%1 %2").arg(icon).arg(t); });
        QObject::connect(&job, &Job::statusText, [this](const QString& t) { record.statuses << t; });
        QObject::connect(&job, &RipJob::rowPercent, [this](int row, const QString& t) { record.percents[row] << t; });
        QObject::connect(&job, &RipJob::trackGrabbed, [this](int row, int ordinal, const QString& name, const QString& file) {
            record.grabbed << QString("%1 %2").arg(ordinal).arg(file);
            if (onGrabbed)
                onGrabbed(ordinal, name, file);
        });
        QObject::connect(&job, &Job::finished, [this](int r, const QString& t) {
            record.result = r;
            record.text = t;
            ++record.finishedCount;
        });
    }
    bool run(int timeoutMs = 60000)
    {
        job.start();
        return waitForEnd(timeoutMs);
    }
    bool waitForEnd(int timeoutMs = 60000)
    {
        const bool ended = QTest::qWaitFor([this] { return record.finishedCount > 0; }, timeoutMs);
        QTest::qWait(20);  // nothing may follow
        return ended;
    }
    int rowsStarting(const QString& start) const
    {
        int n = 0;
        for (const QString& row : record.rows)
            n += row.section(' ', 1).startsWith(start) ? 1 : 0;
        return n;
    }

    RipJob job;
    RipRecord record;
    std::function<void(int ordinal, const QString&, const QString&)> onGrabbed;
};
