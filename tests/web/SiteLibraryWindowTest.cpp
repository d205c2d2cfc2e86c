// The site library window over real files in the test's program folder.

#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"
#include "support/ListContents.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"
#include "web/SiteLibrary.h"
#include "web/SiteLibraryFiles.h"
#include "web/frmMp3site.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

// Two sites; the second has no address of its own.
const QByteArray TwoSites = "##one\n**http://one.example/Site\n((Intro one.\n##two\n((Intro two\n";

// Fixture that writes the site library file, opens the site window over it and drives its list by
// mouse and keyboard. The ScriptedUi member records the addresses, messages and help topics the
// window asks for, so each test can check them.
class SiteLibraryWindowTest : public ::testing::Test {
protected:
    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on and
    // a failed write also shows up as later mismatches.
    void writeLibrary(const QByteArray& bytes) { ASSERT_TRUE(WriteWholeFile(SiteLibraryPath(), bytes)); }
    QByteArray library() const { return ReadWholeFile(SiteLibraryPath()); }

    // Each call builds a new window over the shared rows, so a test that reopens sees what the
    // library file holds now. The exposure wait and the processed events let the window fill and
    // lay out its list before any check.
    std::unique_ptr<frmMp3site> open()
    {
        auto form = std::make_unique<frmMp3site>(rows, 0, nullptr);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
        return form;
    }

    static QStringList column(const frmMp3site& form, int k) { return ListRowCells(*form.ListViewSite, k); }
    // Positions count from 1, as in IsSelected(1) for the first row, so position 1 is model row 0.
    // The click lands on the centre of the name cell in column 1, which is always visible.
    static void clickRow(frmMp3site& form, int position)
    {
        ReportListView* list = form.ListViewSite;
        const QRect cell = list->visualRect(list->model()->index(position - 1, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Same 1-based mapping as clickRow. A double-click is how the tests ask the window to open a
    // site's address.
    static void doubleClickRow(frmMp3site& form, int position)
    {
        ReportListView* list = form.ListViewSite;
        const QRect cell = list->visualRect(list->model()->index(position - 1, 1));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Drives the list's own label edit as a user would: it starts the edit on a row, types over
    // the whole text and commits with Return.
    static void editIndex(frmMp3site& form, int position, const QString& text)
    {
        form.ListViewSite->StartLabelEdit(position);
        // The open editor; closed ones linger hidden until they are deleted.
        QLineEdit* editor = nullptr;
        // The last visible line edit among the list's children is taken as the one just opened.
        for (QLineEdit* line : form.ListViewSite->findChildren<QLineEdit*>())
            if (line->isVisible())
                editor = line;
        // If no editor opened, this returns from the helper before anything is typed.
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The events are processed so the committed edit is handled before the caller reads the
        // rows or the file.
        QApplication::processEvents();
    }

    ScriptedUi ui;
    MemoryPlaylistRows rows;
};

}

TEST_F(SiteLibraryWindowTest, ReopenedTheRowsShowTheLibrary)
{
    writeLibrary(ConvertSiteSource({}, TwoSites));
    auto form = open();
    // After a plain conversion columns 0 and 3 read the same. Later tests change column 0 by
    // editing and column 3 by rewriting bytes, so they are separate values.
    EXPECT_EQ(column(*form, 0), QStringList({"001", "002"}));
    EXPECT_EQ(column(*form, 1), QStringList({"One", "Two"}));
    EXPECT_EQ(column(*form, 2), QStringList({"Intro one.", "Intro two"}));
    EXPECT_EQ(column(*form, 3), QStringList({"001", "002"}));
    EXPECT_TRUE(form->ListViewSite->IsSelected(1));
    EXPECT_FALSE(form->ListViewSite->IsSelected(2));
    EXPECT_TRUE(form->Text1->toPlainText().isEmpty());
    EXPECT_EQ(form->ListViewSite->ToolTipText(), "DoubleClick to visit the site and find MP3 music.");
    EXPECT_TRUE(form->ListViewSite->HideColumnHeaders());
    // Long names are cut with their whole text as tip, never wrapped.
    EXPECT_FALSE(form->ListViewSite->LabelWrap());
    // Widths from the list's width: / 8, / 3.6, / 10; the introductions take
    // the rest, so that all four columns show without a scroll bar.
    ReportListView& list = *form->ListViewSite;
    // Worked example: with a width of 720, the columns are 90, 200 and 72 wide. The introductions
    // get the viewport width less 362.
    const int width = list.width();
    EXPECT_EQ(list.ColumnWidth(0), qRound(width / 8.0));
    EXPECT_EQ(list.ColumnWidth(1), qRound(width / 3.6));
    EXPECT_EQ(list.ColumnWidth(3), qRound(width / 10.0));
    EXPECT_EQ(list.ColumnWidth(0) + list.ColumnWidth(1) + list.ColumnWidth(2) + list.ColumnWidth(3),
              list.viewport()->width());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    EXPECT_EQ(form->LabelName->text(), "MP3 WebSites");
    // The heading sits 4 pixels right of column 0's edge, above the names.
    EXPECT_EQ(form->LabelName->x(), list.x() + list.ColumnWidth(0) + 4);

    // The first row, selected, shows no highlight while the box shows no
    // introduction; a click shows both.
    const auto rowGround = [&](int position) {
        // The pixel two in from the right edge of a row's name cell, halfway down, is taken as
        // that row's background.
        const QRect row = list.visualRect(list.model()->index(position - 1, 1));
        return list.viewport()->grab(row).toImage().pixelColor(row.width() - 2, row.height() / 2);
    };
    EXPECT_EQ(rowGround(1), list.palette().color(QPalette::Base));
    clickRow(*form, 2);
    EXPECT_NE(rowGround(2), list.palette().color(QPalette::Base));
    EXPECT_EQ(rowGround(1), list.palette().color(QPalette::Base));
    // The box shows the second introduction with "..." added, while its list cell shows it as
    // written.
    EXPECT_EQ(form->Text1->toPlainText(), "Intro two...");
    clickRow(*form, 1);
    EXPECT_EQ(form->Text1->toPlainText(), "Intro one.");

    // The second site took the first one's address.
    doubleClickRow(*form, 2);
    // The size is asserted first, so a missing address fails here rather than indexing past the
    // end.
    ASSERT_EQ(ui.openedUrls().size(), 1);
    EXPECT_EQ(ui.openedUrls()[0].toString(), "http://one.example/Site");
}

TEST_F(SiteLibraryWindowTest, LongIntroductionsAndWildRecordNumbers)
{
    QByteArray bytes = ConvertSiteSource(
        {}, "##a\n**a.example\n((" + QByteArray(100, 'x') + "\n##b\n**b.example\n((" + QByteArray(101, 'y') + "\n");
    // Rewrites the 32-bit little-endian value at these offsets that column 3 then shows. 7 is
    // padded to three digits, while 1234 shows in full.
    qToLittleEndian<qint32>(7, bytes.data() + 100 + 770);
    qToLittleEndian<qint32>(1234, bytes.data() + 900 + 770);
    writeLibrary(bytes);
    auto form = open();
    EXPECT_EQ(column(*form, 2), QStringList({QString(100, 'x'), QString(101, 'y').left(100) + "..."}));
    EXPECT_EQ(column(*form, 3), QStringList({"007", "1234"}));

    // Neither record number names a record the library holds: nothing acts.
    clickRow(*form, 1);
    doubleClickRow(*form, 2);
    editIndex(*form, 2, "000");
    EXPECT_TRUE(form->Text1->toPlainText().isEmpty());
    EXPECT_TRUE(ui.openedUrls().isEmpty());
    EXPECT_EQ(library(), bytes);
    EXPECT_EQ(column(*form, 0), QStringList({"001", "002"}));
}

TEST_F(SiteLibraryWindowTest, AnEditedIndexMovesItsRowAndIsStored)
{
    writeLibrary(ConvertSiteSource({}, TwoSites));
    const QByteArray before = library();
    auto form = open();
    // Row 2's new index sorts it to the top. Column 3 still shows it came from record 2.
    editIndex(*form, 2, "000");
    EXPECT_EQ(column(*form, 0), QStringList({"000", "001"}));
    EXPECT_EQ(column(*form, 3), QStringList({"002", "001"}));
    QByteArray expected = before;
    // The five replaced bytes are the three typed digits followed by two backslashes; the literal
    // is five characters long.
    expected.replace(900 + 100, 5, "000\\\\");
    EXPECT_EQ(library(), expected);

    // After the move, row 1 is the second site: it shows that site's introduction and opens the
    // address it took from the first site.
    clickRow(*form, 1);
    EXPECT_EQ(form->Text1->toPlainText(), "Intro two...");
    doubleClickRow(*form, 1);
    ASSERT_EQ(ui.openedUrls().size(), 1);
    EXPECT_EQ(ui.openedUrls()[0].toString(), "http://one.example/Site");

    // One character: the mark and two blanks; the row keeps what was typed.
    editIndex(*form, 2, "7");
    // Five bytes: the digit, two backslashes and two blanks.
    EXPECT_EQ(library().mid(100 + 100, 5), "7\\\\  ");
    EXPECT_EQ(column(*form, 0), QStringList({"000", "7"}));
    // Four characters keep three and the mark; the next fill shows three.
    editIndex(*form, 2, "1234");
    EXPECT_EQ(library().mid(100 + 100, 5), "123\\\\");
    // Reopening refills the list from the file. The stored "123" shows, and the rows stay ordered
    // by index, so Two is above One.
    form = open();
    EXPECT_EQ(column(*form, 0), QStringList({"000", "123"}));
    EXPECT_EQ(column(*form, 1), QStringList({"Two", "One"}));
}

TEST_F(SiteLibraryWindowTest, AFailedSaveKeepsTheFileAndTheRowsIndex)
{
    writeLibrary(ConvertSiteSource({}, TwoSites));
    const QByteArray before = library();
    auto form = open();
    {
        // The edit's save runs while this WriteSizeLimit object is alive, and the test expects
        // that save to fail.
        const WriteSizeLimit full(1024);
        editIndex(*form, 2, "000");
    }
    // On the failed save the file stays as it was, the row's index goes back to its old value, and
    // exactly one exclamation message is shown.
    EXPECT_EQ(library(), before);
    EXPECT_EQ(column(*form, 0), QStringList({"001", "002"}));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Exclamation);
}

TEST_F(SiteLibraryWindowTest, EnterAtOpeningConvertsNothingTabThenEnterConverts)
{
    writeLibrary(ConvertSiteSource({}, TwoSites));
    const QByteArray before = library();
    ASSERT_TRUE(WriteWholeFile(SiteSourcePath(), "##only\n**only.example\n((Just one.\n"));
    auto form = open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Focus starts in the list. Return, Space and Enter there start no conversion, even though a
    // source file is present.
    EXPECT_EQ(QApplication::focusWidget(), form->ListViewSite);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(library(), before);

    // Tab moves focus to Command1, which converts on Return even though it lies outside the
    // window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Command1);
    EXPECT_EQ(form->Command1->text(), "Create Site Lib");
    // The button lies outside the window's visible area.
    EXPECT_FALSE(form->rect().intersects(form->Command1->geometry()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const QByteArray converted = library();
    // The new library holds one site, but the file keeps its old 1700 bytes, with everything from
    // offset 900 unchanged.
    EXPECT_EQ(SiteCountOf(converted), 1);
    // Record 2 stays behind the new count.
    EXPECT_EQ(converted.size(), 1700);
    EXPECT_EQ(converted.mid(900), before.mid(900));
    // The list is not refilled.
    EXPECT_EQ(form->ListViewSite->RowCount(), 2);
}

TEST_F(SiteLibraryWindowTest, ConversionWithoutASourceLeavesTheLibrary)
{
    writeLibrary(ConvertSiteSource({}, TwoSites));
    const QByteArray before = library();
    auto form = open();
    // The click is called directly with no source file in the folder, so there is nothing to
    // convert.
    form->Command1_Click();
    EXPECT_EQ(library(), before);
}

TEST_F(SiteLibraryWindowTest, AFreshProgramFolderShowsTheBuiltInSites)
{
    // With neither a library nor a source file, opening writes a source file and shows the
    // built-in sites: these five names and at least six in all.
    auto form = open();
    const QStringList names = column(*form, 1);
    for (const char* site : {"Free Music Archive", "Jamendo", "The ccMixter community", "Musopen", "Bandcamp"})
        EXPECT_TRUE(names.contains(site)) << site;
    EXPECT_GE(names.size(), 6);
    EXPECT_TRUE(QFile::exists(SiteSourcePath()));
    // Every built-in site has its own address and introduction.
    for (const SiteRecord& site : ReadSites(library())) {
        EXPECT_TRUE(site.Url.startsWith("https://")) << site.Name.toStdString();
        EXPECT_FALSE(site.Intro.isEmpty());
    }
}

TEST_F(SiteLibraryWindowTest, AnExistingLibraryIsUsedAsItStands)
{
    // An empty library shows no sites and is not replaced.
    writeLibrary({});
    auto form = open();
    EXPECT_EQ(form->ListViewSite->RowCount(), 0);
    EXPECT_TRUE(QFile::exists(SiteLibraryPath()));
    EXPECT_TRUE(library().isEmpty());
    EXPECT_FALSE(QFile::exists(SiteSourcePath()));
    // A double-click on the empty list opens nothing.
    doubleClickRow(*form, 1);
    EXPECT_TRUE(ui.openedUrls().isEmpty());

    // A user's own source, with no library, is converted rather than replaced.
    QFile::remove(SiteLibraryPath());
    ASSERT_TRUE(WriteWholeFile(SiteSourcePath(), TwoSites));
    form = open();
    EXPECT_EQ(column(*form, 1), QStringList({"One", "Two"}));
    EXPECT_EQ(ReadWholeFile(SiteSourcePath()), TwoSites);

    // Foreign bytes with a count far beyond the file show the records held.
    QByteArray damaged = ConvertSiteSource({}, TwoSites) + QByteArray(300, '\xff');
    // The first 32-bit value is set to the largest count, and 300 0xff bytes follow the records.
    // The window still lists only the two records the file holds.
    qToLittleEndian<qint32>(0x7fffffff, damaged.data());
    writeLibrary(damaged);
    form = open();
    EXPECT_EQ(form->ListViewSite->RowCount(), 2);
}

TEST_F(SiteLibraryWindowTest, HelpQuitAndTitleDrag)
{
    writeLibrary(ConvertSiteSource({}, TwoSites));
    auto form = open();
    // The window opens at a fixed 560 by 430.
    EXPECT_EQ(form->size(), QSize(560, 430));
    EXPECT_EQ(form->LabelTitle->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form->ImageQuit->cursor().shape(), Qt::PointingHandCursor);
    // The help image asks for the sites topic of the overview page.
    QTest::mouseClick(form->ImageHelp, Qt::LeftButton);
    EXPECT_EQ(ui.helpTopics(), QStringList({"overview.htm#sites"}));

    const QPoint start = form->pos();
    // Press at (20,10), then a move with the left button held to (50,30). The hand-built event
    // carries the button state, so the title sees a drag, and the window moves by the same
    // (30,20).
    QTest::mousePress(form->LabelTitle, Qt::LeftButton, {}, QPoint(20, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 30), form->LabelTitle->mapToGlobal(QPointF(50, 30)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->LabelTitle, &move);
    QTest::mouseRelease(form->LabelTitle, Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(form->pos(), start + QPoint(30, 20));

    // The quit image hides the window.
    QTest::mouseClick(form->ImageQuit, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}
