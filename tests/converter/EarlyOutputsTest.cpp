// Outputs made early cannot be told from the batch alone: a table of
// batches, each run through the real window with one worker and with
// several, gives the same event rows, counters, bars, labels, messages and
// output files, byte for byte (Ogg apart from its random stream serial
// numbers), and leaves no temporary behind.

#include "ConverterFixture.h"

#include "common/widgets/ReportBar.h"
#include "converter/ConversionJob.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "support/FileSizeLimit.h"
#include "support/SmallDisk.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <map>
#include <memory>

namespace {

// Ogg pages carry a random stream serial number and a checksum over it:
// both are blanked, the rest compared.
QByteArray withoutOggSerials(QByteArray bytes)
{
    for (qsizetype at = 0; at + 27 <= bytes.size() && bytes.mid(at, 4) == "OggS";) {
        const int segments = uchar(bytes[at + 26]);
        qsizetype size = 27 + segments;
        for (int s = 0; s < segments && at + 27 + s < bytes.size(); ++s)
            size += uchar(bytes[at + 27 + s]);
        for (int i = 14; i < 18; ++i)
            bytes[at + i] = 0;
        for (int i = 22; i < 26; ++i)
            bytes[at + i] = 0;
        at += size;
    }
    return bytes;
}

// Everything a user sees of a batch, and what it leaves on disk, with the
// run's own folder written as "<root>".
struct Outcome {
    QStringList rows;
    QList<int> icons;
    QStringList messages;
    QString counters;
    QString currentFile;
    QString format;
    int batchBar = 0;
    int batchMaximum = 0;
    int outputBar = 0;
    std::map<QString, QByteArray> files;  // every name of the output folder, hidden ones too
    int takenEarly = 0;  // not compared: how the outputs came about

    bool operator==(const Outcome& other) const
    {
        return std::tie(rows, icons, messages, counters, currentFile, format, batchBar, batchMaximum, outputBar, files)
            == std::tie(other.rows, other.icons, other.messages, other.counters, other.currentFile, other.format,
                        other.batchBar, other.batchMaximum, other.outputBar, other.files);
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << "rows: " << o.rows.join(" | ").toStdString() << "\nmessages: " << o.messages.join(" | ").toStdString()
        << "\n" << o.counters.toStdString() << ", " << o.currentFile.toStdString() << ", " << o.format.toStdString()
        << ", bars " << o.batchBar << "/" << o.batchMaximum << " " << o.outputBar << "\nfiles:";
    for (const auto& [name, bytes] : o.files)
        out << " " << name.toStdString() << " (" << bytes.size() << ")";
    return out;
}

// One batch run: the window, its inputs and its output folder.
struct BatchRun {
    ConverterfrmDialog& w;
    QStringList inputs;
    QString out;
};

struct Batch {
    const char* name;
    QList<double> seconds;  // one input of that length each: a.wav, b.wav, ...
    QList<ConverterOutput> outputs;
    bool withTemplate = false;
    // Before Start: unreadable inputs, a changed panel.
    std::function<void(BatchRun&)> prepare;
    // Once started: what the user does while it runs (job signals).
    std::function<void(BatchRun&, ConversionJob&)> meanwhile;
    QList<MsgResult> answers;
    rlim_t diskBytes = 0;  // 0: no limit
    // The output folder a small filesystem of that size (0: none): every
    // output shares its room, the older files and the temporaries too.
    int64_t sharedDiskBytes = 0;
};

// Clicks Stop once, when the batch reports the event row text (the n-th
// time it does), or the current file "Current File: " + text.
void stopAt(BatchRun& run, ConversionJob& job, const QString& text, int n = 1)
{
    auto seen = std::make_shared<int>(0);
    const auto hit = [&run, text, n, seen](const QString& shown) {
        if (shown == text && ++*seen == n)
            Click(run.w.Image2);
    };
    QObject::connect(&job, &Job::eventRow, &run.w, [hit](int, const QString& row) { hit(row); });
    QObject::connect(&job, &ConversionJob::currentFile, &run.w,
                     [hit](const QString& label) { hit(label.mid(QStringLiteral("Current File: ").size())); });
}

// Writes bytes over the file at path in place (the same inode) and puts its
// access and modification times back.
void rewriteKeepingTime(const QString& path, const QByteArray& bytes)
{
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_TRUE(file.resize(bytes.size()));
    file.close();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_size, before.st_size);
}

const QList<ConverterOutput> AllTwelve = {OutWMA, OutMP3, OutADPCM, OutDSP, OutMP2, OutVOX,
                                          OutOGG, OutGSM, OutG726, OutG723, OutG721, OutULAW};

}

class EarlyOutputsTest : public ConverterTest {
protected:
    Outcome run(const Batch& b, int workers, const QString& rootName)
    {
        const QString root = HomeFile(rootName);
        QStringList inputs;
        for (int i = 0; i < b.seconds.size(); ++i)
            inputs << makeWav(root + "/In/" + QChar('a' + i) + ".wav", b.seconds[i], i);
        const QString out = root + "/Out";
        QDir().mkpath(out);
        // Goes after the window and its batch, once the files were read.
        std::unique_ptr<SmallDisk> sharedDisk =
            b.sharedDiskBytes ? std::make_unique<SmallDisk>(out, b.sharedDiskBytes) : nullptr;
        const qsizetype shown = ui.messages().size();

        auto w = openWith(inputs, out);
        chooseOnly(*w, b.outputs);
        if (b.withTemplate)
            w->ACMFileName = makeWav(root + "/template.wav", 0.1);
        BatchRun r{*w, inputs, out};
        if (b.prepare)
            b.prepare(r);
        for (MsgResult a : b.answers)
            ui.queueButton(a);

        qputenv("TUNEMILL_CONVERT_WORKERS", QByteArray::number(workers));
        {
            std::unique_ptr<FileSizeLimit> disk = b.diskBytes ? std::make_unique<FileSizeLimit>(b.diskBytes) : nullptr;
            Click(w->Image1);
            EXPECT_TRUE(w->Batch());
            if (!w->Batch())
                return {};
            if (b.meanwhile)
                b.meanwhile(r, *w->Batch());
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->Batch()->isFinished(); }, 120000));
        }
        qunsetenv("TUNEMILL_CONVERT_WORKERS");

        const auto local = [&](QString text) { return text.replace(root, "<root>"); };
        Outcome o;
        for (const QString& row : eventTexts(*w))
            o.rows << local(row);
        o.icons = eventIcons(*w);
        for (qsizetype i = shown; i < ui.messages().size(); ++i)
            o.messages << local(ui.messages()[i].text);
        o.counters = w->Label10[1]->text();
        o.currentFile = w->Label10[0]->text();
        o.format = w->Label11->text();
        o.batchBar = w->ProgressBar1->value();
        o.batchMaximum = w->ProgressBar1->maximum();
        o.outputBar = w->ProgressConvert->value();
        o.takenEarly = w->Batch()->OutputsTakenEarly();
        for (const QString& name : QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            const QByteArray bytes = ReadWholeFile(out + "/" + name);
            o.files[name] = name.endsWith(".ogg") ? withoutOggSerials(bytes) : bytes;
        }
        return o;
    }

    // The batch alone's outcome, for a row's own checks.
    Outcome expectSame(const Batch& b)
    {
        SCOPED_TRACE(b.name);
        const QString tag = QString::fromLatin1(b.name).replace(' ', '_').replace(',', '_');
        const Outcome alone = run(b, 1, tag + "_alone");
        const Outcome early = run(b, 4, tag + "_early");
        EXPECT_EQ(alone, early);
        EXPECT_EQ(alone.takenEarly, 0);
        std::cout << "[ early    ] " << b.name << ": " << early.takenEarly << " outputs taken early\n";
        EXPECT_FALSE(alone.files.empty() && alone.rows.isEmpty());
        for (const auto& [name, bytes] : early.files)
            EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
        return alone;
    }
};

TEST_F(EarlyOutputsTest, EveryOutputOfSeveralFiles)
{
    expectSame({"all thirteen", {1.0, 0.6, 1.4}, AllTwelve, true, {}, {}, {}, 0});
    expectSame({"all thirteen at 8 kHz mono", {0.5, 0.5}, AllTwelve, true,
                [](BatchRun& r) {
                    r.w.opFreq_Click(0);
                    r.w.opChannels_Click(1);
                },
                {}, {}, 0});
}

TEST_F(EarlyOutputsTest, MissingUnreadableAndFailingOutputs)
{
    expectSame({"missing and unreadable inputs", {0.5, 0.5, 0.5, 0.5}, {OutWMA, OutMP3, OutOGG}, false,
                [](BatchRun& r) {
                    QFile::remove(r.inputs[1]);
                    ASSERT_TRUE(WriteWholeFile(r.inputs[2], "only text, no sound"));
                },
                {}, {}, 0});
    // The limit stands in for a full disk: the longer outputs fail, the
    // older file of a failed output's name stays.
    expectSame({"a write failure", {5.0, 0.3, 0.3}, {OutWMA, OutADPCM, OutMP3}, false,
                [](BatchRun& r) { ASSERT_TRUE(WriteWholeFile(r.out + "/a_39.wma", "the older output")); }, {}, {},
                24 * 1024});
}

TEST_F(EarlyOutputsTest, OutputsSharingAFullDisk)
{
    const SmallDisk probe(HomeFile("probe"), 64 * 1024);
    if (!probe.mounted())
        GTEST_SKIP() << probe.error().toStdString();
    // The outputs made early take the room of the one in its turn, which
    // fails while theirs fail too: it is made once more alone, as the batch
    // alone makes it. Some outputs do not fit, whatever the order.
    const Batch rows[] = {
        {"the template's and others on a full disk", {2.0}, {OutULAW, OutADPCM, OutWMA, OutMP3, OutVOX}, true, {}, {},
         {}, 0, 500 * 1024},
        {"two files' on a full disk", {1.5, 1.5}, {OutULAW, OutADPCM, OutWMA, OutMP3, OutOGG, OutGSM}, true,
         [](BatchRun& r) { ASSERT_TRUE(WriteWholeFile(r.out + "/a_ULAW.raw", "an older output")); }, {}, {}, 0,
         700 * 1024},
    };
    for (const Batch& b : rows) {
        const Outcome alone = expectSame(b);
        EXPECT_TRUE(alone.rows.join('\n').contains("No space left on device")) << alone;
        EXPECT_GT(alone.files.size(), 1u) << alone;
    }
}

TEST_F(EarlyOutputsTest, TheWindowChangedWhileItRuns)
{
    // Read when the batch reaches them: a row unchecked, the rate and the
    // MP3 settings changed, an input replaced after outputs of it were made
    // early.
    // Older files of the names of outputs not made stay as they were.
    const auto olderFiles = [](BatchRun& r) {
        for (const char* name : {"/c.mp3", "/c.ogg", "/c_39.wma", "/b.ogg", "/b_39.wma"})
            ASSERT_TRUE(WriteWholeFile(r.out + name, "an older output"));
    };
    expectSame({"a row unchecked", {0.6, 0.6, 0.6, 0.6}, {OutMP3, OutADPCM, OutOGG}, false, olderFiles,
                [](BatchRun& r, ConversionJob& job) {
                    QObject::connect(&job, &ConversionJob::currentFile, &r.w, [&r](const QString& label) {
                        if (label.endsWith("a.wav"))
                            r.w.ListViewInput->SetChecked(3, false);
                    });
                },
                {}, 0});
    expectSame({"the rate and the MP3 settings changed", {0.6, 0.6, 0.6}, {OutWMA, OutMP3, OutADPCM, OutULAW, OutVOX},
                false, {},
                [](BatchRun& r, ConversionJob& job) {
                    QObject::connect(&job, &ConversionJob::currentFile, &r.w, [&r](const QString& label) {
                        if (label.endsWith("b.wav")) {
                            r.w.opFreq_Click(2);
                            r.w.FileW->SetFormatMP3(44100, 192, 2);
                        }
                    });
                },
                {}, 0});
    expectSame({"an input replaced", {0.6, 0.6, 0.6}, {OutWMA, OutMP3, OutOGG}, false, {},
                [](BatchRun& r, ConversionJob& job) {
                    QObject::connect(&job, &ConversionJob::currentFile, &r.w, [&r](const QString& label) {
                        if (label.endsWith("b.wav"))
                            makeWav(r.inputs[2], 0.9, 7);
                    });
                },
                {}, 0});
    // As cp -p or touch -r leave it: the same file, size and modification
    // time, another sound.
    expectSame({"an input rewritten in place, its time put back", {0.6, 0.6, 0.6}, {OutWMA, OutMP3, OutULAW}, false,
                {},
                [](BatchRun& r, ConversionJob& job) {
                    QObject::connect(&job, &ConversionJob::currentFile, &r.w, [&r](const QString& label) {
                        if (label.endsWith("b.wav"))
                            rewriteKeepingTime(r.inputs[2], ReadWholeFile(makeWav(r.out + "/../other.wav", 0.6, 7)));
                    });
                },
                {}, 0});
}

TEST_F(EarlyOutputsTest, EachStopAnswerAtSeveralMoments)
{
    struct Moment {
        const char* name;
        QString at;
        int nth;
        QList<MsgResult> answers;
    };
    const Moment moments[] = {
        {"No at the second file", "b.wav", 1, {MsgResult::No}},
        {"Yes, Yes at the second file", "b.wav", 1, {MsgResult::Yes, MsgResult::Yes}},
        {"Yes, No at the second file", "b.wav", 1, {MsgResult::Yes, MsgResult::No}},
        {"Yes, Yes as an MP3 starts", "Start ConvertToMP3", 1, {MsgResult::Yes, MsgResult::Yes}},
        {"Yes, No as the second WMA ends", "Stop ConvertToWMA", 2, {MsgResult::Yes, MsgResult::No}},
        {"No as the last file's Ogg starts", "Start ConvertToOgg", 3, {MsgResult::No}},
        {"Yes as the last file starts", "c.wav", 1, {MsgResult::Yes, MsgResult::Yes}},
    };
    const auto olderFiles = [](BatchRun& r) {
        for (const char* name : {"/b.mp3", "/b.ogg", "/c_39.wma", "/c.mp3", "/c.ogg"})
            ASSERT_TRUE(WriteWholeFile(r.out + name, "an older output"));
    };
    for (const Moment& m : moments) {
        const QString at = m.at;
        const int nth = m.nth;
        expectSame({m.name, {0.8, 0.8, 0.8}, {OutWMA, OutMP3, OutOGG}, false, olderFiles,
                    [at, nth](BatchRun& r, ConversionJob& job) { stopAt(r, job, at, nth); }, m.answers, 0});
    }
    // In the first block of the batch's first output: that output is cut
    // after the block, as far as it got.
    expectSame({"Yes, Yes in the first block", {3.0, 0.8}, {OutWMA, OutMP3}, false, {},
                [](BatchRun& r, ConversionJob& job) {
                    auto clicked = std::make_shared<bool>(false);
                    QObject::connect(&job, &ConversionJob::outputBar, &r.w, [&r, clicked](double value) {
                        if (!*clicked && value > 0.001) {
                            *clicked = true;
                            Click(r.w.Image2);
                        }
                    });
                },
                {MsgResult::Yes, MsgResult::Yes}, 0});
}

TEST_F(EarlyOutputsTest, AStopWhileAnOutputMadeEarlyIsCopiedCutsItAsFarAsItGot)
{
    // The second file's Ogg is still being made early when the batch comes
    // to it: its copy becomes the copy in hand, and Yes ends it after its
    // block in hand, put in place as far as it got, as the batch's own.
    const QString root = HomeFile("cut");
    const QStringList inputs{makeWav(root + "/In/a.wav", 0.3), makeWav(root + "/In/b.wav", 30.0, 1)};
    const QString out = root + "/Out";
    QDir().mkpath(out);
    auto w = openWith(inputs, out);
    chooseOnly(*w, {OutOGG});
    ui.queueButton(MsgResult::Yes);
    ui.queueButton(MsgResult::Yes);
    qputenv("TUNEMILL_CONVERT_WORKERS", "4");
    Click(w->Image1);
    qunsetenv("TUNEMILL_CONVERT_WORKERS");
    ConversionJob* job = w->Batch();
    ASSERT_TRUE(job);
    auto second = std::make_shared<bool>(false);
    QObject::connect(job, &ConversionJob::currentFile, w.get(), [second](const QString& label) {
        *second = label.endsWith("b.wav");
    });
    QObject::connect(job, &ConversionJob::outputBar, w.get(), [&w, second](double value) {
        if (*second && value > 0.001 && value < 100) {
            *second = false;
            Click(w->Image2);
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return job->isFinished(); }, 120000));

    EXPECT_GE(job->OutputsTakenEarly(), 1);
    QStringList rows;
    for (const QString& row : eventTexts(*w))
        if (row.contains("ConvertTo"))
            rows << row;
    EXPECT_EQ(rows, QStringList({"Start ConvertToOgg", "Stop ConvertToOgg", "Start ConvertToOgg", "Stop ConvertToOgg"}));
    QStringList messages;
    for (const auto& m : ui.messages())
        messages << m.text;
    EXPECT_EQ(messages, QStringList({"Do you want to skip current file?", "Do you want to convert the next file?", "Done!"}));
    AudioFile2 reader;
    ASSERT_GE(reader.OpenFile(out + "/b.ogg", 0, 1), 0);
    int64_t frames = 0;
    for (AudioBlock b = reader.ReadArray(44100); !b.empty(); b = reader.ReadArray(44100))
        frames += b.frames();
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 29 * 44100);
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({"a.ogg", "b.ogg"}));
}

namespace {

int ProcessThreads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

}

TEST_F(EarlyOutputsTest, TheBatchWorksOnAtMostItsWorkersThreadsAndEndsThemWithIt)
{
    // Several files' outputs made early at once, each copy reading its input
    // ahead: every thread of it counts against the workers, and a batch
    // that ended leaves no thread behind while its window stays open.
    const QString root = HomeFile("threads");
    QStringList inputs;
    for (int i = 0; i < 3; ++i)
        inputs << makeWav(root + "/In/" + QChar('a' + i) + ".wav", 1.5, i);
    const QString out = root + "/Out";
    QDir().mkpath(out);
    auto w = openWith(inputs, out);
    chooseOnly(*w, {OutMP3, OutOGG, OutWMA, OutADPCM, OutGSM});
    const int idle = ProcessThreads();
    constexpr int workers = 3;
    qputenv("TUNEMILL_CONVERT_WORKERS", QByteArray::number(workers));
    Click(w->Image1);
    qunsetenv("TUNEMILL_CONVERT_WORKERS");
    ASSERT_TRUE(w->Batch());
    int most = idle;
    QObject::connect(w->Batch(), &ConversionJob::outputBar, w.get(),
                     [&most] { most = std::max(most, ProcessThreads()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Batch()->isFinished(); }, 120000));
    EXPECT_GT(most, idle);
    EXPECT_LE(most, idle + workers);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessThreads() <= idle; }, 30000))
        << ProcessThreads() << " threads after the batch, " << idle << " before it";
    EXPECT_EQ(w->Batch()->FailedOutputs(), 0);
}
