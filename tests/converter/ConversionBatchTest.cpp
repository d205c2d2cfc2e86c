// The conversion batch through the real window: Start and Stop clicked, the
// dialogs answered by ScriptedUi, the outputs read back with AudioFile2.

#include "ConverterFixture.h"

#include "common/widgets/ReportBar.h"
#include "converter/ConversionJob.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "support/FileSizeLimit.h"
#include "support/Leftovers.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "support/ToneSignals.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>


#include <unistd.h>

namespace {

// What readBack reports of one output file. When the open fails, opened is false and the other
// fields keep their zero or empty defaults, so a check on rate or length also fails in that case.
struct ReadBack {
    bool opened = false;
    int rate = 0;
    int channels = 0;
    int32_t length = 0;
    QString format;
};

// Opens the file with AudioFile2 and treats any negative return from OpenFile as a failure. It
// reads the rate, channels, length in frames and format text only after a successful open, which
// is why callers assert opened before trusting the rest.
ReadBack readBack(const QString& path)
{
    AudioFile2 reader;
    ReadBack r;
    r.opened = reader.OpenFile(path, 0, 1) >= 0;
    if (r.opened) {
        r.rate = reader.PCMSampleRate();
        r.channels = reader.PCMChannels();
        r.length = reader.Length();
        r.format = reader.FormatString();
    }
    return r;
}

// Keeps only the event rows that contain "ConvertTo", in their shown order. The tests then compare
// just the Start, Error and Stop rows of each conversion step and ignore the list's other rows.
QStringList batchRows(const QStringList& rows)
{
    QStringList out;
    for (const QString& row : rows)
        if (row.contains("ConvertTo"))
            out << row;
    return out;
}

// The texts of the message boxes shown, from the from-th on.
QStringList messageTexts(const ScriptedUi& ui, int from = 0)
{
    QStringList out;
    // Starting at `from` lets a test pass the message count it took before an action, so only that
    // action's boxes are compared. A `from` at or past the end gives an empty list.
    for (int i = from; i < ui.messages().size(); ++i)
        out << ui.messages()[i].text;
    return out;
}

// Names left in a folder, hidden ones included (a temporary output would be).
QStringList folderNames(const QString& folder)
{
    // Lists only files, not subfolders, sorted by name so comparisons with a literal list are
    // stable. Hidden is included so that a dot-named temporary left behind would show up in the
    // result.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}

class ConversionBatchTest : public ConverterTest {
protected:
    // Clicks Start and waits for the batch's end; false when it did not end.
    static bool runBatch(ConverterfrmDialog& w)
    {
        Click(w.Image1);
        // A null Batch() means Start was refused and no job was made, so there is nothing to wait
        // for.
        if (!w.Batch())
            return false;
        // An already finished batch returns at once. Otherwise qWaitFor keeps processing events
        // while it polls, for up to 60 s.
        return w.Batch()->isFinished() || QTest::qWaitFor([&] { return w.Batch()->isFinished(); }, 60000);
    }

    // Clicks Stop once, as the first block of the batch's first copy is
    // reported (the copy waits for that report to be shown); call it right
    // after Start.
    static void stopAfterFirstBlock(ConverterfrmDialog& w)
    {
        ASSERT_TRUE(w.Batch());
        // The flag is shared rather than a local because the lambda outlives this call. A captured
        // reference to a local would dangle once the function returns.
        auto clicked = std::make_shared<bool>(false);
        QObject::connect(w.Batch(), &ConversionJob::outputBar, &w, [&w, clicked](double value) {
            // The flag makes Stop be clicked only once, although outputBar fires for every later
            // block. Requiring a value above 0.001 skips a zero report, and isRunning keeps a late
            // report from clicking Stop after the job has ended.
            if (!*clicked && value > 0.001 && w.Batch()->isRunning()) {
                *clicked = true;
                Click(w.Image2);
            }
        });
    }
};

TEST_F(ConversionBatchTest, DefaultBatchMakesTheProfileNamedWmaOutput)
{
    const QString in = makeWav(HomeFile("In/song.wav"), 1.0);
    const QString out = HomeFile("Out");
    QDir().mkpath(out);
    auto w = openWith({in}, out);

    ASSERT_TRUE(runBatch(*w));

    const QString wma = out + "/song_39.wma";
    const QByteArray asfHeader = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c");
    EXPECT_TRUE(ReadWholeFile(wma).startsWith(asfHeader));
    const ReadBack r = readBack(wma);
    EXPECT_EQ(r.rate, 44100);
    EXPECT_EQ(r.channels, 2);
    // A 1.0 s input at 44,100 Hz gives about 44,100 frames, and the check allows 4,096 frames
    // either way.
    EXPECT_NEAR(r.length, 44100, 4096);
    EXPECT_EQ(folderNames(out), QStringList({"song_39.wma"}));  // no probe file, no temporary

    EXPECT_EQ(batchRows(eventTexts(*w)), QStringList({"Start ConvertToWMA", "Stop ConvertToWMA"}));
    EXPECT_EQ(w->Label10[0]->text(), "Current File: song.wav");
    EXPECT_EQ(w->Label10[1]->text(), "1 File Created/1 File Converted(Total 1)");
    EXPECT_EQ(w->Label11->text(), "--> WMA");
    EXPECT_FALSE(w->Label11->isVisible());
    EXPECT_TRUE(w->Image1->isVisible());
    EXPECT_TRUE(w->ImageQuit->isEnabled());
    EXPECT_EQ(w->ProgressBar1->value(), w->ProgressBar1->maximum());
    EXPECT_EQ(w->ProgressConvert->value(), 1);  // 0.001 in thousandths
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Done!");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Exclamation);
    // The folders were saved as the batch started.
    EXPECT_TRUE(ReadWholeFile(HomeFile("Conpath.dat")).contains(out.toUtf8()));
}

TEST_F(ConversionBatchTest, AllThirteenOutputsAtEachRate)
{
    struct Case {
        int freqIndex;  // opFreq
        int channels;
        bool mp2Made;
    };
    // The first case is rate index 0 in mono, where the MP2 step is expected to be refused. The
    // second is index 6 in stereo, where MP2 is made.
    for (const Case c : {Case{0, 1, false}, Case{6, 2, true}}) {
        const int rate = FrequencyChoices[size_t(c.freqIndex)];
        SCOPED_TRACE(rate);
        // Each rate gets its own root folder, so the second case never sees the first case's
        // outputs.
        const QString root = HomeFile(QString("r%1").arg(rate));
        // The dot inside the stem "live.set" stays in every output name (see base below), so only
        // the last extension is replaced.
        const QString in = makeWav(root + "/In/live.set.wav", 1.0);
        // The ACM template is a 22,050 Hz mono file, and the ACM row of the table expects exactly
        // that rate and channel count.
        const QString tpl = makeWav(root + "/tpl.wav", 0.1, 0, 22050, 1);
        const QString out = root + "/Out.d";
        QDir().mkpath(out);
        auto w = openWith({in}, out);
        w->opFreq_Click(c.freqIndex);
        w->opChannels_Click(c.channels);
        for (int i = 0; i < OutputCount; ++i)
            w->SetCheckOut(i, 1);
        w->ACMFileName = tpl;

        ASSERT_TRUE(runBatch(*w));

        const QString base = out + "/live.set";
        struct Expected {
            const char* suffix;
            const char* word;
            int rate;
            int channels;
            int headerlessBytes;  // for the files that hold only codewords
        };
        // The table's order is the order the rows are expected to be shown in. Where
        // headerlessBytes is nonzero, the file is checked by size alone. For example, a .vox file
        // of 4,000 bytes for one second at 8,000 Hz is half a byte per frame, and ULAW expects
        // rate times channels bytes.
        const Expected outputs[] = {
            {"_ACM.wav", "ACM", 22050, 1, 0},     {"_39.wma", "WMA", 44100, 2, 0},
            {".mp3", "MP3", 44100, 2, 0},         {"_ADPCM.wav", "ADPCM", rate, c.channels, 0},
            {"_DSP.wav", "DSP", 8000, 1, 0},      {".mp2", "MP2", 44100, c.channels, 0},
            {".vox", "VOX", 8000, 1, 4000},       {".ogg", "Ogg", 44100, 2, 0},
            {"_GSM.wav", "GSM", 8000, 1, 0},      {".g726", "G726", 8000, 1, 4000},
            {".g723", "G723", 8000, 1, 5000},     {".g721", "G721", 8000, 1, 4000},
            {"_ULAW.raw", "ULAW", rate, c.channels, rate * c.channels},
        };
        // The expected rows are built while each output is checked, so that they follow the
        // table's order.
        QStringList rows;
        for (const Expected& e : outputs) {
            const QString path = base + e.suffix;
            SCOPED_TRACE(e.suffix);
            rows << QString("Start ConvertTo") + e.word;
            // A refused MP2 leaves no file. Its expected rows are Start, an error row with
            // placeholder text, then Stop; the placeholder is replaced by the shown text further
            // down.
            if (QString(e.word) == "MP2" && !c.mp2Made) {
                EXPECT_FALSE(QFileInfo::exists(path));
                rows << "Error ConvertToMP2: <the refusal>";
                rows << "Stop ConvertToMP2";
                continue;
            }
            rows << QString("Stop ConvertTo") + e.word;
            if (e.headerlessBytes) {
                // Give or take what the resampler holds back.
                EXPECT_NEAR(QFileInfo(path).size(), e.headerlessBytes, e.headerlessBytes / 50);
                continue;
            }
            const ReadBack r = readBack(path);
            ASSERT_TRUE(r.opened);
            EXPECT_EQ(r.rate, e.rate);
            EXPECT_EQ(r.channels, e.channels);
            // For 44,100 Hz the allowed difference is 4,410 + 2,048 = 6,458 frames; for 8,000 Hz
            // it is 2,848.
            EXPECT_NEAR(r.length, e.rate, e.rate / 10 + 2048);
        }
        const QStringList shown = batchRows(eventTexts(*w));
        // indexOf gives -1 when MP2 was made, so nothing is replaced. The bounds check avoids
        // indexing past a shorter shown list and leaves the mismatch to the comparison that
        // follows.
        const int refusal = int(rows.indexOf("Error ConvertToMP2: <the refusal>"));
        if (refusal >= 0 && refusal < shown.size()) {
            EXPECT_TRUE(shown[refusal].startsWith("Error ConvertToMP2: ")) << shown[refusal].toStdString();
            EXPECT_TRUE(shown[refusal].contains("8000")) << shown[refusal].toStdString();
            rows[refusal] = shown[refusal];
        }
        EXPECT_EQ(shown, rows);
        EXPECT_EQ(w->Label10[1]->text(), "13 Files Created/1 File Converted(Total 1)");
        EXPECT_EQ(messageTexts(ui).last(), c.mp2Made ? "Done!" : "Done!\n1 output failed: see the list");

        // The MP3 and Ogg outputs follow the settings the window loaded
        // with, although the WMA step set its format just before.
        const QByteArray mp3 = ReadWholeFile(base + ".mp3");
        ASSERT_GE(mp3.size(), 4);
        // The file must begin either with an ID3 tag or with an MPEG frame sync, meaning a first
        // byte of 0xff and the top three bits of the second byte set.
        EXPECT_TRUE(mp3.startsWith("ID3") || (uchar(mp3[0]) == 0xff && (uchar(mp3[1]) & 0xe0) == 0xe0));
        EXPECT_TRUE(readBack(base + ".mp3").format.contains("128 kbps")) << readBack(base + ".mp3").format.toStdString();
        EXPECT_TRUE(ReadWholeFile(base + ".ogg").startsWith("OggS"));
    }
}

TEST_F(ConversionBatchTest, StopFlows)
{
    struct Case {
        const char* name;
        // The Case fields are: the number of inputs, the answers queued for the questions, how
        // many questions are expected, the counter text, and how many batch rows are expected.
        int rows;
        QList<MsgResult> answers;
        int questions;
        const char* counters;
        int batchRows;
        bool secondMade;  // the second row's outputs
    };
    // The questions come in this order, and each case expects the first c.questions of them. For
    // example, "No" expects one question, while "Yes, No" expects both.
    const QStringList questions{"Do you want to skip current file?", "Do you want to convert the next file?"};
    const Case cases[] = {
        {"No", 2, {MsgResult::No}, 1, "4 Files Created/2 Files Converted(Total 2)", 8, true},
        {"Yes, one row", 1, {MsgResult::Yes}, 1, "2 Files Created/1 File Converted(Total 1)", 2, false},
        {"Yes, Yes", 2, {MsgResult::Yes, MsgResult::Yes}, 2, "4 Files Created/2 Files Converted(Total 2)", 6, true},
        {"Yes, No", 2, {MsgResult::Yes, MsgResult::No}, 2, "1 File Created/1 File Converted(Total 2)", 2, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString root = HomeFile(QString("stop%1").arg(n++));
        // The first input is 4 s long, so a Stop after its first block lands mid-copy. The second
        // is 1 s long.
        QStringList inputs{makeWav(root + "/In/a.wav", 4.0)};
        if (c.rows == 2)
            inputs << makeWav(root + "/In/b.wav", 1.0);
        const QString out = root + "/Out";
        QDir().mkpath(out);
        auto w = openWith(inputs, out);
        chooseOnly(*w, {OutWMA, OutMP3});
        // The count is taken before Start, so that only this batch's boxes are compared.
        const int shown = int(ui.messages().size());
        // The answers are queued before Start, and ScriptedUi gives them in order to the questions
        // that Stop raises.
        for (MsgResult a : c.answers)
            ui.queueButton(a);
        Click(w->Image1);
        ConversionJob* job = w->Batch();
        ASSERT_TRUE(job);
        stopAfterFirstBlock(*w);
        // Start while the batch unwinds after Yes, No starts nothing.
        bool unwound = false;
        // The handler checks that Start is showing and Stop is hidden, then clicks Start. The
        // later check that Batch() is still job shows the click made no new batch. unwound becomes
        // true only in the "Yes, No" case.
        QObject::connect(job, &ConversionJob::stopBatchChosen, w.get(), [&] {
            EXPECT_TRUE(w->Image1->isVisible());
            EXPECT_FALSE(w->Image2->isVisible());
            Click(w->Image1);
            unwound = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return job->isFinished(); }, 60000));

        EXPECT_EQ(messageTexts(ui, shown), questions.mid(0, c.questions) + QStringList{"Done!"});
        EXPECT_EQ(w->Batch(), job);
        EXPECT_EQ(unwound, QString(c.name) == "Yes, No");
        EXPECT_EQ(w->Label10[1]->text(), c.counters);
        const QStringList rows = batchRows(eventTexts(*w));
        // The expected counts work out as 4 rows per input that converts both outputs: "No" has 2
        // inputs × 2 outputs × Start/Stop = 8 rows, while "Yes, one row" has only the cut WMA's 2
        // rows.
        EXPECT_EQ(rows.size(), c.batchRows);
        EXPECT_EQ(rows.mid(0, 2), QStringList({"Start ConvertToWMA", "Stop ConvertToWMA"}));

        // The first input's WMA: whole after No, as far as it got after Yes;
        // its MP3 only after No.
        const ReadBack a = readBack(out + "/a_39.wma");
        ASSERT_TRUE(a.opened);
        // After No, the 4 s copy finishes, giving about 176,400 frames. After Yes, it is cut short
        // below 3 s.
        if (c.answers.first() == MsgResult::No)
            EXPECT_NEAR(a.length, 4 * 44100, 4096);
        else
            EXPECT_LT(a.length, 3 * 44100);
        EXPECT_EQ(QFileInfo::exists(out + "/a.mp3"), c.answers.first() == MsgResult::No);
        EXPECT_EQ(QFileInfo::exists(out + "/b_39.wma"), c.secondMade);
        EXPECT_EQ(QFileInfo::exists(out + "/b.mp3"), c.secondMade);
        EXPECT_TRUE(w->Image1->isVisible());
        EXPECT_FALSE(w->Image2->isVisible());
        // No dot-named file may remain after any of the stop flows.
        for (const QString& name : folderNames(out))
            EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
    }
}

TEST_F(ConversionBatchTest, StartRefusalsLeaveConpathAlone)
{
    const QString in = makeWav(HomeFile("In/song.wav"), 0.2);
    const QString missing = HomeFile("NoSuchFolder");
    struct Case {
        const char* name;
        bool checkRows;
        QString outText;
        const char* message;
    };
    const Case cases[] = {
        {"nothing checked", false, HomeFile("In"), "No file selected!"},
        {"the prompt", true, "Enter Output Directory", "Invalid output directory!"},
        {"a missing folder", true, missing, "Invalid output directory!"},
        {"an empty text", true, "", "Invalid output directory!"},
        {"a file, not a folder", true, in, "Invalid output directory!"},
    };
    // Conpath.dat gets a known content first. Every refusal must leave it byte for byte as it was,
    // which shows the folders are saved only once a batch really starts.
    ASSERT_TRUE(WriteWholeFile(HomeFile("Conpath.dat"), QByteArray("\x02\x00In\x03\x00Out\x00\x00", 11)));
    const QByteArray before = ReadWholeFile(HomeFile("Conpath.dat"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int shown = int(ui.messages().size());
        auto w = open();
        w->ListViewInput_OLEDragDrop({in});
        // Only the cases with checkRows call ImageAllClear_Click(0). The one case that skips it
        // expects "No file selected!" instead of the folder message.
        if (c.checkRows)
            w->ImageAllClear_Click(0);
        w->TextOutPath->setText(c.outText);
        Click(w->Image1);
        // A null Batch() means the click was refused and no job was made.
        EXPECT_EQ(w->Batch(), nullptr);
        ASSERT_EQ(messageTexts(ui, shown), QStringList({c.message}));
        EXPECT_EQ(ui.messages().last().icon, MsgIcon::Exclamation);
        EXPECT_TRUE(w->Image1->isVisible());
        EXPECT_EQ(ReadWholeFile(HomeFile("Conpath.dat")), before);
    }
    // Refusing the missing folder must not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(ConversionBatchTest, TheProbeNeverTouchesAFileOfItsName)
{
    const QString in = makeWav(HomeFile("In/song.wav"), 0.2);
    const QString out = HomeFile("Out");
    // A user file is planted in the output folder. The batch must neither change it nor remove it,
    // and only the WMA output may be added next to it.
    ASSERT_TRUE(WriteWholeFile(out + "/demo1234567.dat", "the user's own"));

    auto w = openWith({in}, out);
    ASSERT_TRUE(runBatch(*w));
    EXPECT_EQ(ReadWholeFile(out + "/demo1234567.dat"), "the user's own");
    EXPECT_EQ(folderNames(out), QStringList({"demo1234567.dat", "song_39.wma"}));

}

TEST_F(ConversionBatchTest, AFolderWhereNothingCanBeCreatedIsRefused)
{
    // For root the folder is still writable, so the refusal cannot happen and the test is skipped.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root creates files in a read-only folder: the refusal needs a read-only mount";
    const QString in = makeWav(HomeFile("In/song.wav"), 0.2);
    const QString out = HomeFile("Out");
    ASSERT_TRUE(WriteWholeFile(out + "/demo1234567.dat", "the user's own"));
    auto w = openWith({in}, out);
    // The folder is made read-only after the window opens, so only the Start click sees it that
    // way.
    QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const int shown = int(ui.messages().size());
    Click(w->Image1);
    // Write permission comes back right after the click, before any check, so the folder is
    // writable again whatever the checks find.
    QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(messageTexts(ui, shown), QStringList({"Invalid output directory!"}));
    EXPECT_EQ(ReadWholeFile(out + "/demo1234567.dat"), "the user's own");
}

TEST_F(ConversionBatchTest, BadInputsGetRowsAndTheBatchGoesOn)
{
    const QString good = makeWav(HomeFile("In/good.wav"), 0.5);
    const QString gone = makeWav(HomeFile("In/gone.wav"), 0.5);
    const QString bad = HomeFile("In/bad.mp3");
    ASSERT_TRUE(WriteWholeFile(bad, "this is only text, no audio at all"));
    const QString out = HomeFile("Out");
    QDir().mkpath(out);
    auto w = openWith({gone, bad, good}, out);
    chooseOnly(*w, {OutWMA, OutMP3});
    // gone.wav is removed only after it has been listed, so the batch meets a listed input that is
    // missing. That input gets a Critical message and no rows.
    QFile::remove(gone);

    ASSERT_TRUE(runBatch(*w));

    EXPECT_EQ(messageTexts(ui), QStringList({"Invalid input file name: " + gone,
                                             "Done!\n2 outputs failed: see the list"}));
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Critical);
    const QStringList rows = batchRows(eventTexts(*w));
    // The 9 rows break down as 5 for bad.mp3, covering the WMA Start and Error plus the MP3 Start,
    // Error and Stop, and 4 for good.wav.
    ASSERT_EQ(rows.size(), 9);
    // The WMA probe fails: no copy, no stop row. The MP3 step tries and fails.
    EXPECT_EQ(rows[0], "Start ConvertToWMA");
    EXPECT_TRUE(rows[1].startsWith("Error ConvertToWMA: ")) << rows[1].toStdString();
    EXPECT_EQ(rows[2], "Start ConvertToMP3");
    EXPECT_TRUE(rows[3].startsWith("Error ConvertToMP3: ")) << rows[3].toStdString();
    EXPECT_EQ(rows[4], "Stop ConvertToMP3");
    EXPECT_EQ(rows.mid(5),
              QStringList({"Start ConvertToWMA", "Stop ConvertToWMA", "Start ConvertToMP3", "Stop ConvertToMP3"}));
    EXPECT_EQ(folderNames(out), QStringList({"good.mp3", "good_39.wma"}));
    EXPECT_EQ(eventIcons(*w).count(3), 2);
    // Every row counts as done; every step of a row that ran is counted.
    EXPECT_EQ(w->Label10[1]->text(), "4 Files Created/3 Files Converted(Total 3)");
}

TEST_F(ConversionBatchTest, AFullDiskLeavesNoPartialOutputAndKeepsTheOldOne)
{
    const QString in = makeWav(HomeFile("In/song.wav"), 5.0);
    const QString out = HomeFile("Out");
    ASSERT_TRUE(WriteWholeFile(out + "/song_39.wma", "the older output"));
    auto w = openWith({in}, out);
    chooseOnly(*w, {OutWMA, OutADPCM});
    {
        // The size limit covers only the run. It is lifted when the block ends, before the checks
        // read the folder.
        FileSizeLimit disk(24 * 1024);
        ASSERT_TRUE(runBatch(*w));
    }
    EXPECT_EQ(ReadWholeFile(out + "/song_39.wma"), "the older output");
    EXPECT_EQ(folderNames(out), QStringList({"song_39.wma"})) << QFileInfo(out + "/song_ADPCM.wav").size();
    const QStringList rows = batchRows(eventTexts(*w));
    // Each of the two outputs is expected to give Start, Error and Stop, which puts the errors at
    // rows 1 and 4.
    ASSERT_EQ(rows.size(), 6) << rows.join("|").toStdString();
    EXPECT_TRUE(rows[1].startsWith("Error ConvertToWMA: ")) << rows[1].toStdString();
    EXPECT_TRUE(rows[4].startsWith("Error ConvertToADPCM: ")) << rows[4].toStdString();
    EXPECT_EQ(messageTexts(ui).last(), "Done!\n2 outputs failed: see the list");
}

TEST_F(ConversionBatchTest, ABatchFirstRemovesTheCopiesKilledBatchesLeftInItsFolder)
{
    const QString in = makeWav(HomeFile("In/song.wav"), 1.0);
    const QString out = HomeFile("Out");
    // The planted copies sit in the output folder before the window opens. Afterwards, only the
    // files counted as theirs may remain, and the new ADPCM output must open.
    const Leftovers planted = PlantLeftovers(out, "song_ADPCM.wav");
    auto w = openWith({in}, out);
    chooseOnly(*w, {OutADPCM});
    ASSERT_TRUE(runBatch(*w));
    EXPECT_EQ(planted.remaining(out), planted.theirs);
    EXPECT_TRUE(readBack(out + "/song_ADPCM.wav").opened);
}

TEST_F(ConversionBatchTest, AnMp3StoppedWhileItReplacesItselfStaysAsItWas)
{
    const QString folder = HomeFile("Music");
    const QString mp3 = folder + "/song.mp3";
    {
        AudioFile2 writer;
        writer.SetFormatMP3(44100, 128, 2);
        QDir().mkpath(folder);
        ASSERT_GE(writer.CreateFile(mp3), 0);
        // Four one-second blocks are written, each starting at s × 44,100 frames, which makes a 4
        // s stereo MP3.
        for (int s = 0; s < 4; ++s)
            writer.WriteArray(MakeTone(440, -6, 44100, 44100, 2, int64_t(s) * 44100));
        writer.CloseFile();
    }
    const QByteArray before = ReadWholeFile(mp3);
    ASSERT_FALSE(before.isEmpty());
    // The input's own folder is the output folder, so the MP3 output has the same path as its
    // input.
    auto w = openWith({mp3}, folder);
    chooseOnly(*w, {OutMP3});
    // The single queued Yes answers the skip question raised by the Stop click.
    ui.queueButton(MsgResult::Yes);
    Click(w->Image1);
    stopAfterFirstBlock(*w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Batch()->isFinished(); }, 60000));

    EXPECT_EQ(messageTexts(ui), QStringList({"Do you want to skip current file?", "Done!"}));
    // After the stop, the input must be byte for byte what it was and be the folder's only file.
    EXPECT_EQ(ReadWholeFile(mp3), before);
    EXPECT_EQ(folderNames(folder), QStringList({"song.mp3"}));
}
