/*
 * Runs each converter window test with the default locale set to US English, so sizes and rates
 * format with comma grouping, and puts the system locale back afterwards. The helpers open a shown
 * window over the fixture's playlist rows, read the input list and event log, and make input
 * folders and tone WAVs under the program folder. openWith runs its steps in order: open, drop the
 * inputs, check every row, then type the output folder. chooseOnly compares each output with the
 * wanted set.
 */
#include "ConverterFixture.h"

#include "support/ListContents.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "support/ToneSignals.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

void ConverterTest::SetUp()
{
    // Pinned for each test so texts such as "2,929,687 KB" or "22,050 Hz" do not depend on the
    // machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void ConverterTest::TearDown()
{
    // Puts the system locale back so a locale set by one test does not carry into the next.
    QLocale::setDefault(QLocale::system());
}

std::unique_ptr<ConverterfrmDialog> ConverterTest::open(uint8_t handOver)
{
    // The window reads the fixture's rows; handOver picks which of them it takes, and 0 takes
    // none.
    auto w = std::make_unique<ConverterfrmDialog>(rows, handOver, nullptr);
    w->show();
    // Waits until the window is exposed, so later clicks and visibility checks act on a mapped
    // window. A timeout is only recorded as a failure, and the window is still returned.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

QStringList ConverterTest::rowNames(const ConverterfrmDialog& w)
{
    return ListRowTexts(*w.ListViewInput);
}

QList<bool> ConverterTest::rowChecks(const ConverterfrmDialog& w)
{
    return ListRowChecks(*w.ListViewInput);
}

QStringList ConverterTest::eventTexts(const ConverterfrmDialog& w)
{
    return EventRowTexts(*w.viewEvent);
}

QList<int> ConverterTest::eventIcons(const ConverterfrmDialog& w)
{
    return EventRowIcons(*w.viewEvent);
}

QString ConverterTest::folderWith(const QString& name, const QStringList& files)
{
    const QString folder = HomeFile(name);
    QDir().mkpath(folder);
    for (const QString& file : files)
        EXPECT_TRUE(WriteWholeFile(folder + "/" + file, "data"));
    return folder;
}

QString ConverterTest::makeWav(const QString& path, double seconds, int pitchStep, int rate, int channels)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The tone's pitch is 440 + 110 * pitchStep, so step 2 gives 660 Hz. The frame count is
    // seconds * rate truncated, so 0.5 s at 44100 Hz gives 22050 frames.
    EXPECT_TRUE(WriteWav(path, MakeTone(440 + 110 * pitchStep, -6, int64_t(seconds * rate), rate, channels)));
    return path;
}

std::unique_ptr<ConverterfrmDialog> ConverterTest::openWith(const QStringList& inputs, const QString& outFolder)
{
    auto w = open();
    w->ListViewInput_OLEDragDrop(inputs);
    // Checks every row after the drop, because dropped rows come in unchecked.
    w->ImageAllClear_Click(0);
    w->TextOutPath->setText(outFolder);
    return w;
}

void ConverterTest::chooseOnly(ConverterfrmDialog& w, const QList<ConverterOutput>& outputs)
{
    // SetCheckOut(i, 0) flips output i, so it is called only where the output's chosen state
    // differs from whether it is in outputs. Outputs already right are left alone.
    for (int i = 0; i < OutputCount; ++i)
        if (w.OutputChosen(ConverterOutput(i)) != outputs.contains(ConverterOutput(i)))
            w.SetCheckOut(i, 0);
}
