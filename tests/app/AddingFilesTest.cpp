// Adding files to the main window's playlist: many files in one go (probed
// on worker threads) against the same files one at a time on the window's,
// the folder the Add dialog opens in next, the order of playlist entries,
// paths too long for the playlist file, probes that never return, and the
// default playlist an opened playlist saves after an earlier add's.

#include "ShellFixture.h"

#include "app/frmMain.h"
#include "common/records/CurPath.h"
#include "common/records/OptionsRecord.h"
#include "platform/audio/AudioFile2.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/FileProbe.h"
#include "playlist/ListViewRows.h"
#include "playlist/PlayItems.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/RowTexts.h"
#include "support/ListContents.h"
#include "support/QtPrinters.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "support/WaitForAdds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QSemaphore>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>
#include <vector>

namespace {

// A WAV of seconds at 44.1 kHz mono: about 86 KB a second, so sizes add up.
QString writeTone(const QString& path, double seconds)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteMonoWav(path, std::vector<short>(static_cast<size_t>(seconds * 44100), 1000), 44100);
    return path;
}

// A short tone encoded by the program's own writer, its format by the name's extension.
QString writeEncoded(const QString& path, double seconds)
{
    AudioBlock block;
    block.sampleRate = 44100;
    block.channels = 2;
    block.samples.resize(static_cast<size_t>(seconds * 44100) * 2);
    for (size_t i = 0; i < block.samples.size(); ++i)
        block.samples[i] = static_cast<int16_t>(((i / 2) % 100) * 200 - 10000);
    AudioFile2 writer;
    EXPECT_EQ(writer.CreateFile(path, 0), 0) << path.toStdString();
    EXPECT_TRUE(writer.WriteArray(block));
    writer.CloseFile();
    return path;
}

QString homeFolder()
{
    return QDir(HomeFile("")).absolutePath() + "/";
}

// Everything the user sees of the rows and their totals, and what was said.
struct ListState {
    QList<QStringList> rows;  // the text, cells 1 to 7, then the marks
    QString times;
    QString sizes;
    QStringList messages;
    int sortKey = 0;
    int sortOrder = 0;
};

ListState stateOf(frmMain& form, const ScriptedUi& ui)
{
    ListState s;
    const ReportListView& list = *form.ListViewPlaylist;
    for (int p = 1; p <= list.RowCount(); ++p) {
        QStringList row{list.Text(p)};
        for (int k = 1; k <= RowCell::Count; ++k)
            row << list.Cell(p, k);
        row << (list.IsSelected(p) ? "selected" : "") << (list.IsBold(p) ? "bold" : "");
        s.rows << row;
    }
    s.times = form.LabelTemp->text();
    s.sizes = form.PictureSelToal->toolTip();
    for (const MessageBoxRequest& m : ui.messages())
        s.messages << m.text;
    s.sortKey = list.SortKey();
    s.sortOrder = list.SortOrder();
    return s;
}

class AddingFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SkipFirstRunLiveUpdate();
        CurPlayItem = LastPlayItem = ClickedPlayItem = 0;
        CurPath.clear();
    }

    std::unique_ptr<frmMain> start()
    {
        auto form = std::make_unique<frmMain>();
        EXPECT_TRUE(form->Form_Load());
        AllowSlowProbes(*form);
        return form;
    }

    QStringList titles(const frmMain& form) const { return ListRowTexts(*form.ListViewPlaylist); }
};

}

TEST_F(AddingFilesTest, ManyFilesAtOnceGiveTheRowsOfAddingThemOneByOne)
{
    const QString home = homeFolder();
    writeTone(home + "a.wav", 1.0);
    writeTone(home + "b.wav", 2.5);
    writeTone(home + "c.wav", 0.4);
    writeTone(home + "d.wav", 3.2);
    WriteWholeFile(home + "bad.mp3", "not audio at all");
    writeEncoded(home + "e.mp3", 1.5);
    writeEncoded(home + "f.ogg", 0.8);
    WriteWholeFile(home + "list.m3u", ("#EXTM3U\r\n#EXTINF:61,B from the list\r\n" + home + "b.wav\r\n#EXTINF:2,C\r\n"
                                       + home + "c.wav\r\n")
                                          .toUtf8());
    WriteWholeFile(home + "list.asx",
                   ("<Asx Version = \"3.0\" >\r\n<Entry>\r\n<Title > probed</Title>\r\n<Ref href = \"" + home
                    + "d.wav\"/>\r\n</Entry>\r\n<Entry>\r\n<Title > whole</Title>\r\n<Duration value = \"00:01:05.000\" />\r\n"
                      "<Param Name = \"FileSize\" Value = \"3000000\" />\r\n<Ref href = \""
                    + home + "a.wav\"/>\r\n</Entry>\r\n</ASX>\r\n")
                       .toUtf8());

    // The rows before the add: none, or three sorted by title (which turns
    // the direction to descending), one selected and one bold.
    PlaylistEntries earlier;
    for (const char* title : {"zeta", "alpha", "mid"}) {
        PlaylistEntry e;
        e.title = title;
        e.duration = "1:10";
        e.type = "wav";
        e.size = "2.5m";
        e.folder = "/elsewhere/";
        e.fileName = QString(title) + ".wav";
        e.selected = e.title == "alpha";
        earlier << e;
    }
    struct Before {
        const char* name;
        PlaylistEntries rows;
        bool sortedByTitle;
    };
    const Before befores[] = {{"empty", {}, false}, {"title-sorted", earlier, true}};
    const QStringList sets[] = {
        {"a.wav", "b.wav", "c.wav"},
        {"bad.mp3", "a.wav", "missing.wav", "list.m3u", "d.wav", "bad.mp3"},
        {"bad.mp3", "missing.wav"},
        {"list.asx", "c.wav"},
        {"e.mp3", "bad.mp3", "f.ogg", "a.wav", "list.asx", "e.mp3"},
        // Found by the add, gone by the time its probe reads it.
        {"a.wav", "vanishing.wav", "f.ogg"},
        // Long enough to be written down over several turns of the event
        // loop, with files of every kind among names that are not there.
        [] {
            QStringList names;
            const QStringList kinds{"bad.mp3", "a.wav", "list.m3u", "f.ogg", "list.asx"};
            for (int i = 0; i < 20000; ++i)
                names << (i % 4000 == 1999 ? kinds[i / 4000] : QStringLiteral("gone %1.wav").arg(i));
            return names;
        }(),
    };
    // Takes the vanishing file away just before its probe, in both ways of adding.
    const FileProbe vanishing = [](const QString& path) {
        if (path.endsWith("vanishing.wav"))
            QFile::remove(path);
        return ProbeAudioFile(path);
    };
    for (const Before& before : befores) {
        for (const QStringList& names : sets) {
            const std::string label = std::string(before.name) + ": " + names.mid(0, 8).join(' ').toStdString();
            ListState results[2];
            for (int batch = 0; batch < 2; ++batch) {
                WritePlaylistFile(HomeFile("Default.kvp"), PlaylistKind::Kvp, before.rows);
                ScriptedUi said;
                writeTone(home + "vanishing.wav", 0.5);
                std::unique_ptr<frmMain> form = start();
                if (names.contains("vanishing.wav"))
                    form->SetFileProbe(vanishing, 60000);
                if (before.sortedByTitle) {
                    form->OrderList(1);
                    form->ListViewPlaylist->SetBold(1, true);
                }
                if (batch) {
                    QList<ChosenFile> files;
                    for (const QString& name : names)
                        files << ChosenFile{home, name};
                    form->AddFilestoList(files);
                    ASSERT_TRUE(WaitForAdds(*form));
                } else {
                    for (const QString& name : names)
                        form->AddFiletoList(home, name);
                }
                results[batch] = stateOf(*form, said);
            }
            const ListState& single = results[0];
            const ListState& many = results[1];
            ASSERT_EQ(many.rows.size(), single.rows.size()) << label;
            for (qsizetype i = 0; i < single.rows.size(); ++i)
                EXPECT_EQ(many.rows[i], single.rows[i]) << label << ", row " << i + 1;
            EXPECT_EQ(many.times, single.times) << label;
            EXPECT_EQ(many.sizes, single.sizes) << label;
            EXPECT_EQ(many.messages, single.messages) << label;
            EXPECT_EQ(many.sortKey, single.sortKey) << label;
            EXPECT_EQ(many.sortOrder, single.sortOrder) << label;
        }
    }
}

TEST_F(AddingFilesTest, TheFolderOfEveryAddIsStoredAndTheDialogOpensThereAfterARestart)
{
    // The dialog answers with a folder without its "/"; the stored one has it.
    const QString a = homeFolder() + "a";
    const QString b = homeFolder() + "b";
    writeTone(a + "/one.wav", 0.2);
    writeTone(b + "/two.wav", 0.2);
    writeTone(b + "/three.wav", 0.2);
    ScriptedUi ui;
    {
        std::unique_ptr<frmMain> form = start();
        // A first add of several files with no folder stored yet.
        ui.queueFiles(b, {"two.wav", "three.wav"});
        form->ImageListCmd_Click(0);
        EXPECT_EQ(ReadOptionsFile().record.LastFolder, b + "/");
        ui.queueFiles(a, {"one.wav"});
        form->ImageListCmd_Click(0);
        EXPECT_EQ(ReadOptionsFile().record.LastFolder, a + "/");
        ui.queueFiles(b, {"two.wav", "three.wav"});
        form->ImageListCmd_Click(0);
        EXPECT_EQ(ReadOptionsFile().record.LastFolder, b + "/");
        ASSERT_TRUE(WaitForAdds(*form));
        EXPECT_EQ(form->ListViewPlaylist->RowCount(), 5);
    }
    CurPath.clear();
    std::unique_ptr<frmMain> form = start();
    EXPECT_EQ(CurPath, b + "/");
    ui.queueFileCancel();
    form->ImageListCmd_Click(0);
    EXPECT_EQ(ui.fileDialogs().last().initialFolder, b + "/");
}

TEST_F(AddingFilesTest, AWholeFolderChosenAtOnceComesInTheFoldersNameOrder)
{
    const QString folder = homeFolder() + "album";
    QStringList inNameOrder;
    for (int track = 1; track <= 12; ++track) {
        inNameOrder << QStringLiteral("%1 %2.wav").arg(track, 2, 10, QLatin1Char('0')).arg(track == 1 ? "intro" : "song");
        writeTone(folder + "/" + inNameOrder.back(), 0.1);
    }
    const auto fileNames = [](const frmMain& form) { return ListRowCells(*form.ListViewPlaylist, RowCell::FileName); };
    {
        // The dialog lists a whole folder chosen in its view's order.
        ScriptedUi ui;
        std::unique_ptr<frmMain> form = start();
        ui.queueFiles(folder, inNameOrder);
        form->ImageListCmd_Click(0);
        ASSERT_TRUE(WaitForAdds(*form));
        EXPECT_EQ(fileNames(*form), inNameOrder);
    }
    // The real dialog: the folder, Ctrl+A in its list, Open.
    std::unique_ptr<frmMain> form = start();
    const qsizetype before = form->ListViewPlaylist->RowCount();  // the first add, kept as the default playlist
    CurPath = folder + "/";
    bool chosen = false;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        // The folder is read and sorted in the background: the dialog is
        // ready once it shows the names as its view orders them.
        QStringList shown;
        for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
            shown << view->model()->index(row, 0, view->rootIndex()).data().toString();
        if (shown != inNameOrder) {
            if (dialog && waited.elapsed() > 30000)
                dialog->reject();
            return;
        }
        poll.stop();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        chosen = view->selectionModel()->selectedRows().size() == 12;
        static_cast<QDialog*>(dialog)->accept();
    });
    poll.start(20);
    form->ImageListCmd_Click(0);
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(WaitForAdds(*form));
    EXPECT_EQ(fileNames(*form).mid(before), inNameOrder);
}

TEST_F(AddingFilesTest, PlaylistEntriesComeInFileOrderAddedDroppedAndOpened)
{
    // The first entry is only a title and a reference, so it is probed; the
    // second carries all its facts; the third again only a reference.
    const QString home = homeFolder();
    writeTone(home + "first.wav", 0.3);
    writeTone(home + "second.wav", 0.3);
    writeTone(home + "third.wav", 0.3);
    const QString asx = home + "order.asx";
    WriteWholeFile(asx, ("<Asx Version = \"3.0\" >\r\n"
                         "<Entry>\r\n<Title > one</Title>\r\n<Ref href = \"" + home + "first.wav\"/>\r\n</Entry>\r\n"
                         "<Entry>\r\n<Title > two</Title>\r\n<Duration value = \"00:00:07.000\" />\r\n"
                         "<Param Name = \"FileSize\" Value = \"20000\" />\r\n<Ref href = \"" + home
                         + "second.wav\"/>\r\n</Entry>\r\n"
                           "<Entry>\r\n<Ref href = \"" + home + "third.wav\"/>\r\n</Entry>\r\n</ASX>\r\n")
                            .toUtf8());
    const QStringList inFileOrder{"first.wav", "second.wav", "third.wav"};
    ScriptedUi ui;
    std::unique_ptr<frmMain> form = start();
    const ReportListView& list = *form->ListViewPlaylist;
    auto fileNames = [&] {
        QStringList names;
        for (int p = 1; p <= list.RowCount(); ++p)
            names << list.Cell(p, RowCell::FileName);
        return names;
    };

    ui.queueFiles(QDir(HomeFile("")).absolutePath(), {"order.asx"});
    form->ImageListCmd_Click(0);
    ASSERT_TRUE(WaitForAdds(*form));
    EXPECT_EQ(fileNames(), inFileOrder) << "added";
    EXPECT_EQ(titles(*form), QStringList({"1.first", "2.two", "3.third"}));

    form->ListViewPlaylist->Clear();
    DragAndDrop(form->ListViewPlaylist->viewport(), LocalFiles({asx}));
    ASSERT_TRUE(WaitForAdds(*form));
    EXPECT_EQ(fileNames(), inFileOrder) << "dropped";

    ui.queueFiles(QDir(HomeFile("")).absolutePath(), {"order.asx"});
    form->ImageListCmd_Click(2);
    EXPECT_EQ(fileNames(), inFileOrder) << "opened";
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(AddingFilesTest, PathsTooLongForThePlaylistFileAreLeftOutWithOneMessage)
{
    // The playlist file holds 198 bytes of folder and 170 of file name, in
    // UTF-8: "ä" takes two of them.
    const QString home = homeFolder();
    auto folderOf = [&](int bytes) {
        QString folder = home;
        while (folder.toUtf8().size() < bytes - 1)
            folder += folder.toUtf8().size() % 60 == 59 ? QStringLiteral("/") : QStringLiteral("f");
        return folder + "/";
    };
    const QString atLimit = folderOf(198);
    const QString overLimit = folderOf(199);
    ASSERT_EQ(atLimit.toUtf8().size(), 198);
    ASSERT_EQ(overLimit.toUtf8().size(), 199);
    const QString longName = QString(80, QChar(0xE4)) + "123456.wav";  // 170 bytes
    const QString tooLongName = QString(80, QChar(0xE4)) + "1234567.wav";
    ASSERT_EQ(longName.toUtf8().size(), 170);
    const QString fits1 = writeTone(atLimit + "fits.wav", 0.2);
    const QString over1 = writeTone(overLimit + "over.wav", 0.2);
    const QString fits2 = writeTone(home + longName, 0.2);
    const QString over2 = writeTone(home + tooLongName, 0.2);
    WriteWholeFile(home + "long.m3u", ("#EXTM3U\r\n#EXTINF:1,o\r\n" + over1 + "\r\n#EXTINF:1,f\r\n" + fits1
                                       + "\r\n#EXTINF:1,p\r\n" + over2 + "\r\n").toUtf8());

    ScriptedUi ui;
    {
        std::unique_ptr<frmMain> form = start();
        ReportListView& list = *form->ListViewPlaylist;
        struct Road {
            const char* name;
            std::function<void()> add;
            QStringList paths;
            QString message;
        };
        const Road roads[] = {
            {"dialog",
             [&] {
                 ui.queueFiles(QDir(HomeFile("")).absolutePath(), {longName, tooLongName});
                 form->ImageListCmd_Click(0);
             },
             {fits2},
             "1 file was not added: it has a folder longer than 198 bytes or a file name longer than 170 bytes, "
             "more than a playlist can store."},
            {"drop", [&] { DragAndDrop(list.viewport(), LocalFiles({over1, fits1, over2})); }, {fits1},
             "2 files were not added: each has a folder longer than 198 bytes or a file name longer than 170 "
             "bytes, more than a playlist can store."},
            {"playlist",
             [&] {
                 ui.queueFiles(QDir(HomeFile("")).absolutePath(), {"long.m3u"});
                 form->ImageListCmd_Click(0);
             },
             {fits1},
             "2 files were not added: each has a folder longer than 198 bytes or a file name longer than 170 "
             "bytes, more than a playlist can store."},
            {"opened",
             [&] {
                 ui.queueFiles(QDir(HomeFile("")).absolutePath(), {"long.m3u"});
                 form->ImageListCmd_Click(2);
             },
             {fits1},
             "2 files were not added: each has a folder longer than 198 bytes or a file name longer than 170 "
             "bytes, more than a playlist can store."},
        };
        for (const Road& road : roads) {
            list.Clear();
            const qsizetype said = ui.messages().size();
            road.add();
            ASSERT_TRUE(WaitForAdds(*form)) << road.name;
            QStringList paths;
            for (int p = 1; p <= list.RowCount(); ++p)
                paths << RowPath(list, p);
            EXPECT_EQ(paths, road.paths) << road.name;
            ASSERT_EQ(ui.messages().size(), said + 1) << road.name;
            EXPECT_EQ(ui.messages().last().text, road.message) << road.name;
        }
        // Rows already in the list stay as they are.
        list.Clear();
        form->AddFiletoList(atLimit, "fits.wav");
        form->AddFiletoList(home, longName);
        form->AddFiletoList(overLimit, "over.wav");
        ASSERT_EQ(list.RowCount(), 2);
    }
    // The paths at the limit come back whole after a restart.
    std::unique_ptr<frmMain> form = start();
    ASSERT_EQ(form->ListViewPlaylist->RowCount(), 2);
    EXPECT_EQ(RowPath(*form->ListViewPlaylist, 1), fits1);
    EXPECT_EQ(RowPath(*form->ListViewPlaylist, 2), fits2);
}

TEST_F(AddingFilesTest, FilesWhoseProbeHangsAreLeftOutAndNamedTheOthersAdded)
{
    const QString home = homeFolder();
    for (const char* name : {"a.wav", "b.wav", "c.wav", "hang1.wav", "hang2.wav"})
        writeTone(home + name, 0.5);
    ScriptedUi said;
    QList<QStringList> expected;
    {
        std::unique_ptr<frmMain> form = start();
        for (const char* name : {"a.wav", "b.wav", "c.wav"})
            form->AddFiletoList(home, name);
        expected = stateOf(*form, said).rows;
        form->ListViewPlaylist->Clear();
    }
    QFile::remove(HomeFile("Default.kvp"));

    // The hanging probes wait until the test lets them go, after the add.
    QSemaphore release;
    std::unique_ptr<frmMain> form = start();
    form->SetFileProbe(
        [&release](const QString& path) {
            if (path.contains("hang")) {
                release.acquire();
                return ProbedFacts{};
            }
            return ProbeAudioFile(path);
        },
        300);
    bool followed = false;
    form->AddFilestoList({{home, "hang1.wav"}, {home, "a.wav"}, {home, "b.wav"}, {home, "hang2.wav"}, {home, "c.wav"}},
                         [&] { followed = true; });
    EXPECT_TRUE(WaitForAdds(*form));
    release.release(2);
    EXPECT_TRUE(followed);
    const ListState state = stateOf(*form, said);
    EXPECT_EQ(state.rows, expected);
    EXPECT_EQ(state.messages, QStringList{"2 files were not added: reading each took longer than 0.3 seconds:\n" + home
                                          + "hang1.wav\n" + home + "hang2.wav"});
}

TEST_F(AddingFilesTest, OpeningAPlaylistSavesItAsTheDefaultAfterTheSaveOfAnEarlierAdd)
{
    const QString home = homeFolder();
    writeTone(home + "a.wav", 0.3);
    WriteWholeFile(home + "opened.asx",
                   ("<Asx Version = \"3.0\" >\r\n<Entry>\r\n<Title > opened</Title>\r\n"
                    "<Duration value = \"00:00:07.000\" />\r\n<Param Name = \"FileSize\" Value = \"20000\" />\r\n"
                    "<Ref href = \"" + home + "a.wav\"/>\r\n</Entry>\r\n</ASX>\r\n")
                       .toUtf8());
    ScriptedUi ui;
    std::unique_ptr<frmMain> form = start();
    // A long list, so that its save on the worker is still going when the
    // opened playlist is saved.
    PlaylistEntries many;
    for (int i = 0; i < 30000; ++i)
        many << PlaylistEntry{QStringLiteral("row %1").arg(i), "0:01", "mp3", "0.1m", "/m/", QStringLiteral("%1.mp3").arg(i)};
    AppendRowEntries(*form->ListViewPlaylist, PlaylistEntries(many));

    // The dropped file is probed on a worker, so the add ends late and its
    // save of the default playlist goes on the saving worker.
    DragAndDrop(form->ListViewPlaylist->viewport(), LocalFiles({home + "a.wav"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->ListViewPlaylist->RowCount() == many.size() + 1; }, 60000));
    ui.queueFiles(QDir(HomeFile("")).absolutePath(), {"opened.asx"});
    form->ImageListCmd_Click(2);
    ASSERT_TRUE(WaitForAdds(*form));

    EXPECT_EQ(titles(*form), QStringList{"1.opened"});
    const PlaylistReading saved = ReadPlaylistFile(HomeFile("Default.kvp"), PlaylistKind::Kvp, KvpConversion::OnDisk);
    ASSERT_EQ(saved.entries.size(), 1);
    EXPECT_EQ(saved.entries.front().title, "opened");
}
