/*
 * Tests the file dialog helpers against ScriptedUi, which records each dialog request and answers
 * it with queued files or a cancel. The fixture points the process's current folder at a start
 * folder under TUNEMILL_HOME and clears CurPath, so each test begins with no remembered folder.
 * TearDown restores the previous folder. The tests cover splitting a multi-selection result, which
 * title opens which dialog with which flags and filter, and what cancel, single choice and
 * multiple choice do to CurPath, the options file and the current folder. They also cover adding
 * default extensions on save.
 */
#include "common/records/CurPath.h"
#include "common/widgets/FileDialog.h"
#include "common/records/OptionsRecord.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/ScriptedUi.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {
// One NUL character, the separator between the folder and each name in a multi-selection result.
QString nul() { return QString(QChar(0)); }
}

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current folder belongs to the whole process, so it is saved here and restored in
        // TearDown to keep later tests from inheriting a changed folder.
        saved_ = QDir::currentPath();
        home_ = qEnvironmentVariable("TUNEMILL_HOME");
        music_ = home_ + "/Music";
        QDir().mkpath(music_);
        QDir().mkpath(home_ + "/start");
        QDir::setCurrent(home_ + "/start");
        // CurPath is global, so it is emptied here and in TearDown to keep a remembered folder
        // from leaking between tests.
        CurPath.clear();
    }
    void TearDown() override
    {
        QDir::setCurrent(saved_);
        CurPath.clear();
    }
    QString saved_, home_, music_;
    ScriptedUi ui_;
};

TEST_F(FileDialogTest, GetMultiSelFilesKeepsTheDialogsOrder)
{
    struct Case { QString current; QString result; QString path; QStringList files; };
    // Each result is the folder followed by each name after a NUL, in the dialog's order. The
    // expected Path gains a trailing slash, except the root, which keeps a single "/".
    const Case cases[] = {
        {music_, music_ + nul() + "b.mp3" + nul() + "c.mp3" + nul() + "a.mp3", music_ + "/",
         {"b.mp3", "c.mp3", "a.mp3"}},
        {"/", "/" + nul() + "x.wav" + nul() + "y.wav", "/", {"x.wav", "y.wav"}},
        {music_, music_ + nul() + "only.wav", music_ + "/", {"only.wav"}},
        // Not a NUL after the folder: the rest is one name, without its "/".
        {music_, music_ + "/single.mp3", music_ + "/", {"single.mp3"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QDir::setCurrent(c.current));
        const SelFiles selection = GetMultiSelFiles(c.result);
        EXPECT_EQ(selection.Count, c.files.size());
        EXPECT_EQ(selection.Path, c.path);
        EXPECT_EQ(selection.Files, c.files);
    }
}

TEST_F(FileDialogTest, EachTitleShowsItsDialog)
{
    struct Case { QString title; bool save; int flags; QString filter; int entries; };
    const Case cases[] = {
        {"Open playlist", false, 4124, PlaylistFilter(), 8},
        {"Save playlist", true, 28, PlaylistFilter(), 8},
        {"Add audio files", false, 1577492, AudioFilter(), 14},
        {"Add audio files for burning", false, 1577492, BurningFilter(), 5},
    };
    for (const Case& c : cases) {
        QString folder, name;
        SelFiles selection;
        // No answer is queued, so the scripted dialog acts as cancelled but still records the
        // request it was shown.
        ShowFileDialog(c.title, folder, name, selection);  // cancelled: nothing queued
        const FileDialogRequest& shown = ui_.fileDialogs().last();
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.save, c.save) << c.title.toStdString();
        EXPECT_EQ(shown.flags, c.flags) << c.title.toStdString();
        EXPECT_EQ(shown.filter, c.filter);
        EXPECT_EQ(shown.fileName, "");
        // Entries are description and pattern pairs; the burning filter's ten fields before its
        // trailing bar make 5.
        EXPECT_EQ(ParseFileFilter(shown.filter).size(), c.entries);
        // CurPath was empty, so the dialog opens in the current folder.
        EXPECT_EQ(shown.initialFolder, home_ + "/start");
    }
    EXPECT_TRUE(AudioFilter().startsWith(
        "All Supported Formats|*.wav;*.mp3;*.mp2;*.mp1;*.mpeg;*.vox;*.raw;*.pcm;*.gsm;*.adpcm;"
        "*.g726;*.g721;*.g723;*.ogg;*.wma;*.mpc;*.mp+;*.dss;*.kvp;*.m3u;*.pls;*.wax;*.asx;*.wvx|"
        "All Supported Playlists(*.kvp;*.m3u;*.pls;*.wax;*.asx;*.wvx)|*.kvp;*.m3u;*.pls;*.wax;"
        "*.asx;*.wvx|MPEG Files (*.mp3;*.mp2;*.mp1;*.mpeg)|"));
    EXPECT_TRUE(AudioFilter().endsWith("|DSS Files (*.dss)|*.dss|All Files (*.*)|*.*"));
    EXPECT_TRUE(PlaylistFilter().endsWith("Media Player WAX Playlist(*.wax)|*.wax|All Files (*.*)|*.*"));
    EXPECT_EQ(BurningFilter(), "All Supported Audio Formats|*.mp3;*.wma;*.wav;*.ogg|MP3 Files (*.mp3)|"
                               "*.mp3|WMA Files (*.wma)|*.wma|WAV Files (*.wav)|*.wav|"
                               "Ogg Vorbis Files (*.ogg)|*.ogg|");

    // Any other title shows nothing.
    QString folder, name;
    SelFiles selection;
    // Titles match case-sensitively: this lower-case title records no fifth request and writes no
    // options file.
    ShowFileDialog("open playlist", folder, name, selection);
    EXPECT_EQ(ui_.fileDialogs().size(), 4);
    EXPECT_FALSE(QFile::exists(OptionsFilePath()));
}

TEST_F(FileDialogTest, CancelLeavesEverythingAlone)
{
    // A short options file is written first, so the test can show that a cancel leaves its
    // contents as they were.
    ASSERT_TRUE(WriteWholeFile(OptionsFilePath(), "short"));
    CurPath = "/before/";
    for (const QString title : {"Open playlist", "Add audio files"}) {
        QString folder = "f", name = "n";
        SelFiles selection;
        ui_.queueFileCancel();
        ShowFileDialog(title, folder, name, selection);
        // A set CurPath becomes the dialog's starting folder in place of the current one.
        EXPECT_EQ(ui_.fileDialogs().last().initialFolder, "/before/");
        EXPECT_EQ(folder, "f");
        EXPECT_EQ(name, "n");
        EXPECT_EQ(selection.Count, 0);
    }
    EXPECT_EQ(CurPath, "/before/");
    EXPECT_EQ(ReadWholeFile(OptionsFilePath()), QByteArray("short"));
    // Cancel leaves the process's current folder where the fixture put it.
    EXPECT_EQ(QDir::currentPath(), home_ + "/start");
}

TEST_F(FileDialogTest, SingleChoiceSetsCurPathAndSavesIt)
{
    struct Case { QString title; QString current; };  // current folder afterwards
    const Case cases[] = {
        {"Open playlist", home_ + "/start"},
        {"Save playlist", home_ + "/start"},
        {"Add audio files", music_},
        {"Add audio files for burning", music_},
    };
    for (const Case& c : cases) {
        QDir::setCurrent(home_ + "/start");
        CurPath.clear();
        // Removing the options file makes the LastFolder read below come only from this call.
        QFile::remove(OptionsFilePath());
        QString folder, name;
        SelFiles selection;
        ui_.queueFiles(music_, {"a.mp3"});
        ShowFileDialog(c.title, folder, name, selection);
        EXPECT_EQ(folder, music_ + "/") << c.title.toStdString();
        EXPECT_EQ(name, "a.mp3");
        // A single choice fills folder and name and leaves the selection empty.
        EXPECT_EQ(selection.Count, 0);
        EXPECT_EQ(CurPath, music_ + "/");
        EXPECT_EQ(ReadOptionsFile().record.LastFolder, music_ + "/");
        EXPECT_EQ(QDir::currentPath(), c.current) << c.title.toStdString();
    }
}

TEST_F(FileDialogTest, ANameSavedWithoutExtensionTakesTheChosenFiltersElseTheDefault)
{
    const QString filter = PlaylistFilter();
    struct Case { QString name; int filterIndex; QString extension; QString saved; };
    // Filter indexes count entries from 1: 1 is all playlists, 3 is M3U, 4 is PLS and 8 is all
    // files. An index outside the list falls back to the given default extension.
    const Case cases[] = {
        {"my first list", 1, "kvp", "my first list.kvp"},  // all playlists: the own format
        {"mix", 4, "kvp", "mix.pls"},                      // Winamp PLS
        {"mix", 8, "kvp", "mix.kvp"},                      // all files: "*.*" names none
        {"mix", 0, "kvp", "mix.kvp"},                      // no such filter
        {"mix", 99, "kvp", "mix.kvp"},
        {"list.txt", 3, "kvp", "list.txt"},                // an extension of its own stays
        {"list.M3U", 1, "kvp", "list.M3U"},
        {"mix", 3, "", "mix"},                             // no default: as typed
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithDefaultExtension(c.name, filter, c.filterIndex, c.extension), c.saved)
            << c.name.toStdString() << " " << c.filterIndex;
    // A wildcard inside the pattern's extension gives no usable extension, so the default wav is
    // added.
    EXPECT_EQ(WithDefaultExtension("take", "Wav (*.wa?)|*.wa?|", 1, "wav"), "take.wav");
}

TEST_F(FileDialogTest, OnlyTheSavePlaylistDialogAddsAnExtension)
{
    QString folder, name;
    SelFiles selection;
    // The third argument picks filter 3, the M3U entry, which supplies the added extension.
    ui_.queueFiles(music_, {"my first list"}, 3);
    ShowFileDialog(SavePlaylistTitle, folder, name, selection);
    EXPECT_EQ(name, "my first list.m3u");

    ui_.queueFiles(music_, {"my first list"});
    ShowFileDialog(OpenPlaylistTitle, folder, name, selection);
    EXPECT_EQ(name, "my first list");

    // The recorder's save dialog shares the control: its name stays as typed.
    CommonDialog& dialog = SharedCommonDialog();
    dialog.FileName.clear();
    dialog.Filter = "Wav files (*.wav)|*.wav|";
    dialog.FilterIndex = 1;
    dialog.Flags = 0;
    ui_.queueFiles(music_, {"take one"});
    ASSERT_TRUE(dialog.ShowSave());
    // ShowSave alone joins the folder and the name but adds no extension, even with a single wav
    // filter.
    EXPECT_EQ(dialog.FileName, music_ + "/take one");
}

TEST_F(FileDialogTest, MultipleChoiceFillsTheSelectionAndKeepsCurPath)
{
    CurPath = "/before/";
    QString folder, name;
    SelFiles selection;
    ui_.queueFiles(music_, {"b.mp3", "c.mp3", "a.mp3"});
    ShowFileDialog("Add audio files", folder, name, selection);
    EXPECT_EQ(selection.Count, 3);
    EXPECT_EQ(selection.Path, music_ + "/");
    EXPECT_EQ(selection.Files, QStringList({"b.mp3", "c.mp3", "a.mp3"}));
    // With several names, the single-choice outputs stay empty.
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "");
    // Multiple choice leaves CurPath unchanged but still writes it to the options file, and it
    // moves the current folder to the chosen one.
    EXPECT_EQ(CurPath, "/before/");
    EXPECT_EQ(ReadOptionsFile().record.LastFolder, "/before/");  // saved all the same
    EXPECT_EQ(QDir::currentPath(), music_);

    // The playlist dialogs never give a selection, even for several names.
    SelFiles none;
    ui_.queueFiles(music_, {"x.kvp", "y.kvp"});
    ShowFileDialog("Open playlist", folder, name, none);
    EXPECT_EQ(none.Count, 0);
    EXPECT_EQ(name, "x.kvp");
}

TEST_F(FileDialogTest, MultipleChoiceInTheRoot)
{
    QString folder, name;
    SelFiles selection;
    // In the root, the selection path stays "/" without gaining a second slash.
    ui_.queueFiles("/", {"x.wav", "y.wav"});
    ShowFileDialog("Add audio files for burning", folder, name, selection);
    EXPECT_EQ(selection.Count, 2);
    EXPECT_EQ(selection.Path, "/");
    EXPECT_EQ(selection.Files, QStringList({"x.wav", "y.wav"}));
}
