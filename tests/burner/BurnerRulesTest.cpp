/*
 * Checks the burner's rules without a window: the kilobyte size texts, and the disc panels and bar
 * widths built from DiscFacts. It also covers reading the estimated panel back into megabytes, the
 * hot keys and the fixed-size track table. Each rule is called directly with table-driven cases.
 */
#include "burner/BurnTracks.h"
#include "common/records/KilobyteText.h"
#include "burner/BurnerKeys.h"
#include "burner/DiscStatusTexts.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLocale>

namespace {
// The MB texts below are bytes divided by this 1,048,576.
constexpr int64_t MB = 1024 * 1024;
// Bar width in pixels handed to the panel functions; used space equal to the capacity fills it
// exactly.
constexpr int BarWidth = 562;
}

TEST(BurnerRulesTest, SizeTextsAreWholeKilobytesGroupedAndPaddedToEleven)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "       0 KB"},       {1000, "       0 KB"},     {1024, "       1 KB"},
        {5000000, "   4,882 KB"}, {999 * 1024 * 1024LL, "1,022,976 KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KilobyteText(c.bytes, english), c.text) << c.bytes;
    // Grouping follows the locale.
    EXPECT_EQ(KilobyteText(5000000, QLocale(QLocale::German, QLocale::Germany)), "   4.882 KB");
}

TEST(BurnerRulesTest, DiscPanelsAndBars)
{
    // As the expected panels show, the facts are presence (0 none, 1 disc, 2 unrecognised), type,
    // status (0 blank, 1 open, 2 closed, 3 unknown), then capacity, used and estimated bytes. Bars
    // scale to 562: 351 of 702 MB gives 281, and 12,345,678 of 700 MB gives 9 (9.45 cut).
    const struct {
        const char* name;
        DiscFacts facts;
        std::array<const char*, 5> panels;
        int used, estimated;  // bar widths
        bool writable;
    } cases[] = {
        {"no disc", {0, 0, 3, 0, 0, 10 * MB}, {"No disc", "", "0", "0", "000.00Mb"}, 0, 8, false},
        {"unrecognised", {2, 0, 3, 0, 0, 0}, {"Unrecognized disc", "", "0", "0", "000.00Mb"}, 0, 0, false},
        {"blank CD-R", {1, 1, 0, 702 * MB, 0, 351 * MB}, {"CD-R", "Blank", "0.000 MB", "351.000 MB", "702.00Mb"}, 0,
         281, true},
        // A disc without a capacity is scaled as 702 MB but shows none.
        {"capacity 0", {1, 2, 1, 0, 351 * MB, 0}, {"CD-RW", "Open", "351.000 MB", "0.000 MB", "000.00Mb"}, 281, 0,
         true},
        {"closed CD-R", {1, 1, 2, 700 * MB, 12345678, 0}, {"CD-R", "Closed", "11.774 MB", "0.000 MB", "700.00Mb"}, 9,
         0, true},
        {"status unknown", {1, 1, 3, 700 * MB, 300 * MB, 300 * MB}, {"CD-R", "Unknown", "0", "0", "000.00Mb"}, 0, 0,
         true},
        // Used space beyond the capacity fills the bar exactly; the estimate runs past it.
        {"used beyond", {1, 1, 1, 100 * MB, 150 * MB, 0}, {"CD-R", "Open", "150.000 MB", "0.000 MB", "100.00Mb"},
         BarWidth, 0, true},
        {"estimate beyond", {1, 1, 0, 100 * MB, 0, 200 * MB}, {"CD-R", "Blank", "0.000 MB", "200.000 MB", "100.00Mb"},
         0, 2 * BarWidth, true},
        // Not writable: the capacity stays zero.
        {"a DVD", {1, 4, 0, 4000 * MB, 0, 0}, {"DVD+R", "Blank", "0.000 MB", "0.000 MB", "000.00Mb"}, 0, 0, false},
        {"unknown type", {1, 12, 0, 700 * MB, 0, 0}, {"", "Blank", "0.000 MB", "0.000 MB", "000.00Mb"}, 0, 0, false},
    };
    for (const auto& c : cases) {
        const DiscPanels shown = ReadDiscPanels(c.facts, BarWidth);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(shown.panel[size_t(k)], c.panels[size_t(k)]) << c.name << " panel " << k + 1;
        // Bars are present in each of these cases, even with no disc.
        ASSERT_TRUE(shown.bars) << c.name;
        EXPECT_EQ(shown.bars->used, c.used) << c.name;
        EXPECT_EQ(shown.bars->estimated, c.estimated) << c.name;
        EXPECT_EQ(shown.writable, c.writable) << c.name;
    }
}

TEST(BurnerRulesTest, TinyCapacitiesKeepTheBarsAndSpaceTextsIgnoreTheDisc)
{
    // With these first two arguments, 1.0 as the third gives no widths and 1.01 gives some.
    EXPECT_FALSE(StatusBarWidths(0, MB, 1.0, BarWidth));
    EXPECT_TRUE(StatusBarWidths(0, MB, 1.01, BarWidth));
    // A mode change recomputes panels 3 and 4 whatever the disc shows.
    const DiscFacts none{0, 0, 3, 0, 0, 0};
    DiscFacts later = none;
    later.estimated = 5 * MB;
    const DiscPanels shown = ReadDiscPanels(none, BarWidth);
    // SpacePanels keeps panel 1 from the shown panels but rebuilds the space texts from the later
    // facts, so 5 MB estimated shows 5.000 MB.
    const DiscPanels space = SpacePanels(shown, later, BarWidth);
    EXPECT_EQ(space.panel[0], "No disc");
    EXPECT_EQ(space.panel[3], "5.000 MB");
    EXPECT_EQ(space.panel[2], "0.000 MB");
}

TEST(BurnerRulesTest, TheEstimatedPanelIsReadAsWholeMegabytesWithHalvesToEven)
{
    // Panels are rounded to whole megabytes with halves to even: 650.5 gives 650, 651.5 gives 652,
    // 649.5 gives 650, and unreadable text gives 0. ExceedsCdSize holds only above 650, as for
    // 650.501 and 702.00Mb.
    const struct {
        const char* panel;
        int64_t megabytes;
        bool asks;
    } cases[] = {
        {"0", 0, false},           {"", 0, false},           {"650.000 MB", 650, false},
        {"650.500 MB", 650, false}, {"650.501 MB", 651, true}, {"651.500 MB", 652, true},
        {"649.500 MB", 650, false}, {"garbage MB", 0, false},  {"702.00Mb", 702, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PanelMegabytes(c.panel), c.megabytes) << c.panel;
        EXPECT_EQ(ExceedsCdSize(c.panel), c.asks) << c.panel;
    }
}

TEST(BurnerRulesTest, MegabyteTextsUseAFullStopInEveryLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // 650.6 × 1,048,576 bytes shows as 650.600 MB with a full stop under a German default, and
    // ExceedsCdSize still reads it as above 650.
    const QString panel = MegabyteText(int64_t(650.6 * MB));
    EXPECT_EQ(panel, "650.600 MB");
    EXPECT_TRUE(ExceedsCdSize(panel));
    EXPECT_EQ(CapacityText(702), "702.00Mb");
    QLocale::setDefault(QLocale::system());
}

TEST(BurnerRulesTest, HotKeysNeedAltAndDeleteCountsOncePerRelease)
{
    // Alt with F, R, C or W picks menus 0 to 3, and an extra Shift is still accepted; without Alt,
    // or with another key, the answer is -1.
    EXPECT_EQ(BurnerMenuForKeyDown(Qt::Key_F, Qt::AltModifier), 0);
    EXPECT_EQ(BurnerMenuForKeyDown(Qt::Key_R, Qt::AltModifier), 1);
    EXPECT_EQ(BurnerMenuForKeyDown(Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier), 2);
    EXPECT_EQ(BurnerMenuForKeyDown(Qt::Key_W, Qt::AltModifier), 3);
    for (int key : {Qt::Key_F, Qt::Key_R, Qt::Key_C, Qt::Key_W})
        EXPECT_EQ(BurnerMenuForKeyDown(key, Qt::NoModifier), -1);
    EXPECT_EQ(BurnerMenuForKeyDown(Qt::Key_X, Qt::AltModifier), -1);

    // Only a key release that is not an autorepeat counts, so holding Delete counts once.
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    const QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(IsBurnerDeleteKeyUp(release));
    EXPECT_FALSE(IsBurnerDeleteKeyUp(repeated));
    EXPECT_FALSE(IsBurnerDeleteKeyUp(press));
}

TEST(BurnerRulesTest, RemovingAndSwappingEntriesKeepTheOthersInOrder)
{
    BurnTrackEntries entries;
    for (const char* name : {"a", "b", "c", "d"})
        entries.AppendTrack(name, QString("/m/%1.wav").arg(name));
    // Removing indexes 1 and 2 closes the gap, keeping a then d, and clears the freed slot.
    entries.RemoveTracks([](int i) { return i == 1 || i == 2; });
    ASSERT_EQ(entries.TrackCount, 2);
    EXPECT_EQ(entries.TrackTitles[0], "a");
    EXPECT_EQ(entries.TrackTitles[1], "d");
    EXPECT_TRUE(entries.TrackTitles[2].isEmpty());
    entries.SwapTracks(0, 1);
    EXPECT_EQ(entries.TrackPaths[0], "/m/d.wav");
    // The appends try to pass MaxBurnTracks, but the count stops there and a further AppendTrack
    // returns false.
    for (int i = 2; i < MaxBurnTracks + 5; ++i)
        entries.AppendTrack("x", "/m/x.wav");
    EXPECT_EQ(entries.TrackCount, MaxBurnTracks);
    EXPECT_FALSE(entries.AppendTrack("y", "/m/y.wav"));
}
