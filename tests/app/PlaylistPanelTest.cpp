// The playlist panel of the main window through its real widgets: buttons,
// scroll strip, drops, the File, pop-up, Burn and Convert menus and sorting.

#include "ShellFixture.h"

#include "app/frmMain.h"
#include "common/records/CurPath.h"
#include "common/records/HandOver.h"
#include "common/records/UpdateSettings.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/PlayItems.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/RowTexts.h"
#include "support/QtPrinters.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "support/WaitForAdds.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <vector>

namespace {

// A main window whose player stop and tool windows are logged, with the
// hand-over codes as they stand when the window opens.
class PanelForm : public frmMain {
public:
    // Clicks and window openings in the order they happened.
    QStringList log;

    // Logs the index, then runs the real handler, so the play button's action still happens. Burn
    // and Convert entries send index 3 here before opening their window.
    void ImagePlayButton_Click(int Index) override
    {
        log << QStringLiteral("click %1").arg(Index);
        frmMain::ImagePlayButton_Click(Index);
    }
    // Opens nothing; it logs the window's name and BurnFrom and ConvertFrom as they stand at that
    // moment. That is how the tests see which code an entry stored.
    void OpenWindow(ToolWindow window) override
    {
        log << QStringLiteral("%1 burn %2 convert %3")
                   .arg(QString::fromLatin1(ToolWindowName(window)))
                   .arg(BurnFrom)
                   .arg(ConvertFrom);
    }

    // Row titles with the leading number removed, rows 1-based: "2.T3" gives "T3" and "4.A//B"
    // gives "A//B".
    QStringList titles() const
    {
        QStringList t;
        for (int p = 1; p <= ListViewPlaylist->RowCount(); ++p)
            t << KillTitleHead(ListViewPlaylist->Text(p));
        return t;
    }
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (int p = 1; p <= ListViewPlaylist->RowCount(); ++p)
            if (ListViewPlaylist->IsSelected(p))
                rows << p;
        return rows;
    }
};

// Writes 8000 samples of 1000 and returns the full path.
QString writeTone(const QString& name)
{
    WriteMonoWav(HomeFile(name), std::vector<short>(8000, 1000));
    return HomeFile(name);
}

class PlaylistPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SkipFirstRunLiveUpdate();
        // These counters live beyond a single test, so each test starts them at 0.
        CurPlayItem = LastPlayItem = ClickedPlayItem = 0;
        BurnFrom = ConvertFrom = 0;
        ASSERT_TRUE(form.Form_Load());
        AllowSlowProbes(form);
        list = form.ListViewPlaylist;
    }

    // Rows added as a playlist reader adds them: no probe, no sort.
    void addRows(int count, const QString& folder = QStringLiteral("/music/"))
    {
        list->BeginBulkUpdate();
        // Numbering continues after the rows already there: with 3 rows, count 2 adds rows 4 and
        // 5. Cells 1 to 6 are duration "0:0" plus n mod 10 (n 12 gives "0:02"), type, size,
        // folder, "f<n>.wav" and "fmt<n>".
        for (int n = list->RowCount() + 1; count-- > 0; ++n)
            list->AddRow(RowText(n, QStringLiteral("T%1").arg(n)),
                         {QStringLiteral("0:0%1").arg(n % 10), QStringLiteral("wav"), QStringLiteral("0.1m"), folder,
                          QStringLiteral("f%1.wav").arg(n), QStringLiteral("fmt%1").arg(n)});
        list->EndBulkUpdate();
    }

    void click(QWidget* w)
    {
        Press(w);
        Release(w);
    }

    void trigger(QAction* action) { action->trigger(); }

    ScriptedUi ui;
    PanelForm form;
    ReportListView* list = nullptr;
};

}

// Each entry stores its code in exactly one of BurnFrom or ConvertFrom. It clicks play button 3
// first, then opens its window.
TEST_F(PlaylistPanelTest, BurnAndConvertEntriesStoreTheirCodeStopAndOpenTheirWindow)
{
    struct Case {
        QAction* action;
        QString opened;
    };
    const MainMenus& m = form.Menus;
    const Case cases[] = {
        {m.mBurn[0], "CDWriterMain burn 0 convert 7"},
        {m.mBurn[2], "CDWriterMain burn 2 convert 7"},
        {m.mBurn[3], "CDWriterMain burn 3 convert 7"},
        {m.mBurn[4], "CDWriterMain burn 4 convert 7"},
        {m.mConvert[0], "ConverterfrmDialog burn 7 convert 0"},
        {m.mConvert[2], "ConverterfrmDialog burn 7 convert 2"},
        {m.mConvert[3], "ConverterfrmDialog burn 7 convert 3"},
        {m.mConvert[4], "ConverterfrmDialog burn 7 convert 4"},
        {m.mnpop[9], "CDWriterMain burn 2 convert 7"},
        {m.mnpop[10], "CDWriterMain burn 3 convert 7"},
        {m.mnpop[11], "CDWriterMain burn 4 convert 7"},
        {m.mnpop[13], "ConverterfrmDialog burn 7 convert 2"},
        {m.mnpop[14], "ConverterfrmDialog burn 7 convert 3"},
        {m.mnpop[15], "ConverterfrmDialog burn 7 convert 4"},
    };
    for (const Case& c : cases) {
        // 7 is no code: it shows which of the two bytes the entry left alone.
        BurnFrom = ConvertFrom = 7;
        form.log.clear();
        trigger(c.action);
        // Exactly two lines in this order, so the click comes before the window opens.
        EXPECT_EQ(form.log, QStringList({"click 3", c.opened})) << c.action->text().toStdString();
    }
}

TEST_F(PlaylistPanelTest, EditTagsOpensTheTagEditorOnTheCurrentRowAndExitShutsDown)
{
    for (QAction* entry : {form.Menus.mnfile[8], form.Menus.mnpop[7]}) {
        Opened opened;
        CloseNextPopup(opened);
        trigger(entry);
        // Both the File entry and the pop-up entry open nothing on an empty list.
        EXPECT_TRUE(opened.name.isEmpty()) << "an empty list opens nothing";
        QApplication::processEvents();
    }
    writeTone("a.wav");
    addRows(3, HomeFile(""));
    // Every row names the real a.wav in the home folder, so the tag editor has a file to open.
    for (int p = 1; p <= 3; ++p)
        list->SetCell(p, 5, "a.wav");
    for (QAction* entry : {form.Menus.mnfile[8], form.Menus.mnpop[7]}) {
        // With CurPlayItem 0, the entry opens row 1 and leaves it current.
        CurPlayItem = 0;
        Opened opened;
        CloseNextPopup(opened);
        trigger(entry);
        EXPECT_EQ(opened.name, "frmInfo");
        EXPECT_EQ(CurPlayItem, 1);
    }

    // Default.kvp is deleted first, so finding three entries proves Exit writes it.
    QFile::remove(HomeFile("Default.kvp"));
    trigger(form.Menus.mnfile[10]);
    EXPECT_FALSE(form.isVisible());
    const PlaylistReading saved = ReadPlaylistFile(HomeFile("Default.kvp"), PlaylistKind::Kvp, KvpConversion::InMemory);
    EXPECT_EQ(saved.entriesRead, 3);
}

TEST_F(PlaylistPanelTest, EverySortFlipsTheDirectionAndComparesAsText)
{
    struct Row {
        const char* title;
        const char* duration;
        const char* type;
        const char* size;
        const char* folder;
    };
    const Row rows[] = {
        {"cherry", "10:05", "mp3", "12.0m", "/b/"},
        {"Apple", "2:30", "wav", "3.7m", "/a/"},
        {"banana", "3:07", "ogg", ".5m", "/b/"},
    };
    struct Case {
        int index;
        QStringList first;   // after start-up the first sort is descending
        QStringList second;  // the same entry again: ascending
    };
    // Index 0 sorts on the row text, which starts with the number. Descending is therefore
    // "3.banana", "2.Apple", "1.cherry".
    const Case cases[] = {
        {0, {"banana", "Apple", "cherry"}, {"cherry", "Apple", "banana"}},
        {1, {"cherry", "banana", "Apple"}, {"Apple", "banana", "cherry"}},
        {2, {"banana", "Apple", "cherry"}, {"cherry", "Apple", "banana"}},  // "10:05" < "2:30"
        {3, {"Apple", "banana", "cherry"}, {"cherry", "banana", "Apple"}},
        {4, {"Apple", "cherry", "banana"}, {"banana", "cherry", "Apple"}},  // ".5m" < "12.0m" < "3.7m"
        {5, {"cherry", "banana", "Apple"}, {"Apple", "cherry", "banana"}},  // one folder keeps its order
    };
    for (const Case& c : cases) {
        // The Sort menu and the pop-up's sort menu must behave alike.
        for (const QVector<QAction*>* menu : {&form.Menus.mnSort, &form.Menus.mnpopsort}) {
            list->Clear();
            int n = 1;
            for (const Row& r : rows)
                list->AddRow(RowText(n++, r.title), {r.duration, r.type, r.size, r.folder, "x.wav", ""});
            // Start from row-number order and ascending, as after start-up.
            list->SetSortKey(0);
            list->SetSortOrder(0);
            trigger((*menu)[c.index]);
            EXPECT_EQ(form.titles(), c.first) << "first sort by " << c.index;
            // The first sort leaves SortOrder 1 (descending) and the repeat leaves 0.
            EXPECT_EQ(list->SortOrder(), 1);
            trigger((*menu)[c.index]);
            EXPECT_EQ(form.titles(), c.second) << "second sort by " << c.index;
            EXPECT_EQ(list->SortOrder(), 0);
        }
    }
    // An index sort after a title sort brings the numbers back in order.
    list->Clear();
    // With twelve rows, a plain text order would put "10." to "12." before "2."; the expectation
    // is rows 1 to 12 in number order.
    addRows(12);
    trigger(form.Menus.mnSort[1]);
    trigger(form.Menus.mnSort[0]);
    ASSERT_EQ(list->SortOrder(), 0);
    for (int p = 1; p <= 12; ++p)
        EXPECT_EQ(list->Text(p), RowText(p, QStringLiteral("T%1").arg(p)));
}

TEST_F(PlaylistPanelTest, LongListKeepsItsOrderThroughShutDownAndStartUp)
{
    writeTone("a.wav");
    list->BeginBulkUpdate();
    for (int n = 1; n <= 1200; ++n)
        list->AddRow(RowText(n, QStringLiteral("T%1").arg(n)),
                     {"0:01", "wav", "0.1m", HomeFile(""), "a.wav", "fmt"});
    list->EndBulkUpdate();
    trigger(form.Menus.mnSort[0]);
    // Unloading saves the sorted list. Each of the two loads below must read it back unchanged, so
    // a load followed by an unload keeps the order.
    form.Form_Unload();

    for (int start = 0; start < 2; ++start) {
        PanelForm again;
        ASSERT_TRUE(again.Form_Load());
        ASSERT_EQ(again.ListViewPlaylist->RowCount(), 1200);
        for (int p = 1; p <= 1200; ++p)
            ASSERT_EQ(again.ListViewPlaylist->Text(p), RowText(p, QStringLiteral("T%1").arg(p))) << "start " << start;
        again.Form_Unload();
    }
}

TEST_F(PlaylistPanelTest, UpAndDownButtonsMoveTheWholeEntryAndKeepNumbersInPlace)
{
    addRows(6);
    // A folder 250 characters long, slashes included, which must move intact with its row.
    const QString longFolder = QStringLiteral("/") + QString(248, QLatin1Char('d')) + QStringLiteral("/");
    list->SetText(4, "4.A//B");
    list->SetCell(4, 2, "ab");
    list->SetCell(4, 4, longFolder);
    for (int p = 1; p <= 6; ++p)
        list->SetCell(p, 7, QStringLiteral("key%1").arg(p));
    list->SetSelected(3, true);
    list->SetSelected(4, true);
    list->SetBold(3, true);
    CurPlayItem = LastPlayItem = 3;

    // Up moves selected rows 3 and 4 up one, and T2 drops below them. The numbers stay in place
    // (row 2 reads "2.T3"). Cells 1 to 6, bold and the selection move with the entry; column 7 and
    // the current and last play rows stay put.
    click(form.ImageListCmd[4]);
    EXPECT_EQ(form.titles(), QStringList({"T1", "T3", "A//B", "T2", "T5", "T6"}));
    EXPECT_EQ(list->Text(2), "2.T3");
    EXPECT_EQ(form.selectedRows(), QList<int>({2, 3}));
    EXPECT_TRUE(list->IsBold(2));
    EXPECT_FALSE(list->IsBold(3));
    EXPECT_EQ(list->Cell(2, 5), "f3.wav");
    EXPECT_EQ(list->Cell(2, 6), "fmt3");
    EXPECT_EQ(list->Cell(3, 2), "ab");
    EXPECT_EQ(list->Cell(3, 4), longFolder);
    EXPECT_EQ(list->Cell(2, 7), "key2") << "the sort key stays with the place";
    EXPECT_EQ(CurPlayItem, 3);
    EXPECT_EQ(LastPlayItem, 3);

    // A block against the bottom rotates.
    for (int p = 1; p <= 6; ++p)
        list->SetSelected(p, p >= 4);
    // The block 4 to 6 touches the bottom, so Down wraps the last row (T6) to just above the
    // block, and the selection stays on rows 4 to 6.
    click(form.ImageListCmd[5]);
    EXPECT_EQ(form.titles(), QStringList({"T1", "T3", "A//B", "T6", "T2", "T5"}));
    EXPECT_EQ(form.selectedRows(), QList<int>({4, 5, 6}));
    for (int p = 1; p <= 6; ++p)
        EXPECT_TRUE(list->Text(p).startsWith(QString::number(p) + "."));
}

TEST_F(PlaylistPanelTest, ThumbFollowsArrowsDragsTrackClicksAndAdds)
{
    ImageControl* thumb = form.PictureListBut;
    click(form.ImageListUpDn[1]);
    // The thumb runs from y 15 at the top to y 80 at the bottom.
    EXPECT_EQ(thumb->y(), 80) << "an empty list puts the thumb at the bottom";

    addRows(100);
    list->EnsureVisible(1);
    click(form.ImageListUpDn[0]);
    EXPECT_EQ(thumb->y(), 15);

    // Dragged down to 47: rows 47 to 54; one pixel back up: rows 39 to 46.
    MoveOver(thumb, {5, 9 + 32}, Qt::LeftButton);
    EXPECT_EQ(thumb->y(), 47);
    EXPECT_EQ(list->TopIndex(), 47);
    MoveOver(thumb, {5, 9 - 1}, Qt::LeftButton);
    EXPECT_EQ(thumb->y(), 46);
    EXPECT_EQ(list->TopIndex(), 39);
    MoveOver(thumb, {5, 9 + 20}, Qt::NoButton);
    EXPECT_EQ(thumb->y(), 46) << "no drag without the left button";

    click(form.ImageListUpDn[1]);
    EXPECT_EQ(list->TopIndex(), 40);
    EXPECT_EQ(thumb->y(), 42);  // 14 + 66 * 40 / 93

    // A release low on the strip jumps to the end. With 100 rows and eight visible, the last top
    // row is 93.
    Release(form.PictureScroll, {10, 95});
    EXPECT_EQ(thumb->y(), 80);
    EXPECT_EQ(list->TopIndex(), 93);

    list->EnsureVisible(1);
    form.MoveScrollBar();
    EXPECT_EQ(thumb->y(), 15);
    writeTone("added.wav");
    form.AddFiletoList(HomeFile(""), "added.wav");
    ASSERT_EQ(list->RowCount(), 101);
    // The added file is scrolled into view: 101 rows put the top at 94 and the thumb at the
    // bottom.
    EXPECT_EQ(list->TopIndex(), 94);
    EXPECT_EQ(thumb->y(), 80);

    // A delete leaves the thumb until the next arrow click places it.
    for (int p = 1; p <= 101; ++p)
        list->SetSelected(p, p > 9);
    // Answers the delete question with Yes.
    ui.queueButton(MsgResult::Yes);
    click(form.ImageListCmd[1]);
    ASSERT_EQ(list->RowCount(), 9);
    EXPECT_EQ(thumb->y(), 80);
    list->EnsureVisible(1);
    click(form.ImageListUpDn[0]);
    EXPECT_EQ(thumb->y(), 15);
    click(form.ImageListUpDn[1]);
    EXPECT_EQ(list->TopIndex(), 2);
    EXPECT_EQ(thumb->y(), 80) << "9 rows: F = 2 is the bottom";
}

TEST_F(PlaylistPanelTest, DropsAddFilesAndPlaylistsButNoFoldersOrOtherData)
{
    const QString a = writeTone("a.wav");
    const QString b = writeTone("b.wav");
    const QString c = writeTone("c.wav");
    QDir(HomeFile("")).mkpath("folder");
    WriteWholeFile(HomeFile("list.m3u"), ("#EXTM3U\r\n#EXTINF:1,b\r\n" + b + "\r\n#EXTINF:1,c\r\n" + c + "\r\n").toUtf8());
    QFile::remove(HomeFile("Default.kvp"));

    // A file, a folder and an m3u are dropped together. The folder adds nothing, and the m3u adds
    // its two entries after a.
    DragAndDrop(list->viewport(), LocalFiles({a, HomeFile("folder"), HomeFile("list.m3u")}));
    ASSERT_TRUE(WaitForAdds(form));
    EXPECT_EQ(form.titles(), QStringList({"a", "b", "c"}));
    const PlaylistReading saved = ReadPlaylistFile(HomeFile("Default.kvp"), PlaylistKind::Kvp, KvpConversion::InMemory);
    EXPECT_EQ(saved.entriesRead, 3);

    auto* text = new QMimeData;
    text->setText("not files");
    // Plain text is refused already while dragging over the list, and a drop of it adds no row.
    QDragMoveEvent over(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &over);
    EXPECT_FALSE(over.isAccepted());
    DragAndDrop(list->viewport(), text);
    EXPECT_EQ(list->RowCount(), 3);
}

TEST_F(PlaylistPanelTest, AddDeleteOpenAndSaveButtons)
{
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
        writeTone(name);
    const QString home = QDir(HomeFile("")).absolutePath();

    // Cancelled: nothing added, nothing enabled, the default playlist saved.
    QFile::remove(HomeFile("Default.kvp"));
    // No files are queued, so the add dialog returns nothing.
    click(form.ImageListCmd[0]);
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_FALSE(form.ImagePlayButton[2]->isEnabled());
    EXPECT_TRUE(QFile::exists(HomeFile("Default.kvp")));

    // Nothing to delete or save: no question, no dialog.
    const qsizetype dialogs = ui.fileDialogs().size();
    click(form.ImageListCmd[1]);
    click(form.ImageListCmd[3]);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(ui.fileDialogs().size(), dialogs);

    // Cleared so the check proves an add sets CurPath to the chosen folder plus "/".
    CurPath.clear();
    ui.queueFiles(home, {"a.wav", "b.wav", "c.wav"});
    click(form.ImageListCmd[0]);
    ASSERT_TRUE(WaitForAdds(form));
    EXPECT_EQ(list->RowCount(), 3);
    EXPECT_EQ(CurPath, home + "/");
    EXPECT_TRUE(form.ImagePlayButton[2]->isEnabled());
    EXPECT_EQ(ui.fileDialogs().last().title, "Add audio files");

    ui.queueFiles(home, {"saved.m3u"});
    click(form.ImageListCmd[3]);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().last().text, "Saved successfully!");

    list->SetSelected(2, true);
    ui.queueButton(MsgResult::Yes);
    click(form.ImageListCmd[1]);
    EXPECT_EQ(list->RowCount(), 2);

    ui.queueFiles(home, {"saved.m3u"});
    click(form.ImageListCmd[2]);
    EXPECT_EQ(ui.fileDialogs().last().title, "Open playlist");
    // Three rows, not 2 + 3, so opening the playlist replaces the list instead of appending.
    EXPECT_EQ(list->RowCount(), 3);
}

TEST_F(PlaylistPanelTest, ButtonLooksSelectionHintAndPopUpMenu)
{
    MoveOver(form.ImageListCmd[2]);
    // Hovering button 2 reports 3 as the raised button and draws its raised picture.
    EXPECT_EQ(form.UpCmdButton(), 3);
    EXPECT_TRUE(form.ImageListCmd[2]->hasPicture());
    EXPECT_EQ(form.ImageListCmd[0]->toolTip(), "Add audio files");
    EXPECT_EQ(form.ImageListCmd[3]->toolTip(), "Save playlist");
    EXPECT_TRUE(form.ImageListCmd[4]->toolTip().isEmpty());

    // Moving over the list clears the raised button and its picture.
    MoveOver(list->viewport(), {20, 20});
    EXPECT_EQ(form.UpCmdButton(), 0);
    EXPECT_FALSE(form.ImageListCmd[2]->hasPicture());
    EXPECT_EQ(list->ToolTipText(), "Hold CTRL to select more than 1");

    Opened opened;
    CloseNextPopup(opened);
    // A right press on the list pops the playlist pop-up menu.
    Press(list->viewport(), {20, 20}, Qt::RightButton);
    EXPECT_EQ(opened.name, "popmn");
}
