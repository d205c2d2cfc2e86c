// The converter's input list and folders: the folder listing and the type
// filter, Conpath.dat, the playlist rows handed over, drops and the clicks.

#include "ConverterFixture.h"

#include "common/records/ConPathRecord.h"
#include "common/records/HandOver.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace {

// Builds one Conpath.dat field: a two-byte little-endian length of the UTF-8 text, then the bytes.
// For example "/Out" becomes 04 00 followed by four bytes, and an empty text becomes just two zero
// bytes. Only the low 16 bits of the length are written.
QByteArray field(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray b(2, '\0');
    b[0] = char(utf8.size() & 0xFF);
    b[1] = char(utf8.size() >> 8);
    return b + utf8;
}

void drop(ReportListView* list, QMimeData* data)
{
    // The drag enter goes first, as in a real drag, and both events go to the viewport, where the
    // list takes its drops.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &event);
    // The caller's mime data is deleted here, since neither event takes ownership of it.
    delete data;
}

PlaylistEntry entry(const QString& folder, const QString& name, bool selected)
{
    PlaylistEntry e;
    // The folder is stored with a trailing slash, which the list's folder column then shows as it
    // is.
    e.folder = folder + "/";
    e.fileName = name;
    e.selected = selected;
    return e;
}

}

TEST_F(ConverterTest, BrowsingAFolderOnAFreshStartListsItsTypesAndStoresItTwice)
{
    // The file list covers three cases. c.txt is not an audio type, .e.mp3 is hidden, and the
    // upper-case extensions of a.WAV and d.MPEG must still match.
    const QString folder = folderWith("in", {"a.WAV", "b.mp3", "c.txt", "d.MPEG", ".e.mp3"});
    QFile big(folder + "/big.wav");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 3,000,000,000 bytes / 1024 = 2,929,687.5, so the expected "2,929,687 KB" shows that sizes
    // past 32 bits work and the fraction is dropped.
    ASSERT_TRUE(big.resize(3000000000LL));  // sparse: no room taken
    big.close();

    auto w = open();
    ui.queueFolder(folder);
    Click(w->ImageinPath);
    EXPECT_EQ(ui.folderBrowserTitles(), QStringList({"Get Intput Directory"}));
    EXPECT_EQ(rowNames(*w), QStringList({"a.WAV", "b.mp3", "big.wav", "d.MPEG"}));
    EXPECT_EQ(rowChecks(*w), QList<bool>({false, false, false, false}));
    EXPECT_EQ(w->ListViewInput->Cell(3, 1), "2,929,687 KB");
    // The four-byte b.mp3 rounds down to 0 KB, and the number is padded on the left.
    EXPECT_EQ(w->ListViewInput->Cell(1, 1), "       0 KB");
    EXPECT_EQ(w->ListViewInput->Cell(1, 2), folder);
    EXPECT_EQ(w->LabelIn->text(), folder);
    EXPECT_EQ(w->LabelOut->text(), folder);  // the output took the input's folder
    // The file holds three fields: the input folder, the output folder, and an empty third field
    // of two zero bytes.
    EXPECT_EQ(ReadWholeFile(ConPathFilePath()), field(folder) + field(folder) + QByteArray(2, '\0'));

    // A type clicked off and on: its files go and come back, unchecked.
    w->ImageAllClear_Click(0);
    // Type 4 is the type b.mp3 belongs to, so turning it off removes only that row.
    Click(w->ImageIn[4]);
    EXPECT_EQ(w->ImageCheckInMark(4), "0");
    EXPECT_EQ(rowNames(*w), QStringList({"a.WAV", "big.wav", "d.MPEG"}));
    // The check image turns the type back on, and its files return unchecked.
    Click(w->ImageCheckIn[4]);
    EXPECT_EQ(rowNames(*w), QStringList({"a.WAV", "b.mp3", "big.wav", "d.MPEG"}));
    EXPECT_EQ(rowChecks(*w), QList<bool>({false, false, false, false}));
    // A double click on a checked type clears and checks it again.
    DoubleClick(w->ImageIn[4]);
    EXPECT_EQ(w->ImageCheckInMark(4), "1");
    EXPECT_EQ(rowNames(*w).size(), 4);
}

TEST_F(ConverterTest, OpeningAndClosingLeavesConpathDatByteForByte)
{
    const QString in = folderWith("In", {"song.mp3"});
    // The bytes after the three fields must also come back unchanged, so a plain open and quit
    // rewrites nothing.
    const QByteArray stored = field(in) + field("/Out") + field("/Rip") + "old tail";
    ASSERT_TRUE(WriteWholeFile(ConPathFilePath(), stored));
    auto w = open();
    EXPECT_EQ(w->LabelOut->text(), "/Out");
    EXPECT_EQ(rowNames(*w), QStringList({"song.mp3"}));
    w->ImageQuit_Click();
    w.reset();
    EXPECT_EQ(ReadWholeFile(ConPathFilePath()), stored);

    // A damaged file reads as empty fields: nothing listed, nothing written.
    const QByteArray damaged("\xff\xff/In", 5);
    ASSERT_TRUE(WriteWholeFile(ConPathFilePath(), damaged));
    w = open();
    EXPECT_EQ(w->ListViewInput->RowCount(), 0);
    // The damaged file is left as it was, not replaced by a rewritten one.
    EXPECT_EQ(ReadWholeFile(ConPathFilePath()), damaged);
}

TEST_F(ConverterTest, TheHandOverCodeTakesTheRowsItNames)
{
    const QString f = folderWith("list", {"sel.mp3", "un.wav", "notes.txt", "other.txt"});
    rows.rows = {entry(f, "sel.mp3", true), entry(f, "un.wav", false), entry(f, "gone.mp3", true),
                 entry(f, "lost.wav", false), entry(f, "notes.txt", true), entry(f, "other.txt", false)};
    struct Case {
        uint8_t code;
        QStringList names;
        QStringList missing;
    };
    // Code 0 takes no rows, 2 takes the selected rows, 3 the unselected rows and 4 both. The .txt
    // rows never come in, whatever their selection, and each listed row that is missing on disk
    // gets its own message.
    const Case cases[] = {
        {0, {}, {}},
        {2, {"sel.mp3"}, {f + "/gone.mp3"}},
        {3, {"un.wav"}, {f + "/lost.wav"}},
        {4, {"sel.mp3", "un.wav"}, {f + "/gone.mp3", f + "/lost.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Gathers the messages of this case's window alone, so one case's messages do not mix with
        // another's.
        ScriptedUi answers;
        auto w = open(c.code);
        EXPECT_EQ(rowNames(*w), c.names);
        // Every row taken from the playlist comes in checked, unlike rows listed from a folder.
        for (bool checked : rowChecks(*w))
            EXPECT_TRUE(checked);
        QStringList shown;
        for (const MessageBoxRequest& m : answers.messages())
            shown << m.text;
        QStringList expected;
        for (const QString& path : c.missing)
            expected << "[" + path + "] no longer exists!";
        EXPECT_EQ(shown, expected);
        // The folder box is read-only in playlist mode only.
        EXPECT_EQ(w->txtInputFile->isReadOnly(), c.code != 0);
        if (c.code != 0) {
            EXPECT_EQ(w->ListViewInput->Cell(1, 2), f + "/");
        }
    }
}

TEST_F(ConverterTest, ATypeClickInPlaylistModeRefiltersTheTakenRowsAndKeepsTheStoredFolder)
{
    const QString f = folderWith("list", {"a.mp3", "b.wav"});
    rows.rows = {entry(f, "a.mp3", true), entry(f, "b.wav", true)};
    // The stored input folder "/Stored" does not exist, so a type click that fell back to it would
    // list nothing.
    const QByteArray stored = field("/Stored") + field("/Out") + field("");
    ASSERT_TRUE(WriteWholeFile(ConPathFilePath(), stored));
    // The current folder holds audio files of its own, which must not come in.
    const QString cwd = folderWith("cwd", {"x.mp3"});
    const QString before = QDir::currentPath();
    // x.mp3 in the current folder would show up if a type click listed the working folder instead
    // of the taken rows.
    QDir::setCurrent(cwd);

    auto w = open(2);
    EXPECT_EQ(w->txtInputFile->text(), "From Playlist");
    Click(w->ImageIn[4]);
    EXPECT_EQ(rowNames(*w), QStringList({"b.wav"}));
    Click(w->ImageIn[4]);
    // Turning the type back on restores the taken rows, and they are still checked.
    EXPECT_EQ(rowNames(*w), QStringList({"a.mp3", "b.wav"}));
    EXPECT_EQ(rowChecks(*w), QList<bool>({true, true}));
    // The stored folders stay as they were, because type clicks in playlist mode do not save.
    EXPECT_EQ(ReadConPathFile().record, (ConPathRecord{"/Stored", "/Out", ""}));
    w.reset();

    // With no folder chosen a type click lists nothing.
    QFile::remove(ConPathFilePath());
    w = open(0);
    Click(w->ImageIn[4]);
    Click(w->ImageIn[4]);
    EXPECT_EQ(w->ListViewInput->RowCount(), 0);
    // The old current folder is restored so later tests resolve relative paths as before.
    QDir::setCurrent(before);
}

TEST_F(ConverterTest, DropsAddMatchingFilesAndIgnoreText)
{
    const QString f = folderWith("drop", {"one.ogg", "two.txt"});
    auto w = open();
    auto files = [](const QList<QUrl>& urls) {
        auto* data = new QMimeData;
        data->setUrls(urls);
        return data;
    };
    const QUrl one = QUrl::fromLocalFile(f + "/one.ogg");
    // The duplicate URL is added twice, the .txt file is filtered out, and the http URL is ignored
    // because it is not a local file.
    drop(w->ListViewInput, files({one, one, QUrl::fromLocalFile(f + "/two.txt"), QUrl("http://example.com/a.mp3")}));
    EXPECT_EQ(rowNames(*w), QStringList({"one.ogg", "one.ogg"}));
    EXPECT_EQ(rowChecks(*w), QList<bool>({false, false}));
    EXPECT_EQ(w->ListViewInput->Cell(1, 2), f + "/");
    auto* text = new QMimeData;
    text->setText(f + "/one.ogg");
    // A drop of plain text, even a valid path, adds nothing.
    drop(w->ListViewInput, text);
    EXPECT_EQ(w->ListViewInput->RowCount(), 2);
    EXPECT_FALSE(QFile::exists(ConPathFilePath()));  // drops save nothing
}

TEST_F(ConverterTest, ClicksOnTheListCheckRowsAndCountThem)
{
    const QString f = folderWith("in", {"a.mp3", "b.mp3", "c.mp3"});
    auto w = open();
    // Setting the folder text lists the folder's files without a browse.
    w->txtInputFile->setText(f);  // typing names a folder with files: listed at once
    ASSERT_EQ(w->ListViewInput->RowCount(), 3);

    // With no row clicked yet the double click has no row to check.
    w->ListViewInput_DblClick();  // no row clicked yet: nothing
    EXPECT_EQ(rowChecks(*w), QList<bool>({false, false, false}));
    // Row indices start at 1 here, so row 2 is b.mp3, and the double click then checks the second
    // row.
    w->ListViewInput_ItemClick(2);
    EXPECT_EQ(w->CurListIndex, 2);
    EXPECT_EQ(w->ListViewInput->ToolTipText(), f + "/b.mp3");
    w->ListViewInput_DblClick();
    EXPECT_EQ(rowChecks(*w), QList<bool>({false, true, false}));
    // The total counts the checked rows, not all the rows.
    EXPECT_EQ(w->Label10[1]->text(), "0 File Created/0 File Converted(Total 1)");

    // ImageAllClear[0] checks every row and ImageAllClear[1] clears them all, and the total
    // follows each time.
    Click(w->ImageAllClear[0]);
    EXPECT_EQ(w->FindAllCheck(), 3);
    EXPECT_EQ(w->Label10[1]->text(), "0 File Created/0 File Converted(Total 3)");
    Click(w->ImageAllClear[1]);
    EXPECT_EQ(rowChecks(*w), QList<bool>({false, false, false}));
    EXPECT_EQ(w->Label10[1]->text(), "0 File Created/0 File Converted(Total 0)");
}

TEST_F(ConverterTest, FolderLabelsTurnIntoBoxesAndBack)
{
    auto w = open();
    Click(w->LabelIn);
    EXPECT_TRUE(w->txtInputFile->isVisible());
    EXPECT_FALSE(w->LabelIn->isVisible());
    // Moving within the folder row keeps the box open, while moving below it turns the box back
    // into the label.
    MoveOver(w.get(), {300, 50});  // within the folder row: nothing changes
    EXPECT_TRUE(w->txtInputFile->isVisible());
    MoveOver(w.get(), {300, 100});
    EXPECT_FALSE(w->txtInputFile->isVisible());
    EXPECT_TRUE(w->LabelIn->isVisible());

    // A cancelled browse changes nothing; a chosen output folder shows in its label.
    Click(w->ImageOutPath);
    EXPECT_EQ(w->TextOutPath->text(), "Enter Output Directory");
    ui.queueFolder("/");
    Click(w->ImageOutPath);
    EXPECT_EQ(w->LabelOut->text(), "/");
    EXPECT_EQ(ui.folderBrowserTitles().last(), "Get Output Directory");
}
