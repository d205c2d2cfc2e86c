/*
 * Drives frmMain through start, playback, playlist edits, the instance lock, the start-up sweep of
 * leftovers and the background update check. ScriptedUi records the message boxes and answers them
 * from queued buttons. Form_Load can open modal windows, so timers armed beforehand close them and
 * note what they showed. waitFor spins the event loop until a condition holds, which lets
 * playback, the seek bar and network replies move on. The fixture resets the shared play-item
 * globals before each test.
 */
#include "app/frmMain.h"
#include "common/records/AppGlobals.h"
#include "common/records/ConPathRecord.h"
#include "common/records/CurPath.h"
#include "common/records/OptionsRecord.h"
#include "common/records/UpdateSettings.h"
#include "common/skin/MainSheet.h"
#include "platform/audio/AudioFile2.h"
#include "platform/net/InetUpdate.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/PlayItems.h"
#include "support/Leftovers.h"
#include "support/LoopbackHttpServer.h"
#include "support/NewEntryLocker.h"
#include "support/ScopedEnvironment.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "web/xDialog7.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>


#include <functional>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QString writeToneWav(const QString& name, double seconds)
{
    // The sample count assumes 8000 samples a second: 6 seconds makes 48000 samples, which the
    // playlist lists as 0:06.
    WriteMonoWav(HomeFile(name), std::vector<short>(static_cast<size_t>(seconds * 8000), 1000));
    return HomeFile(name);
}

// A condition that is already true returns at once. Otherwise it runs pending events for at most 5
// ms between checks, and it returns false once the deadline (60 seconds by default) has passed.
bool waitFor(const std::function<bool()>& condition, int ms = 60000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Arm it before a call that may open a modal window. Every 50 ms it closes the active modal window
// if there is one, and otherwise it re-arms itself, so it closes the first one that appears and
// then stops.
void closeModalSoon()
{
    QTimer::singleShot(50, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        else
            closeModalSoon();
    });
}

// Sets up the state the update tests start from: Shown 1, so no first-run dialog, and AutoCheck
// -1, under which Form_Load begins a background check.
void automaticCheckAtStart()
{
    UpdateSettings settings;
    settings.AutoCheck = -1;
    settings.Shown = 1;
    WriteUpdateSettings(settings);
}

// What the first modal window to open saw, closed as soon as it shows.
struct ModalSeen {
    bool liveUpdate = false;
    QString notes;
    bool mainWindowVisible = false;
};

// Polls like closeModalSoon, but before closing the window it notes whether the main window was
// visible and, for an xDialog7, the text of its notes. seen and form are captured by reference and
// must outlive the timer.
void closeModalSoon(ModalSeen& seen, const frmMain& form)
{
    QTimer::singleShot(50, [&seen, &form] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            closeModalSoon(seen, form);
            return;
        }
        seen.mainWindowVisible = form.isVisible();
        if (auto* dialog = qobject_cast<xDialog7*>(modal)) {
            seen.liveUpdate = true;
            seen.notes = dialog->TextInfo->toPlainText();
        }
        modal->close();
    });
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These play-item globals outlive each form, and zeroing them keeps one test's current,
        // last or clicked row from leaking into the next.
        CurPlayItem = LastPlayItem = ClickedPlayItem = 0;
    }
};

}

TEST_F(MainWindowTest, FirstStartShowsTheLiveUpdateOnceAndSavesAnEmptyPlaylist)
{
    ScriptedUi ui;
    {
        frmMain form;
        // Armed before Form_Load so that the first-run live update window it opens is closed
        // without a click.
        closeModalSoon();
        ASSERT_TRUE(form.Form_Load());
        EXPECT_TRUE(form.isVisible());
        // With an empty playlist, Play (button 2) is disabled while button 4 stays enabled.
        EXPECT_FALSE(form.ImagePlayButton[2]->isEnabled());
        EXPECT_TRUE(form.ImagePlayButton[4]->isEnabled());
        EXPECT_TRUE(form.Menus.mOptions[3]->isChecked());
        EXPECT_FALSE(form.PictureStep->isEnabled());
        EXPECT_EQ(form.PictureStepLine1->width(), 0) << "nothing has played yet";
        EXPECT_EQ(form.PictureStep->x(), form.PictureStepLine2->x());
        form.Form_Unload();
    }
    const QByteArray file = ReadWholeFile(UpdateSettingsPath());
    ASSERT_EQ(file.size(), 30003);
    EXPECT_EQ(ReadUpdateSettings().Shown, 1);
    // After the first start Shown is 1 and AutoCheck is 0, the state under which the second start
    // below shows nothing and checks nothing.
    EXPECT_EQ(ReadUpdateSettings().AutoCheck, 0);
    EXPECT_TRUE(QFile::exists(HomeFile("Default.kvp")));
    // A later start shows no dialog and leaves the record alone.
    frmMain again;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(again.Form_Load());
    // The second start must return within 5 seconds, so it waits on neither a dialog nor the
    // network, and it rewrites nothing in the settings file.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(ReadWholeFile(UpdateSettingsPath()), file);
}

TEST_F(MainWindowTest, AnotherUserLockingEveryNewFileInTheProgramFolderHoldsNoStartOrCloseUp)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the watcher as another user";
    SkipFirstRunLiveUpdate();
    // The program folder readable by others, as one that mkpath made.
    ASSERT_EQ(::chmod(QFile::encodeName(HomeFile("")).constData(), 0755), 0);
    // The watcher, running as uid 65534, locks each entry that appears in the program folder,
    // which was made readable by others so that it can see them.
    NewEntryLocker watcher(HomeFile(""), 65534);
    ASSERT_TRUE(watcher.watching());
    ScriptedUi ui;
    // Three full start-and-close rounds, each of which must come back and leave Default.kvp
    // written.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        frmMain form;
        ASSERT_TRUE(form.Form_Load());
        // The close saves the playlist and the options through copies the
        // watcher sees made; a wait for its lock would never end.
        form.Form_Unload();
        EXPECT_TRUE(QFile::exists(HomeFile("Default.kvp")));
    }
}

TEST_F(MainWindowTest, StartRemovesEarlierRunsSaveCopiesOnlyWhenNoOtherInstanceRuns)
{
    SkipFirstRunLiveUpdate();
    // A stray is a save file's name plus a dot and six characters. The others miss that shape:
    // Options.dat.bak and Options.dat.a1B2c have three- and five-character suffixes, Mine.kvp is
    // not a saved file's name, and the .wav one has a further extension.
    const QStringList strays = {"Options.dat.a1B2c3", "associateupdate.src.ZZZZZZ", "Default.kvp.x0x0x0"};
    const QStringList others = {"Options.dat.bak", "Options.dat.a1B2c", "Mine.kvp.a1B2c3", "Options.dat.a1B2c3.wav"};
    for (const QString& name : strays + others)
        ASSERT_TRUE(WriteWholeFile(HomeFile(name), "x"));
    ScriptedUi ui;
    frmMain first;
    {
        // A second instance is refused and touches none of them.
        SingleInstanceLock other(InstanceLockPath());
        // With the instance lock already held, the second start is refused and must sweep nothing.
        ASSERT_TRUE(other.tryLock());
        frmMain second;
        EXPECT_FALSE(second.Form_Load());
        for (const QString& name : strays)
            EXPECT_TRUE(QFile::exists(HomeFile(name))) << name.toStdString();
    }
    // The lock is released at the end of the scope above, so this start takes it and sweeps.
    ASSERT_TRUE(first.Form_Load());
    for (const QString& name : strays)
        EXPECT_FALSE(QFile::exists(HomeFile(name))) << name.toStdString();
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(HomeFile(name))) << name.toStdString();
}

TEST_F(MainWindowTest, StartRemovesTheTemporariesOfKilledJobsAndNoOtherFiles)
{
    SkipFirstRunLiveUpdate();
    // The album file's copies in the program folder, the burner's analyses in
    // the private work folder, the staging folders in a recorder's folder,
    // the output copies in the converter's and the ripper's folders. The
    // shared temporary folder, which other users write, is left alone.
    const QString cache = HomeFile("cache");
    // This is the burner's private work folder, tunemill under XDG_CACHE_HOME, which points at
    // this cache folder during the start.
    const QString work = cache + "/tunemill";
    const QString temp = HomeFile("tmp");
    const QString recorder = HomeFile("Recorder");
    const QString converted = HomeFile("Converted");
    const QString ripped = HomeFile("Ripped");
    // The converter's and the ripper's folders come from the ConPath record, so they are written
    // before the start reads them.
    ASSERT_TRUE(UpdateConPathFile([&](ConPathRecord& r) {
        r.OutputPath = converted + "/";
        r.RipPath = ripped;
    }));
    const Leftovers album = PlantLeftovers(AppPath(), "cdgrabber.ini");
    const Leftovers analyses = PlantLeftovers(work, "layout.bin", SweepPlace::HoldsOurFolders);
    // The shared folder gets the same plant as the work folder, but here the files planted as ours
    // must survive as well.
    const Leftovers shared = PlantLeftovers(temp, "layout.bin", SweepPlace::HoldsOurFolders);
    const Leftovers staged = PlantLeftovers(recorder, "disc", SweepPlace::HoldsOurFolders);
    const Leftovers outputs = PlantLeftovers(converted, "song_ADPCM.wav");
    const Leftovers rips = PlantLeftovers(ripped, "Session1_Track1.wav");
    ScriptedUi ui;
    frmMain w;
    bool loaded = false;
    {
        // The folders count only for the start; the rest of the test sees
        // the environment it began with.
        ScopedEnvironment environment;
        environment.set("TMPDIR", temp.toLocal8Bit());
        environment.set("XDG_CACHE_HOME", cache.toLocal8Bit());
        environment.set("TUNEMILL_BURN_DIR", recorder.toLocal8Bit());
        loaded = w.Form_Load();
        // The sweep is waited for inside the scope, while the variables still name the planted
        // folders.
        w.WaitForLeftoverSweep();
    }
    ASSERT_TRUE(loaded);
    // In each swept place, only the files planted as someone else's remain.
    EXPECT_EQ(album.remaining(AppPath()), album.theirs);
    EXPECT_EQ(analyses.remaining(work), analyses.theirs);
    EXPECT_EQ(shared.remaining(temp), shared.ours + shared.theirs);
    EXPECT_EQ(staged.remaining(recorder), staged.theirs);
    EXPECT_EQ(outputs.remaining(converted), outputs.theirs);
    EXPECT_EQ(rips.remaining(ripped), rips.theirs);
}

TEST_F(MainWindowTest, TwoStartsOnOneProgramFolderNeverBothOpenWhateverTheirRuntimeFolders)
{
    SkipFirstRunLiveUpdate();
    ScriptedUi ui;
    frmMain first;
    {
        ScopedEnvironment environment;
        environment.set("XDG_RUNTIME_DIR", HomeFile("run1").toLocal8Bit());
        // The first start takes the lock while XDG_RUNTIME_DIR names run1.
        ASSERT_TRUE(first.Form_Load());
    }
    // Tries a different runtime folder and an empty one, and the second start is refused under
    // both.
    for (const QByteArray& runtime : {HomeFile("run2").toLocal8Bit(), QByteArray()}) {
        ScopedEnvironment environment;
        environment.set("XDG_RUNTIME_DIR", runtime);
        frmMain second;
        EXPECT_FALSE(second.Form_Load()) << runtime.constData();
    }
    // One refusal message for each of the two second starts.
    EXPECT_EQ(ui.messages().size(), 2);
    // The lock lies in the program folder, whose data it guards.
    EXPECT_TRUE(QFileInfo(InstanceLockPath()).isFile());
    EXPECT_EQ(QFileInfo(InstanceLockPath()).absolutePath(), AppPath());
}

TEST_F(MainWindowTest, SecondInstanceIsRefusedBeforeAnythingIsSaved)
{
    SkipFirstRunLiveUpdate();
    ScriptedUi ui;
    frmMain first;
    ASSERT_TRUE(first.Form_Load());
    // Overwritten after the first start, so any save by the refused second start would show.
    WriteWholeFile(HomeFile("Default.kvp"), "kept");
    {
        frmMain second;
        EXPECT_FALSE(second.Form_Load());
    }
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().at(0).text, "This programme is running!");
    EXPECT_EQ(ui.messages().at(0).icon, MsgIcon::Information);
    // The refused start left the playlist file untouched, so it saved nothing, not even when it
    // was destroyed.
    EXPECT_EQ(ReadWholeFile(HomeFile("Default.kvp")), QByteArray("kept"));
}

TEST_F(MainWindowTest, NoAudioDeviceAsksAndNoEndsTheStart)
{
    SkipFirstRunLiveUpdate();
    // Stays set for the whole test. Each pass builds a fresh ScriptedUi with one queued answer to
    // the no-device question.
    qputenv("TUNEMILL_AUDIO", "none");
    const char* question = "There is no Audio Device installed on this machine, continue anyway? ";
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        ScriptedUi ui;
        ui.queueButton(answer);
        frmMain form;
        EXPECT_EQ(form.Form_Load(), answer == MsgResult::Yes);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages().at(0).text, question);
        EXPECT_EQ(ui.messages().at(0).icon, MsgIcon::Exclamation);
        EXPECT_EQ(ui.messages().at(0).buttons, MsgButtons::YesNo);
        // Answering No ends the start before the playlist is saved, so Default.kvp is never
        // written.
        if (answer == MsgResult::No)
            EXPECT_FALSE(QFile::exists(HomeFile("Default.kvp")));
    }
}

TEST_F(MainWindowTest, PlayPauseSeekAndStopThroughTheTransport)
{
    SkipFirstRunLiveUpdate();
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    const QString a = writeToneWav("a.wav", 6);
    writeToneWav("b.wav", 6);
    form.AddFiletoList(HomeFile(""), "a.wav");
    form.AddFiletoList(HomeFile(""), "b.wav");
    ASSERT_EQ(form.ListViewPlaylist->RowCount(), 2);
    // Row text is the index, a dot and the file name without its extension. The cells hold the
    // length (48000 samples at 8000 a second, shown as 0:06) and the extension.
    EXPECT_EQ(form.ListViewPlaylist->Text(1), "1.a");
    EXPECT_EQ(form.ListViewPlaylist->Cell(1, 1), "0:06");
    EXPECT_EQ(form.ListViewPlaylist->Cell(1, 2), "wav");

    // Play is clicked with no current row, so the first row starts and becomes the last-played,
    // bold row.
    form.ImagePlayButton_Click(2);
    ASSERT_TRUE(form.Playing());
    EXPECT_EQ(form.LastStartedPath(), a);
    EXPECT_EQ(LastPlayItem, 1);
    EXPECT_TRUE(form.ListViewPlaylist->IsBold(1));
    EXPECT_FALSE(form.ImagePlayButton[2]->isEnabled());
    EXPECT_TRUE(form.ImagePlayButton[5]->isEnabled());
    EXPECT_TRUE(form.PictureStep->isEnabled());
    EXPECT_EQ(form.LabelName->text(), " - a.wav");
    // Play keeps its pressed look while playing, also when the pointer leaves it.
    const SkinPoint pressed = MainSheet::PlayButtonPressed[2];
    // The expected look is Play's pressed picture, cut out of the skin sheet at its
    // PlayButtonPressed offset and at the button's size.
    const QImage pressedLook = form.PictureClip1.picture()
                                   .copy(pressed.x, pressed.y, form.ImagePlayButton[2]->width(),
                                         form.ImagePlayButton[2]->height())
                                   .toImage();
    EXPECT_EQ(form.ImagePlayButton[2]->picture().toImage(), pressedLook);
    form.PlayButtonHover->enter(2);  // as after a hover over Play
    // Restores the button the hover left. With a track playing, Play must keep the pressed
    // picture.
    form.ReturnButton(false);
    EXPECT_EQ(form.ImagePlayButton[2]->picture().toImage(), pressedLook);

    // Pause: the menu reads Continue, Play resumes.
    // The played line starts at the track's full width until the first tick.
    ASSERT_TRUE(waitFor([&] { return form.seekBar().playedWidth > 10 && form.seekBar().playedWidth < 150; }));
    form.Menus.mnuPause->trigger();
    EXPECT_TRUE(form.Paused());
    EXPECT_EQ(form.Menus.mnuPause->text(), "Continue");
    EXPECT_TRUE(form.ImagePlayButton[2]->isEnabled());
    // This is the played width at the pause; after resuming, the read-out must grow past it by
    // more than 2.
    const double pausedAt = form.seekBar().playedWidth;
    form.ImagePlayButton_Click(2);
    EXPECT_FALSE(form.Paused());
    EXPECT_EQ(form.Menus.mnuPause->text(), "Pause");
    // The read-out goes on from the pause, not from the start.
    ASSERT_TRUE(waitFor([&] { return form.seekBar().playedWidth > pausedAt + 2; }));

    // Drop the knob at the left end: the play position starts again from 0.
    form.PictureStep_MouseDown(Qt::LeftButton);
    // Fifty moves of -40 drag the knob 2000 pixels left, well past the line's start, so the
    // release lands at the left end.
    for (int i = 0; i < 50; ++i)
        form.PictureStep_MouseMove(Qt::LeftButton, -40);
    form.PictureStep_MouseUp(Qt::LeftButton);
    EXPECT_EQ(form.seekBar().playedWidth, 0);

    // Stop: the stopped buttons, no bold row, the knob sliding home.
    form.Menus.mnuStop->trigger();
    EXPECT_FALSE(form.Playing());
    EXPECT_FALSE(form.ListViewPlaylist->IsBold(1));
    EXPECT_TRUE(form.ImagePlayButton[2]->isEnabled());
    EXPECT_FALSE(form.ImagePlayButton[1]->isEnabled());
    EXPECT_FALSE(form.PictureStep->isEnabled());
    EXPECT_TRUE(form.ImagePlayButton[4]->isEnabled());
    EXPECT_FALSE(form.ImagePlayButton[2]->hasPicture());
    // The knob slides home over time, so the test waits for the slide to end before checking its
    // position.
    ASSERT_TRUE(waitFor([&] { return !form.KnobSliding(); }));
    EXPECT_EQ(form.PictureStep->x(), form.PictureStepLine1->x());
}

TEST_F(MainWindowTest, EndOfFileFollowsThePlayMode)
{
    SkipFirstRunLiveUpdate();
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    writeToneWav("a.wav", 0.3);
    writeToneWav("b.wav", 0.3);
    form.AddFiletoList(HomeFile(""), "a.wav");
    form.AddFiletoList(HomeFile(""), "b.wav");
    struct Case { int16_t mode; int16_t start; int16_t next; };
    // Mode 0 from row 2, the last, wraps to row 1; mode 2 repeats row 1; mode 0 from row 1 goes on
    // to row 2.
    for (const Case& c : {Case{0, 2, 1}, Case{2, 1, 1}, Case{0, 1, 2}}) {
        SCOPED_TRACE(c.mode);
        form.ImageRepeatModeBut_Click(c.mode);
        form.Menus.mnuStop->trigger();
        CurPlayItem = c.start;
        // Cleared so the check below shows that StartFilePlay itself set the last-played row.
        LastPlayItem = 0;
        form.StartFilePlay();
        ASSERT_EQ(LastPlayItem, c.start);
        // The end of the file starts the next row (Continuous wraps round)
        // or, in Repeat, the same row again.
        ASSERT_TRUE(waitFor([&] { return !form.Playing() || form.seekBar().playedWidth > 100; }));
        ASSERT_TRUE(waitFor([&] { return form.Playing() && form.seekBar().playedWidth < 50 && LastPlayItem == c.next; }));
        EXPECT_TRUE(form.ListViewPlaylist->IsBold(c.next));
    }
}

TEST_F(MainWindowTest, MissingFileAsksAndYesRemovesTheRowWithoutRenumbering)
{
    SkipFirstRunLiveUpdate();
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
        writeToneWav(name, 1);
        form.AddFiletoList(HomeFile(""), name);
    }
    // Row 3 now points at a deleted file. With Yes queued, trying to play it removes the row and
    // leaves CurPlayItem on row 2.
    QFile::remove(HomeFile("c.wav"));
    ui.queueButton(MsgResult::Yes);
    CurPlayItem = 3;
    form.StartFilePlay();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().at(0).text,
              "The selected file no longer exists. Would you like to delete it from your playlist?");
    EXPECT_FALSE(form.Playing());
    EXPECT_EQ(form.ListViewPlaylist->RowCount(), 2);
    EXPECT_EQ(CurPlayItem, 2);
    QFile::remove(HomeFile("a.wav"));
    ui.queueButton(MsgResult::Yes);
    CurPlayItem = 1;
    form.StartFilePlay();
    // Row a is gone in turn, and the remaining row keeps the number 2 it was given.
    EXPECT_EQ(form.ListViewPlaylist->Text(1), "2.b");
}

TEST_F(MainWindowTest, ProbeRefusesATextFileNamedMp3)
{
    SkipFirstRunLiveUpdate();
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    WriteWholeFile(HomeFile("fake.mp3"), "this is not audio");
    form.AddFiletoList(HomeFile(""), "fake.mp3");
    // A missing file adds no row and, unlike the text file, raises no message, so there is one
    // message in all.
    form.AddFiletoList(HomeFile(""), "missing.mp3");
    EXPECT_EQ(form.ListViewPlaylist->RowCount(), 0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().at(0).text, "Invalid audio file!");
    EXPECT_EQ(ui.messages().at(0).icon, MsgIcon::Exclamation);
}

TEST_F(MainWindowTest, DefaultPlaylistSurvivesARestartInIndexOrder)
{
    SkipFirstRunLiveUpdate();
    ScriptedUi ui;
    {
        frmMain form;
        ASSERT_TRUE(form.Form_Load());
        for (const char* name : {"b.wav", "a.wav"}) {
            writeToneWav(name, 1);
            form.AddFiletoList(HomeFile(""), name);
        }
        // The rows are shown under sort key 5, yet the restart must still load them in index
        // order, b then a.
        form.ListViewPlaylist->SetSortKey(5);  // any other order
        form.Form_Unload();
    }
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    ASSERT_EQ(form.ListViewPlaylist->RowCount(), 2);
    EXPECT_EQ(form.ListViewPlaylist->Text(1), "1.b");
    EXPECT_EQ(form.ListViewPlaylist->Text(2), "2.a");
    EXPECT_TRUE(form.ImagePlayButton[2]->isEnabled());
}

TEST_F(MainWindowTest, AutomaticCheckWithoutANewerVersionShowsNothingAndKeepsTheRecord)
{
    LoopbackHttpServer server;
    // The case named same version serves this body; the other case points at an address nothing
    // answers.
    server.serve("/tunemill.txt", QByteArray("@53041015#notes/X"));
    const struct {
        const char* name;
        QString url;
    } cases[] = {{"same version", server.url()}, {"server unreachable", LoopbackHttpServer::deadUrl()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("TUNEMILL_UPDATE_URL", c.url.toUtf8());
        automaticCheckAtStart();
        const QByteArray record = ReadWholeFile(UpdateSettingsPath());
        ScriptedUi ui;
        {
            frmMain form;
            ASSERT_TRUE(form.Form_Load());
            // The check runs after Form_Load returns, and waiting for it to end lets any message
            // or dialog appear before the checks.
            ASSERT_TRUE(waitFor([&] { return !form.UpdateCheckPending(); }));
            EXPECT_TRUE(ui.messages().isEmpty());
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_FALSE(StartupUpdate);
        }
        // The settings file is byte for byte the same after the form closes.
        EXPECT_EQ(ReadWholeFile(UpdateSettingsPath()), record);
    }
    // There is one request across both cases, since the dead address never reaches this server.
    EXPECT_EQ(server.requests(), QStringList({"/tunemill.txt"}));
    qunsetenv("TUNEMILL_UPDATE_URL");
}

TEST_F(MainWindowTest, AutomaticCheckFindingANewerVersionTellsThenShowsTheNotesOverTheShownWindow)
{
    LoopbackHttpServer server;
    server.serve("/tunemill.txt", QByteArray("@53041016#First sentence./-*Second sentence./X"));
    qputenv("TUNEMILL_UPDATE_URL", server.url().toUtf8());
    automaticCheckAtStart();
    ScriptedUi ui;
    frmMain form;
    ModalSeen seen;
    // Armed before Form_Load, it keeps polling until the notes window opens, which happens after
    // the check, when the main window already shows.
    closeModalSoon(seen, form);
    ASSERT_TRUE(form.Form_Load());
    EXPECT_TRUE(form.isVisible());
    // Form_Load returned without any message, because the newer version is reported only once the
    // background check ends.
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_TRUE(waitFor([&] { return !form.UpdateCheckPending(); }));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text,
              "New Version V5.3 ( Build 41016 ) Found!\n\nPlease read New Release for more details.");
    EXPECT_TRUE(seen.liveUpdate);
    EXPECT_TRUE(seen.mainWindowVisible);
    // The notes window shows text from the served body.
    EXPECT_TRUE(seen.notes.contains("Second sentence.")) << seen.notes.toStdString();
    // Finding a newer version leaves the start-up settings as they were.
    EXPECT_EQ(ReadUpdateSettings().AutoCheck, -1);
    EXPECT_EQ(ReadUpdateSettings().Shown, 1);
    qunsetenv("TUNEMILL_UPDATE_URL");
}

TEST_F(MainWindowTest, AStalledUpdateServerNeitherHoldsNorBlocksTheWindowAndTheCheckTimesOut)
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Response silent;
    silent.silent = true;
    // The silent response keeps the request open without ever answering it.
    server.serve("/tunemill.txt", silent);
    qputenv("TUNEMILL_UPDATE_URL", server.url().toUtf8());
    automaticCheckAtStart();
    ScriptedUi ui;
    frmMain form;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(form.Form_Load());
    // Well before the time-out: the start did not wait for the request.
    EXPECT_LT(clock.elapsed(), InetUpdate::BackgroundRequestTimeoutMs / 2);
    EXPECT_TRUE(form.isVisible());
    ASSERT_TRUE(form.UpdateCheckPending());

    // While the request hangs, the window's events still run.
    InetUpdate& inet = xDialog7::Instance().inetUpdate();
    bool ranDuringTheCheck = false;
    int timeoutDuringTheCheck = 0;
    // Fires while the request hangs. That it runs at all shows the event loop is not blocked, and
    // it records the time-out in force.
    QTimer::singleShot(500, [&] {
        ranDuringTheCheck = inet.StillExecuting();
        timeoutDuringTheCheck = inet.requestTimeoutMs();
    });
    ASSERT_TRUE(waitFor([&] { return !form.UpdateCheckPending(); }));
    const qint64 took = clock.elapsed();
    EXPECT_TRUE(ranDuringTheCheck);
    EXPECT_EQ(timeoutDuringTheCheck, InetUpdate::BackgroundRequestTimeoutMs);
    // The check ends through its own time-out, at most half a second early.
    EXPECT_GE(took, InetUpdate::BackgroundRequestTimeoutMs - 500);
    // Far below the manual check's time-out, with room for a loaded start.
    EXPECT_LT(took, InetUpdate::BackgroundRequestTimeoutMs + 10000);
    EXPECT_TRUE(ui.messages().isEmpty());
    // The manual Check Now keeps its own, longer time-out.
    EXPECT_EQ(inet.requestTimeoutMs(), InetUpdate::DefaultRequestTimeoutMs);
    EXPECT_EQ(server.requests(), QStringList({"/tunemill.txt"}));
    qunsetenv("TUNEMILL_UPDATE_URL");
}

TEST_F(MainWindowTest, StartWithAnOptionsFileRestoresTheLastFolderAndLeavesTheFileAlone)
{
    SkipFirstRunLiveUpdate();
    const QString folder = HomeFile("music/");
    ASSERT_TRUE(UpdateOptionsFile([&](OptionsRecord& r) { r.LastFolder = folder; }));
    const QByteArray before = ReadWholeFile(OptionsFilePath());
    // Cleared so the check below shows that the start itself read LastFolder into CurPath.
    CurPath.clear();
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    EXPECT_EQ(CurPath, folder);
    // Use Default on Startup is not ticked in the file: the initial play mode.
    EXPECT_TRUE(form.Menus.mOptions[3]->isChecked());
    EXPECT_FALSE(form.Menus.mOptions[4]->isChecked());
    // The start reads the options file but does not rewrite it.
    EXPECT_EQ(ReadWholeFile(OptionsFilePath()), before);
}
