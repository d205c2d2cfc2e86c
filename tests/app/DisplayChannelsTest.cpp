// The main window's display playing a stereo file whose channels carry
// different tones: each channel lights its own opening of the display's
// frame, read from the window's pixels.

#include "app/frmMain.h"
#include "platform/ui/ScriptedUi.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "support/ToneSignals.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTest>

#include <algorithm>

namespace {

// What the frame pieces leave of the display, in the window's pixels.
constexpr QRect FftLeftOpening(177, 93, 58, 33);
constexpr QRect FftRightOpening(244, 93, 58, 33);
constexpr QRect LevelBarsOpening(189, 105, 100, 11);

// A lit bar or segment, against the black or near-black ground and the
// unlit segments (the levels colour darkened).
bool Lit(QRgb pixel)
{
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 100;
}

// Lit pixels of each column of an area of the window.
std::vector<int> LitColumns(const QImage& window, const QRect& area)
{
    std::vector<int> columns(static_cast<size_t>(area.width()));
    for (int x = 0; x < area.width(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            columns[static_cast<size_t>(x)] += Lit(window.pixel(area.left() + x, y));
    return columns;
}

int TallestColumn(const std::vector<int>& columns)
{
    return static_cast<int>(std::max_element(columns.begin(), columns.end()) - columns.begin());
}

int LitIn(const std::vector<int>& columns, int from, int to)
{
    int lit = 0;
    for (int x = from; x < to; ++x)
        lit += columns[static_cast<size_t>(x)];
    return lit;
}

class DisplayChannelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SkipFirstRunLiveUpdate();
        // A loud low tone on the left, a quieter high one on the right.
        const int frames = 44100 * 8;
        ASSERT_TRUE(WriteWav(HomeFile("two tones.wav"),
                             MakeStereo(MakeTone(300, -4, frames, 44100, 1), MakeTone(6000, -30, frames, 44100, 1))));
        ASSERT_TRUE(form.Form_Load());
        form.AddFiletoList(HomeFile(""), "two tones.wav");
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    ScriptedUi ui;
    frmMain form;
};

}

TEST_F(DisplayChannelsTest, TheSpectrumOfEachChannelFillsItsOwnOpening)
{
    form.Menus.mOptions1[2]->trigger();  // FFT Fire
    form.ImagePlayButton_Click(2);
    ASSERT_TRUE(form.Playing());
    // Bars of 24 across each 58-pixel opening: 300 Hz is bar 7, 6000 Hz bar 19.
    std::vector<int> left, right;
    const bool bothLit = QTest::qWaitFor([&] {
        const QImage window = form.grab().toImage();
        left = LitColumns(window, FftLeftOpening);
        right = LitColumns(window, FftRightOpening);
        return LitIn(left, 0, 58) > 0 && LitIn(right, 0, 58) > 0;
    }, 15000);
    ASSERT_TRUE(bothLit);
    EXPECT_NEAR(TallestColumn(left), 17, 4);
    EXPECT_NEAR(TallestColumn(right), 46, 4);
    // Each opening holds its own tone alone.
    EXPECT_EQ(LitIn(left, 36, 58), 0);
    EXPECT_EQ(LitIn(right, 0, 29), 0);
    EXPECT_GT(left[static_cast<size_t>(TallestColumn(left))], right[static_cast<size_t>(TallestColumn(right))]);
}

TEST_F(DisplayChannelsTest, TheLevelBarsShowEachChannelInARowOfTheOpening)
{
    form.Menus.mOptions1[0]->trigger();  // Level Bars
    form.ImagePlayButton_Click(2);
    ASSERT_TRUE(form.Playing());
    // Two rows of five pixels in the eleven of the opening, the left above;
    // 20 segments of five pixels: -4 dBFS lights 19, -30 dBFS 14.
    const QRect topRow(LevelBarsOpening.left(), LevelBarsOpening.top() + 2, LevelBarsOpening.width(), 1);
    const QRect bottomRow(LevelBarsOpening.left(), LevelBarsOpening.bottom() - 2, LevelBarsOpening.width(), 1);
    int top = 0, bottom = 0;
    const bool bothLit = QTest::qWaitFor([&] {
        const QImage window = form.grab().toImage();
        top = LitIn(LitColumns(window, topRow), 0, topRow.width());
        bottom = LitIn(LitColumns(window, bottomRow), 0, bottomRow.width());
        return top > 0 && bottom > 0 && top > bottom;
    }, 15000);
    EXPECT_TRUE(bothLit) << top << " " << bottom;
    EXPECT_NEAR(top, 19 * 4, 8);
    EXPECT_NEAR(bottom, 14 * 4, 8);
}
