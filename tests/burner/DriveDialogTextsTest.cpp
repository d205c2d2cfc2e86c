/*
 * Checks the texts and the placement of the drive dialogs.
 */
#include "burner/DriveDialogTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(DriveDialogTexts, SizesAndRecorderFacts)
{
    EXPECT_EQ(DiscInfoTotalText(0), "000.00 MB");
    // Bytes become megabytes at 1,048,576 each, shown with two decimals and at least three integer
    // digits. So 12.5 MB shows as 012.50, 359849 × 2048 bytes as 702.83, and 4700 MB keeps all
    // four digits.
    EXPECT_EQ(DiscInfoTotalText(int64_t(12.5 * 1024 * 1024)), "012.50 MB");
    EXPECT_EQ(DiscInfoTotalText(359849LL * 2048), "702.83 MB");
    EXPECT_EQ(DiscInfoTotalText(int64_t(4700) * 1024 * 1024), "4700.00 MB");
    EXPECT_EQ(RecorderBufferText(2097152), "2.0 MB");
    EXPECT_EQ(RecorderBufferText(0), "0.0 MB");
    EXPECT_EQ(RecorderRowText("TUNEMILL", "Image Recorder", "1.0"), " TUNEMILL  Image Recorder  1.0");
    EXPECT_EQ(BurnProofText(false), "No");
    // 300 twips are 20 pixels.
    EXPECT_EQ(WriteDialogPlace(QRect(100, 50, 632, 430), QSize(400, 300)), QPoint(100 + 632 - 400 - 20, 50 + 430 - 300 + 20));
}

}
