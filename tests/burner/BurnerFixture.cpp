/*
 * Implements the burner fixture. Each test runs with an English default locale and the fixture's
 * single recorder folder as the only burn directory, and TearDown restores the system locale and
 * the working folder. The helpers write files under the test home's music folder and read the
 * window's list rows and track arrays.
 */
#include "BurnerFixture.h"

#include "platform/controls/ReportListView.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <QDir>
#include <QLocale>
#include <QTest>

void BurnerTest::SetUp()
{
    startFolder_ = QDir::currentPath();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    UseBurnDirs({recorder.path()});
}

void BurnerTest::TearDown()
{
    QLocale::setDefault(QLocale::system());
    QDir::setCurrent(startFolder_);
}

std::unique_ptr<CDWriterMain> BurnerTest::open(uint8_t handOver)
{
    // show and qWaitForWindowExposed let the window map before tests click it. EXPECT is used
    // because ASSERT cannot be used in a function that returns a value.
    auto w = std::make_unique<CDWriterMain>(rows, handOver, nullptr);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

QString BurnerTest::musicFolder()
{
    const QString folder = HomeFile("music/");
    QDir().mkpath(folder);
    return folder;
}

QString BurnerTest::wav(const QString& name, int samples)
{
    const QString path = musicFolder() + name;
    // The file holds samples copies of 1000, a constant non-silent signal; the default of 800
    // keeps it short.
    EXPECT_TRUE(WriteMonoWav(path, std::vector<short>(size_t(samples), 1000)));
    return path;
}

QString BurnerTest::file(const QString& name, const QByteArray& bytes)
{
    const QString path = musicFolder() + name;
    EXPECT_TRUE(WriteWholeFile(path, bytes));
    return path;
}

PlaylistEntry BurnerTest::row(const QString& path, const QString& title, bool selected)
{
    PlaylistEntry entry;
    // Splits at the last slash: /m/a.wav gives folder /m/ and name a.wav. Without a slash
    // lastIndexOf is -1, so folder is empty and the name is the whole path.
    const qsizetype slash = path.lastIndexOf('/');
    entry.folder = path.left(slash + 1);
    entry.fileName = path.mid(slash + 1);
    entry.title = title;
    entry.selected = selected;
    return entry;
}

QStringList BurnerTest::rowNumbers(const CDWriterMain& w)
{
    QStringList texts;
    // List rows are numbered from 1; Text gives the row's first column and Cell(r, 1) its title
    // column.
    for (int r = 1; r <= w.ListView1->RowCount(); ++r)
        texts << w.ListView1->Text(r);
    return texts;
}

QStringList BurnerTest::rowTitles(const CDWriterMain& w)
{
    QStringList titles;
    for (int r = 1; r <= w.ListView1->RowCount(); ++r)
        titles << w.ListView1->Cell(r, 1);
    return titles;
}

QStringList BurnerTest::entryTitles(const CDWriterMain& w)
{
    QStringList titles;
    for (int i = 0; i < w.TrackCount; ++i)
        titles << w.TrackTitles[i];
    return titles;
}

QStringList BurnerTest::messages() const
{
    QStringList texts;
    for (const MessageBoxRequest& m : ui.messages())
        texts << m.text;
    return texts;
}
