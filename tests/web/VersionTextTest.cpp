#include "web/VersionText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(VersionTextTest, LocalNumberJoinsVersionTimesHundredAndBuild)
{
    const struct {
        const char* version;
        int32_t build;
        int32_t expected;
    } cases[] = {
        {"V5.3", 41015, 53041015},
        {"V5.31", 41015, 53141015},
        {"V6.0", 1, 6001},
        {"V5", 41015, 0},        // three characters: neither four nor five
        {"V5.3.1", 41015, 0},    // six characters
        {"Vx.y", 41015, 41015},  // nothing readable is 0, then the build
        {"V9E99", 41015, 0},     // the joined text does not fit in 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalVersionNumber(c.version, c.build), c.expected) << c.version;
}

TEST(VersionTextTest, NewestNumberIsThePlainReadingOfEightCharactersAfterTheAt)
{
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"@53041015#notes", 53041015},
        {"header @53141015 @99999999", 53141015},  // only the first "@" counts
        {"@5304#notes/x", 5304},                   // four digits, then "#" stops the reading
        {"@530410159999", 53041015},               // only eight characters are read
        {"@ 53 04\t1015", 53041},                  // blanks count among the eight, then are skipped
        {"@\n53041015", 5304101},
        {"53041015 and no marker", 53041015},      // without "@": the first eight characters
        {"no marker", 0},
        {"@", 0},
        {"@abc", 0},
        {"@-5", -5},
        {"@5304.5#", 5304},                        // rounded half to even
        {"@5305.5#", 5306},
        {"@1E3#", 1000},                           // an exponent is part of the plain reading
        {"@9E9#", 0},                              // too big for 32 bits: unreadable, not an overflow
        {"@1E#", 1},                               // an exponent letter without digits stops the reading
        {"@1E308000", 0},                          // beyond even a double
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewestVersionNumber(c.text), c.expected) << c.text;
}

TEST(VersionTextTest, VersionTextOfANumber)
{
    EXPECT_EQ(VersionTextOf(53141015), "V5.31 ( Build 41015 )");
    EXPECT_EQ(VersionTextOf(54041015), "V5.4 ( Build 41015 )");
    EXPECT_EQ(VersionTextOf(60041015), "V6.0 ( Build 41015 )");
    EXPECT_EQ(VersionTextOf(53041016), "V5.3 ( Build 41016 )");
    EXPECT_EQ(VersionTextOf(5), "V5. ( Build  )");  // short numbers are cut, not read past
}

TEST(VersionTextTest, NewerVersionPrefixesTheNotesWithProductAndVersion)
{
    const VersionFinding f = ReadVersionText("@53041016#First./-*Second./X", 53041015);
    EXPECT_TRUE(f.newer);
    EXPECT_EQ(f.versionText, "V5.3 ( Build 41016 )");
    EXPECT_EQ(f.notes, "Product: Tunemill\r\nVersion Number: V5.3 ( Build 41016 )\r\n"
                       "First.\r-*Second.\r");
}

TEST(VersionTextTest, NotNewerKeepsWhatFollowsTheDashStar)
{
    const struct {
        const char* text;
        const char* notes;
    } cases[] = {
        {"@53041015#First./-*Second./X", "Second."},  // equal is not newer
        {"@53041014#First./-*Second./X", "Second."},  // older
        {"@5304#First./-*Second./X", "Second."},      // four digits
        {"@53041015#[Only notes]X", "Only notes"},    // no "-*": first and last character go
        {"@53041015 no hash", "53041015 no ha"},       // no "#": the text less its last, then less first and last
        {"@53041015#X", ""},                           // empty notes: the cut of -2 is skipped
        {"@53041015#", "53041015"},                    // "#" last: the notes cut is skipped, the text stays
        {"@53041015#a-*", ""},
        {"@53041015#-*", "-"},                         // the "*" is the dropped last character
    };
    for (const auto& c : cases) {
        const VersionFinding f = ReadVersionText(c.text, 53041015);
        EXPECT_FALSE(f.newer) << c.text;
        EXPECT_TRUE(f.versionText.isEmpty()) << c.text;
        EXPECT_EQ(f.notes, QString(c.notes)) << c.text;
    }
}
