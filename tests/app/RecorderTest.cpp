// The Record and Stop actions of the main window on the null device, whose
// input is a WAV file: what reaches the file, and what a cancelled or failed
// start leaves behind.

#include "app/frmMain.h"
#include "common/widgets/FileDialog.h"
#include "common/records/UpdateSettings.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/AudioDisplay2.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/devices/NullAudioClock.h"
#include "platform/files/KilledRecordings.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/TerminationSignals.h"
#include "player/RecordFileTypes.h"
#include "player/frmRecord.h"

#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"
#include "support/SignalledChild.h"
#include "support/StartupFiles.h"
#include "support/Leftovers.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "support/ToneSignals.h"
#include "support/WindowAudit.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>


#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

// The null device's input runs at this rate; the block sizes and frame counts below are worked
// from it.
constexpr int InputRate = 44100;
// 176400 frames is four seconds of input. That is longer than the 3000 ms and 3333 ms the tests
// record, so the input never runs out during a take.
constexpr int64_t InputFrames = InputRate * 4;

// Advances the manual null clock 5 ms at a time and handles events after each step, so the
// recorder's timers see the time pass. A count that is not a multiple of 5 rounds up: 7 ms runs
// steps at t = 0 and 5, so 10 ms pass.
void runVirtualTime(int milliseconds)
{
    for (int t = 0; t < milliseconds; t += 5) {
        NullAudioClock::Advance(5);
        QCoreApplication::processEvents();
    }
}

// Answers the set-up dialog once it shows, after look has seen it.
void answerSetup(bool ok, std::function<void(frmRecord&)> look = {})
{
    // The timer is armed before the click that opens the dialog, so it fires from the dialog's
    // modal loop. It polls every 10 ms until the set-up dialog is the active modal widget.
    QTimer::singleShot(10, [ok, look] {
        auto* setup = qobject_cast<frmRecord*>(QApplication::activeModalWidget());
        if (!setup) {
            // The dialog is not showing yet, so a fresh timer tries again 10 ms later.
            answerSetup(ok, look);
            return;
        }
        // look runs before the answer, while the dialog is still open, so it can read or drive the
        // dialog's controls.
        if (look)
            look(*setup);
        (ok ? setup->OKButton : setup->CancelButton)->click();
    });
}

// Holds interleaved 16-bit samples together with the rate and channel count the file reports.
struct ReadBack {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
    // Frames are the samples divided by the channels: 264600 stereo samples give 132300 frames. A
    // file that never opened has 0 channels and yields 0 instead of dividing by zero.
    int64_t frames() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// On an open failure, rate and channels stay 0 and no samples are read, so the callers'
// expectations fail instead of reading garbage.
ReadBack readWithAudioFile(const QString& path)
{
    ReadBack back;
    AudioFile2 file;
    if (file.OpenFile(path) < 0)
        return back;
    back.rate = file.PCMSampleRate();
    back.channels = file.PCMChannels();
    // Reads 8192 at a time until an empty block marks the end of the file.
    for (AudioBlock block = file.ReadArray(8192); !block.empty(); block = file.ReadArray(8192))
        back.samples.insert(back.samples.end(), block.samples.begin(), block.samples.end());
    return back;
}

class RecorderTest : public ::testing::Test {
protected:
    // The clock is made manual, so the null device moves only when runVirtualTime advances it. The
    // input WAV is written as a four-second stereo counter and named in TUNEMILL_AUDIO_INPUT for
    // the null device to read. input_ keeps the same samples, so a recording can be compared with
    // the start of the input.
    void SetUp() override
    {
        SkipFirstRunLiveUpdate();
        NullAudioClock::SetManual(true);
        input_ = MakeCounter(0, InputFrames, InputRate, 2);
        const QString path = HomeFile("input.wav");
        ASSERT_TRUE(WriteWav(path, input_));
        qputenv("TUNEMILL_AUDIO_INPUT", path.toUtf8());
    }
    // Gives the clock back its own timing so later tests are not left waiting on a manual clock.
    void TearDown() override { NullAudioClock::SetManual(false); }

    // Chooses name under filter (1..5) and OK in the set-up dialog; false
    // when the set-up dialog did not show.
    bool startRecording(frmMain& form, const QString& name, int filter)
    {
        // The next file dialog is answered with this folder, name and filter index.
        ui_.queueFiles(HomeFile(""), {name}, filter);
        bool shown = false;
        // shown is set only by look, so false means the set-up dialog never became active.
        answerSetup(true, [&shown](frmRecord&) { shown = true; });
        // Button 4 starts a recording; it returns after the set-up dialog has been answered.
        form.ImagePlayButton_Click(4);
        return shown;
    }

    ScriptedUi ui_;
    AudioBlock input_;
};

}

TEST_F(RecorderTest, ThreeSecondsIntoEachTypeReadBackWithTheRecordingsParameters)
{
    struct Case {
        int filter;
        const char* name;
        int rate;
        int channels;
        // Only WAV and raw carry the samples unchanged; MP3, VOX and G726 change them or their
        // rate.
        bool exactSamples;  // PCM keeps the input's samples
    };
    const Case cases[] = {
        {1, "take.wav", 44100, 2, true},
        {2, "take", 44100, 2, false},  // no extension: MP3 by its filter alone
        {3, "take.vox", 8000, 1, false},  // the one rate a .vox is read at
        {4, "take.raw", 44100, 2, true},
        {5, "take.g726", 8000, 1, false},
    };
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startRecording(form, c.name, c.filter));
        // flgRecord is -1 while recording and 0 when stopped.
        ASSERT_EQ(form.flgRecord, -1);
        EXPECT_EQ(form.FileType, c.filter);
        // While recording, of buttons 1 to 4 only Stop (3) may be enabled.
        EXPECT_FALSE(form.ImagePlayButton[4]->isEnabled());
        EXPECT_TRUE(form.ImagePlayButton[3]->isEnabled());
        EXPECT_FALSE(form.ImagePlayButton[2]->isEnabled());
        EXPECT_FALSE(form.ImagePlayButton[1]->isEnabled());
        // A block is half a second of frames: 22050 at 44100 Hz, 4000 at 8000 Hz.
        EXPECT_EQ(form.AudioRecord->BlockSize(), c.rate / 2);
        runVirtualTime(3000);
        form.ImagePlayButton_Click(3);
        EXPECT_EQ(form.flgRecord, 0);
        EXPECT_TRUE(form.ImagePlayButton[4]->isEnabled());

        const QString path = HomeFile(c.name);
        const ReadBack back = readWithAudioFile(path);
        EXPECT_EQ(back.rate, c.rate);
        EXPECT_EQ(back.channels, c.channels);
        // The tolerance is one block: at 44100 Hz, 132300 frames plus or minus 22050.
        EXPECT_NEAR(back.frames(), 3 * c.rate, c.rate / 2);
        if (c.exactSamples) {
            // The PCM types must hold exactly three seconds, and those frames must be the start of
            // the input.
            ASSERT_EQ(back.frames(), 3 * c.rate);
            EXPECT_TRUE(std::equal(back.samples.begin(), back.samples.end(), input_.samples.begin()));
        }
    }
}

TEST_F(RecorderTest, ARecordingFirstRemovesTheCopiesKilledRecordingsLeftInItsFolder)
{
    const QString folder = HomeFile("Takes");
    const Leftovers planted = PlantLeftovers(folder, "older.wav");
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    ASSERT_TRUE(startRecording(form, "Takes/take.wav", 1));
    // Checked straight after the start, before any block is written, so the clean-up must happen
    // when the recording starts.
    EXPECT_EQ(planted.remaining(folder), planted.theirs);
    runVirtualTime(500);
    form.ImagePlayButton_Click(3);
    EXPECT_TRUE(QFileInfo(folder + "/take.wav").isFile());
}

TEST_F(RecorderTest, StopMidBlockKeepsEveryBlockAndClearsTheDisplay)
{
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    ASSERT_TRUE(startRecording(form, "part.wav", 1));
    ASSERT_EQ(form.flgRecord, -1);
    // 1250 ms is two and a half blocks. The stop lands mid-block, yet all 55125 frames (InputRate
    // * 5 / 4) must reach the file.
    runVirtualTime(1250);
    EXPECT_GT(form.AudioDisplay1->Levels()[0], 0) << "the display shows the input while recording";
    form.ImagePlayButton_Click(3);
    EXPECT_EQ(form.AudioDisplay1->Levels()[0], 0);
    const ReadBack back = readWithAudioFile(HomeFile("part.wav"));
    ASSERT_EQ(back.frames(), InputRate * 5 / 4);
    EXPECT_TRUE(std::equal(back.samples.begin(), back.samples.end(), input_.samples.begin()));

    // A later play stop is the player's again.
    form.ImagePlayButton_Click(3);
    // The second Stop, with no recording running, must not touch the finished take.
    EXPECT_TRUE(QFile::exists(HomeFile("part.wav")));
}

TEST_F(RecorderTest, AVoxRecordingStoppedAtAnyMomentEndsSilentlyWithAWholeFile)
{
    // Moments in ms: on and beside block edges (a block is 500 ms), and
    // those whose count of frames is odd, which the VOX codec packs in pairs.
    const int moments[] = {5,    50,   125,  333,  499,  500,  501,  777,  1000, 1013,
                           1250, 1499, 1711, 2000, 2003, 2222, 2501, 2750, 2999, 3333};
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    for (const int ms : moments) {
        SCOPED_TRACE(ms);
        // Any message that shows during this moment's take fails the check below, which then
        // prints that message's text.
        const qsizetype shown = ui_.messages().size();
        const QString name = QStringLiteral("stop%1.vox").arg(ms);
        ASSERT_TRUE(startRecording(form, name, 3));
        ASSERT_EQ(form.flgRecord, -1);
        runVirtualTime(ms);
        form.ImagePlayButton_Click(3);
        EXPECT_EQ(form.flgRecord, 0);
        EXPECT_EQ(ui_.messages().size(), shown) << ui_.messages().value(shown).text.toStdString();
        const ReadBack back = readWithAudioFile(HomeFile(name));
        EXPECT_EQ(back.rate, 8000);
        // The virtual clock runs in steps of 5 ms. Four bits a sample: half
        // a byte per frame, an odd one rounded up.
        const int64_t recordedMs = (ms + 4) / 5 * 5;
        EXPECT_NEAR(back.frames(), recordedMs * 8000 / 1000, 1);
        // 2680 frames packed two to a byte give 1340 bytes; an odd count takes one more byte.
        EXPECT_EQ(QFileInfo(HomeFile(name)).size(), (back.frames() + 1) / 2);
    }
    // No hidden working copy of any stop*.vox take may be left in the folder.
    EXPECT_EQ(QDir(HomeFile("")).entryList({".stop*"}, QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(RecorderTest, TheFiltersSetTheTypeAndCancellingCreatesNoFile)
{
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    for (int filter = 1; filter <= 5; ++filter) {
        SCOPED_TRACE(filter);
        ui_.queueFiles(HomeFile(""), {QStringLiteral("cancelled")}, filter);
        QString shownFormat;
        answerSetup(false, [&](frmRecord& setup) { shownFormat = setup.Text4->text(); });
        // Called directly, bypassing the Record button, with the set-up dialog cancelled each
        // time.
        form.StartFileRecord();
        // The chosen filter sets FileType even though the set-up is cancelled.
        EXPECT_EQ(form.FileType, filter);
        EXPECT_EQ(form.flgRecord, 0);
        // The set-up dialog shows the format text that AudioFile reports for that type.
        EXPECT_EQ(shownFormat, form.AudioFile->FormatString());
        EXPECT_FALSE(shownFormat.isEmpty());
        EXPECT_FALSE(QFile::exists(HomeFile("cancelled")));
    }
    // The first request made by the loop stands for all of them.
    const FileDialogRequest& request = ui_.fileDialogs().at(0);
    EXPECT_EQ(request.title, QStringLiteral("Record"));
    EXPECT_TRUE(request.save);
    EXPECT_TRUE(request.flags & FileDialogFlags::OverwritePrompt);
    EXPECT_EQ(request.filter, RecordFileFilter());
    // The filter order matches the filter numbers used throughout: 1 WAV, 2 MP3, 3 VOX, 4 raw, 5
    // G726.
    EXPECT_EQ(RecordFileFilter(), QStringLiteral("Wav files (*.wav)|*.wav|MP3 files (*.mp3)|*.mp3|"
                                                 "Dialogic ADPCM files (*.vox)|*.vox|"
                                                 "Raw files (*.pcm;*.raw)|*.pcm;*.raw|G726 files (*.g726)|*.g726"));

    // A cancelled target dialog keeps the type and opens nothing.
    ui_.queueFileCancel();
    form.StartFileRecord();
    // The type stays 5, the last filter chosen in the loop.
    EXPECT_EQ(form.FileType, 5);
    EXPECT_EQ(form.flgRecord, 0);
}

TEST_F(RecorderTest, AFailingStartKeepsAnExistingFileAndTheTransport)
{
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    const QString existing = HomeFile("keep.wav");
    ASSERT_TRUE(WriteWholeFile(existing, "an earlier take"));
    // Saved so the test can show that a failed start leaves the Record button as it was.
    const bool recordEnabled = form.ImagePlayButton[4]->isEnabled();

    // The recorder cannot start: its input file is missing.
    qputenv("TUNEMILL_AUDIO_INPUT", HomeFile("missing.wav").toUtf8());
    ASSERT_TRUE(startRecording(form, "keep.wav", 1));
    EXPECT_EQ(form.flgRecord, 0);
    // The existing take keeps its bytes, so the target is not truncated before the recorder has
    // started.
    EXPECT_EQ(ReadWholeFile(existing), QByteArray("an earlier take"));
    EXPECT_EQ(form.ImagePlayButton[4]->isEnabled(), recordEnabled);

    // The file cannot be created: its folder does not exist.
    qputenv("TUNEMILL_AUDIO_INPUT", HomeFile("input.wav").toUtf8());
    // The set-up dialog still shows; creating the file fails only after OK.
    ASSERT_TRUE(startRecording(form, "no-such-folder/take.wav", 1));
    EXPECT_EQ(form.flgRecord, 0);
    EXPECT_FALSE(QFile::exists(HomeFile("no-such-folder/take.wav")));
}

TEST_F(RecorderTest, AFullDiskStopsTheRecordingKeepsWhatCameBeforeAndSaysWhy)
{
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    const QString path = HomeFile("full.wav");
    // The old full.wav counts from 1000, unlike input_, which counts from 0. The equality check
    // below can therefore tell the new take from the old one.
    ASSERT_TRUE(WriteWav(path, MakeCounter(1000, InputRate * 5, InputRate, 2)));
    ASSERT_TRUE(startRecording(form, "full.wav", 1));
    ASSERT_EQ(form.flgRecord, -1);
    // 262144 bytes at 4 bytes a stereo 16-bit frame is 65536 frames, about 1.49 s at 44100 Hz,
    // which gives the upper bound checked below.
    constexpr rlim_t room = 256 * 1024;  // about 1.5 s of the input
    {
        // The limit holds only inside this block, so the recording must stop while it is in force.
        FileSizeLimit limit(room);
        runVirtualTime(3000);
        EXPECT_EQ(form.flgRecord, 0) << "the recording stopped at the block the disk refused";
    }
    EXPECT_TRUE(form.ImagePlayButton[4]->isEnabled());
    // Exactly one message, explaining the stop.
    ASSERT_EQ(ui_.messages().size(), 1);
    const QString message = ui_.messages()[0].text;
    EXPECT_TRUE(message.startsWith("The recording stopped: ")) << message.toStdString();
    EXPECT_TRUE(message.contains("too large", Qt::CaseInsensitive)) << message.toStdString();

    // The new take replaced the old one: a valid file of what came before the failure.
    const ReadBack back = readWithAudioFile(path);
    EXPECT_EQ(back.rate, InputRate);
    // At least one second, that is two blocks of 22050 frames, was written before the limit was
    // hit.
    EXPECT_GE(back.frames(), InputRate);
    EXPECT_LE(back.frames(), int64_t(room / 4));
    EXPECT_TRUE(std::equal(back.samples.begin(), back.samples.end(), input_.samples.begin()));
    // No hidden working copy of full.wav may be left behind.
    EXPECT_EQ(QDir(HomeFile("")).entryList({".full.wav*"}, QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(RecorderTest, TheSetUpAndEachFormatDialogTakeTheMainWindowsDarkLook)
{
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    // The screenshots go to artefacts in the working folder.
    QDir().mkpath(QStringLiteral("artefacts"));
    const char* names[] = {"take.wav", "take.mp3", "take.vox", "take.raw", "take.g726"};
    for (int filter = 1; filter <= 5; ++filter) {
        SCOPED_TRACE(names[filter - 1]);
        ui_.queueFiles(HomeFile(""), {QString::fromLatin1(names[filter - 1])}, filter);
        bool formatShown = false;
        answerSetup(false, [&](frmRecord& setup) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup));
            // The first filter also takes a picture of the set-up dialog and of one line's
            // advanced dialog; every filter opens the format dialog.
            if (filter == 1) {
                EXPECT_TRUE(setup.grab().save(QStringLiteral("artefacts/record-setup-dark.png")));
                ExpectSoundDialog(setup, form);
                // A line's advanced dialog, over the set-up dialog.
                for (int line = 0; line < frmRecord::MixerColumns; ++line) {
                    QPushButton* advanced = setup.cmdAdvanced[static_cast<size_t>(line)];
                    if (!advanced->isVisibleTo(&setup))
                        continue;
                    QTimer::singleShot(0, [&] {
                        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                        ASSERT_TRUE(dialog && dialog != &setup);
                        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
                        EXPECT_TRUE(dialog->grab().save(QStringLiteral("artefacts/record-advanced.png")));
                        ExpectSoundDialog(*dialog, setup);
                        dialog->reject();
                    });
                    advanced->click();
                    break;
                }
            }
            // The format dialog behind "...", over the set-up dialog.
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_TRUE(dialog && dialog != &setup);
                formatShown = true;
                ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
                EXPECT_TRUE(dialog->grab().save(QStringLiteral("artefacts/record-format-%1.png").arg(filter)));
                ExpectSoundDialog(*dialog, setup);
                // Every picture button of the format dialog shows the hand cursor.
                EXPECT_EQ(WithoutHandCursor(PictureButtonsOf(*dialog)), QStringList());
                dialog->reject();
            });
            setup.cmdMP3->click();
        });
        form.ImagePlayButton_Click(4);
        EXPECT_TRUE(formatShown);
        // The set-up dialog was cancelled, so no recording runs.
        EXPECT_EQ(form.flgRecord, 0);
    }
}

namespace {

// Passes the folder to the child process; the child test skips when the variable is empty.
constexpr char kSignalledFolderVariable[] = "TUNEMILL_SIGNALLED_RECORDING_FOLDER";
// The child prints this line once a second of the take is on disk, and the parent sends its signal
// only after seeing it.
constexpr char kRecordingLine[] = "the recording is running";

// Hidden files of the folder; a running or killed recording's working copy is one of these.
QStringList HiddenEntries(const QString& folder)
{
    return QDir(folder).entryList({".*"}, QDir::Files | QDir::Hidden | QDir::System);
}

// Whether a copy in folder can be marked as a recording's.
bool FolderKeepsRecordingMarks(const QString& folder)
{
    // The probe is removed whether or not the mark took. The result is false when the file does
    // not open or MarkAsRecording fails on its handle.
    QFile probe(folder + "/.mark-probe");
    const bool marked = probe.open(QIODevice::WriteOnly) && MarkAsRecording(probe.handle());
    probe.remove();
    return marked;
}

// Runs RecordingThatASignalEnds in a process of its own, recording into
// folder, and sends it signalNumber once a second of it is on disk.
SignalledChild RecordAndSignal(const QString& folder, int signalNumber)
{
    return RunTestAndSignal("RecorderTest.RecordingThatASignalEnds", {QString(kSignalledFolderVariable) + '=' + folder},
                            kRecordingLine, signalNumber);
}

}

TEST_F(RecorderTest, AHangUpEndsARecordingAsStopDoesAndAKilledOnesTakeIsKeptByTheNextRecording)
{
    // A hang-up (the terminal closed, the ssh session dropped): a whole file.
    const QString hungUp = HomeFile("HungUp");
    ASSERT_TRUE(QDir().mkpath(hungUp));
    const SignalledChild hangUp = RecordAndSignal(hungUp, SIGHUP);
    ASSERT_TRUE(hangUp.reached && hangUp.ended) << hangUp.said.toStdString();
    EXPECT_EQ(hangUp.exitStatus, QProcess::NormalExit);
    // The child waited for more than a second on disk before the hang-up, so the whole file holds
    // at least 44100 frames.
    EXPECT_GE(readWithAudioFile(hungUp + "/take.wav").frames(), InputRate);
    // A hang-up ends the recording as Stop does, leaving no working copy.
    EXPECT_EQ(HiddenEntries(hungUp), QStringList{});

    // A kill leaves the recording's copy; the next recording into the folder
    // keeps it as a whole file under the take's name.
    const QString killed = HomeFile("Killed");
    ASSERT_TRUE(QDir().mkpath(killed));
    if (!FolderKeepsRecordingMarks(killed))
        GTEST_SKIP() << "the test folder's filesystem keeps no extended attributes: a killed take is not kept there";
    const SignalledChild kill = RecordAndSignal(killed, SIGKILL);
    ASSERT_TRUE(kill.reached && kill.ended) << kill.said.toStdString();
    EXPECT_EQ(kill.exitStatus, QProcess::CrashExit);
    // The kill leaves exactly one working copy, and no take.wav yet.
    ASSERT_EQ(HiddenEntries(killed).size(), 1);
    const qint64 copyBytes = QFileInfo(killed + '/' + HiddenEntries(killed).first()).size();
    ASSERT_FALSE(QFileInfo::exists(killed + "/take.wav"));
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    // A new recording into the same folder is what turns the killed copy into take.wav.
    ASSERT_TRUE(startRecording(form, "Killed/next.wav", 1));
    runVirtualTime(500);
    form.ImagePlayButton_Click(3);
    const ReadBack kept = readWithAudioFile(killed + "/take.wav");
    EXPECT_EQ(kept.rate, InputRate);
    EXPECT_GE(kept.frames(), InputRate);
    // The copy's bytes, minus 44 bytes of WAV header, at 4 bytes a frame, less one for a partly
    // written frame: 200044 bytes must keep at least 49999 frames.
    EXPECT_GE(kept.frames(), (copyBytes - 44) / 4 - 1);
    EXPECT_TRUE(std::equal(kept.samples.begin(), kept.samples.end(), input_.samples.begin()));
    EXPECT_TRUE(QFileInfo(killed + "/next.wav").isFile());
    EXPECT_EQ(HiddenEntries(killed), QStringList{});
}

// Run only by the test above, in a process of its own: a recording into the
// folder it names, until a signal ends it, on the null device's own clock.
TEST_F(RecorderTest, RecordingThatASignalEnds)
{
    // The folder comes only from the parent test; a normal run finds it empty and skips.
    const QString folder = qEnvironmentVariable(kSignalledFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "started by AHangUpEndsARecordingAsStopDoesAndAKilledOnesTakeIsKeptByTheNextRecording";
    // Nothing advances a manual clock in this process, so the null device runs on its own timing.
    NullAudioClock::SetManual(false);
    // A termination signal then ends the program's loop instead of the process dying at once.
    EndProgramOnTerminationSignals(*QCoreApplication::instance());
    {
        frmMain form;
        ASSERT_TRUE(form.Form_Load());
        ui_.queueFiles(folder + '/', {"take.wav"}, 1);
        answerSetup(true);
        form.ImagePlayButton_Click(4);
        ASSERT_EQ(form.flgRecord, -1);
        // Prints kRecordingLine once the working copy exceeds InputRate * 4 = 176400 bytes, just
        // over a second of stereo 16-bit audio.
        const LineWhenReached running(kRecordingLine, [&folder] {
            const QStringList copies = HiddenEntries(folder);
            return !copies.isEmpty() && QFileInfo(folder + '/' + copies.first()).size() > InputRate * 4;
        });
        // The program's loop, which the signal ends; the window then goes as
        // the program lets it go.
        QCoreApplication::exec();
    }
}
