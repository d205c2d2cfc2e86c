// The real backend, driven through its own Qt dialogs under the offscreen platform.

#include "platform/ui/FileFilter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiBackend.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QLocale>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

namespace {
// Runs act on the first modal dialog of type T once it is up.
template <typename T>
void whenShown(std::function<void(T*)> act)
{
    // The timer has no parent and is created on the heap, so it outlives this call. It polls every
    // 10 ms because the dialog only opens inside the blocking call that comes after whenShown
    // returns. Once it has acted, it removes itself with deleteLater.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Until the wanted dialog is up, activeModalWidget is null or of another type, so
        // qobject_cast yields null and the timer keeps polling.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopping before act runs means that, if act spins an event loop of its own, the
            // timer cannot fire again on the same dialog.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    // The first tick can only be handled once an event loop runs, so the call that opens the
    // dialog must come after whenShown.
    timer->start(10);
}
}

TEST(QtUiTest, MessageBoxShowsIconButtonsAndTitle)
{
    // Each case pairs the wrapper's buttons and icon with the Qt buttons and icon expected on
    // screen, the button the test presses and the result MsgBox must return.
    struct Case {
        MsgButtons buttons;
        MsgIcon icon;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon qtIcon;
        QMessageBox::StandardButton press;  // NoButton: close the box
        MsgResult expected;
    };
    // In the first three cases the box is closed rather than clicked, and the expected results
    // show how closing maps: Ok for a lone Ok, Cancel for OkCancel and No for YesNo.
    const Case cases[] = {
        {MsgButtons::Ok, MsgIcon::None, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::NoButton, MsgResult::Ok},
        {MsgButtons::OkCancel, MsgIcon::Information, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Information, QMessageBox::NoButton, MsgResult::Cancel},
        {MsgButtons::YesNo, MsgIcon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
         QMessageBox::NoButton, MsgResult::No},
        {MsgButtons::YesNoCancel, MsgIcon::Exclamation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Warning, QMessageBox::Yes, MsgResult::Yes},
        {MsgButtons::RetryCancel, MsgIcon::Critical, QMessageBox::Retry | QMessageBox::Cancel,
         QMessageBox::Critical, QMessageBox::Retry, MsgResult::Retry},
    };
    for (const Case& c : cases) {
        QMessageBox::StandardButtons seenButtons;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QString seenTitle, seenText;
        // The handler runs inside the modal loop of MsgBox on the next line, so the captured
        // values are filled in before the EXPECTs read them.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            seenButtons = box->standardButtons();
            seenIcon = box->icon();
            seenTitle = box->windowTitle();
            seenText = box->text();
            if (c.press == QMessageBox::NoButton)
                box->close();  // the close box
            else
                box->button(c.press)->click();
        });
        // No title is passed here, so the fixed application title is expected on the box. The
        // markup must come back as the text unchanged.
        EXPECT_EQ(MsgBox("<b>plain</b>", c.buttons, c.icon), c.expected);
        EXPECT_EQ(seenButtons, c.shown);
        EXPECT_EQ(seenIcon, c.qtIcon);
        EXPECT_EQ(seenTitle, "Tunemill");
        EXPECT_EQ(seenText, "<b>plain</b>");
    }
}

TEST(QtUiTest, FileDialogTakesFiltersFlagsAndReturnsTheChoice)
{
    // Both files must exist because FileMustExist is set and both are selected below. The two
    // names differ in the case of their extension.
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    ASSERT_TRUE(WriteWholeFile(home + "/music/b.mp3", "x"));
    ASSERT_TRUE(WriteWholeFile(home + "/music/A.MP3", "x"));

    FileDialogRequest request;
    request.title = "Add audio files";
    request.initialFolder = home + "/music";
    // Descriptions and pattern lists alternate between '|' separators, and ';' splits the
    // patterns. The trailing '|' adds no third filter, as the size check below shows. filterIndex
    // is 1-based, so 2 picks the MPEG entry.
    request.filter = "Wave|*.wav|MPEG (*.mp3)|*.mp3;*.mp2|";
    request.filterIndex = 2;
    request.flags = FileDialogFlags::AllowMultiSelect | FileDialogFlags::FileMustExist;

    QStringList filters;
    QString selectedFilter, title, folder;
    QFileDialog::FileMode mode{};
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        mode = dialog->fileMode();
        // QFileDialog takes several files at once as quoted names separated by spaces.
        dialog->selectFile("\"b.mp3\" \"A.MP3\"");
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it
    });
    // There is no parent window. The call blocks until the handler accepts the dialog.
    const FileDialogAnswer answer = CurrentUi().fileDialog(request, nullptr);

    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(selectedFilter, "MPEG (*.mp3)");  // shown as described
    EXPECT_EQ(title, "Add audio files");
    EXPECT_EQ(folder, home + "/music");
    // AllowMultiSelect together with FileMustExist becomes the ExistingFiles mode.
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    ASSERT_TRUE(answer.accepted);
    // The answer splits the choice into its folder and bare names, in the order they were
    // selected. The filter index is reported back 1-based.
    EXPECT_EQ(answer.folder, home + "/music");
    EXPECT_EQ(answer.names, QStringList({"b.mp3", "A.MP3"}));
    EXPECT_EQ(answer.filterIndex, 2);

    // The second run rejects the dialog, and a rejected dialog must report accepted as false.
    whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(CurrentUi().fileDialog(request, nullptr).accepted);
}

TEST(QtUiTest, FileDialogOpensWideEnoughForNameSizeTypeAndDate)
{
    FileDialogRequest request;
    request.title = "Open playlist";
    request.initialFolder = qEnvironmentVariable("TUNEMILL_HOME");
    request.flags = FileDialogFlags::FileMustExist;
    int viewport = 0, columns = 0, nameColumn = 0, dateColumn = 0;
    QFileDialog::ViewMode view{};
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        view = dialog->viewMode();
        // The detail view is found by the object name QFileDialog gives its own tree view.
        auto* list = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(list, nullptr);
        viewport = list->viewport()->width();
        // The first four header sections are the name, size, type and date columns.
        for (int c = 0; c < 4; ++c)
            columns += list->header()->sectionSize(c);
        nameColumn = list->header()->sectionSize(0);
        dateColumn = list->header()->sectionSize(3);
        dialog->reject();
    });
    CurrentUi().fileDialog(request, nullptr);
    EXPECT_EQ(view, QFileDialog::Detail);
    // The name column must be at least as wide as a typical track file name drawn in the
    // application font.
    EXPECT_GE(nameColumn, QFontMetrics(QApplication::font()).horizontalAdvance("01 - An Artist - A Song.mp3"));
    EXPECT_LE(columns, viewport) << "the size, type and date columns show whole";
    // The date as the dialog writes it, in the locale's short form.
    const QString date = QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
    // This date has a two-digit day, month and hour, so its short form gives a wide sample string
    // for the date column.
    EXPECT_GT(dateColumn, QFontMetrics(QApplication::font()).horizontalAdvance(date));
}

TEST(QtUiTest, SaveDialogPromptsForOverwriteOnlyWhenAsked)
{
    // The loop runs twice: once with no flags and once with only OverwritePrompt. confirms is the
    // inverse of the DontConfirmOverwrite option.
    for (const int flags : {0, FileDialogFlags::OverwritePrompt}) {
        FileDialogRequest request;
        // Setting save alone gives AcceptSave, whichever flags are set.
        request.save = true;
        request.flags = flags;
        bool confirms = false;
        QFileDialog::AcceptMode accept{};
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            accept = dialog->acceptMode();
            dialog->reject();
        });
        CurrentUi().fileDialog(request, nullptr);
        EXPECT_EQ(accept, QFileDialog::AcceptSave);
        EXPECT_EQ(confirms, flags != 0);
    }
}

TEST(FileFilterTest, SplitsEntriesAndMatchesWhateverTheCase)
{
    // "Empty||" gives an entry with no patterns, the space after ';' is trimmed from "*.mp+", and
    // the closing '|' adds no fourth entry.
    const QList<FileFilterEntry> entries =
        ParseFileFilter("All (*.*)|*.*|Sound|*.wav; *.mp+|Empty||");
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].description, "All (*.*)");
    EXPECT_EQ(entries[1].patterns, QStringList({"*.wav", "*.mp+"}));
    EXPECT_TRUE(entries[2].patterns.isEmpty());

    struct Case { QString pattern; QString name; bool matches; };
    // The cases cover letter case in either part of the name, a literal '+', digits in the
    // extension, and a name with a trailing extra character that must not match.
    const Case cases[] = {
        {"*.mp3", "a.mp3", true}, {"*.mp3", "A.MP3", true}, {"*.mp3", "a.Mp3", true},
        {"*.mp+", "x.MP+", true}, {"*.mp3", "a.mp3x", false}, {"*.g726", "b.G726", true},
    };
    for (const Case& c : cases) {
        // CaseInsensitiveGlob rewrites the pattern before Qt turns it into a regular expression.
        // Qt's conversion anchors the expression to the whole name, which is why "a.mp3x" fails.
        const QRegularExpression re(
            QRegularExpression::wildcardToRegularExpression(CaseInsensitiveGlob(c.pattern)));
        EXPECT_EQ(re.match(c.name).hasMatch(), c.matches) << c.name.toStdString();
    }
}
