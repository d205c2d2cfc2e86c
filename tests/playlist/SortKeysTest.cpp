/*
 * Checks the sort keys of playlist rows. The number before a row's first full stop becomes a
 * zero-padded key of at least five digits, so text order equals number order. Each sort menu entry
 * maps to a column and, for the first two entries, to a key taken from the row text.
 */
#include "playlist/SortKeys.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

TEST(SortKeysTest, IndexKeysAreFiveDigitsSoLongListsSortByNumber)
{
    struct Case {
        const char* rowText;
        std::optional<QString> key;
    };
    // Padding is to at least five digits, so 123456 keeps its six. Leading blanks, a plus sign,
    // extra zeros and −0 are read as numbers. Negative numbers, numbers too large, and digits
    // split by a blank give no key.
    const Case cases[] = {
        {"7.Song", QString("00007")},     {"42.A.B.C", QString("00042")},  {"123.x", QString("00123")},
        {"1000.x", QString("01000")},     {"32767.x", QString("32767")},   {".no number", std::nullopt},
        {"no full stop", std::nullopt},   {"abc.title", std::nullopt},
        // Numbers written otherwise read as the number they are.
        {"007.x", QString("00007")},      {" 12 .x", QString("00012")},    {"+5.x", QString("00005")},
        {"-0.x", QString("00000")},       {"-1.x", std::nullopt},          {"123456.x", QString("123456")},
        {"000000000000012.x", QString("00012")}, {"99999999999.x", std::nullopt}, {"1 2.x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndexSortKey(c.rowText), c.key) << c.rowText;

    // As text the keys of 1 to 1200 come out in number order.
    QStringList keys;
    // The keys are built from 1200 down so the sort has to reorder them. After sorting, the n-th
    // key must read as n.
    for (int n = 1200; n >= 1; --n)
        keys << *IndexSortKey(QString::number(n) + ".t");
    std::sort(keys.begin(), keys.end());
    for (int n = 1; n <= 1200; ++n)
        ASSERT_EQ(keys[n - 1].toInt(), n);
}

TEST(SortKeysTest, EachMenuEntrySortsItsColumn)
{
    struct Case {
        int index;
        std::optional<int> column;
        std::optional<QString> key;  // for the row "12.Artist - A.B"
    };
    // Entries 0 and 1 both sort column 7: entry 0 by the padded number, entry 1 by the text after
    // the first full stop. Entries 2 to 5 give a column but no key, and any index outside 0..5
    // gives neither.
    const Case cases[] = {
        {0, 7, QString("00012")}, {1, 7, QString("Artist - A.B")}, {2, 1, std::nullopt},
        {3, 2, std::nullopt},     {4, 3, std::nullopt},            {5, 4, std::nullopt},
        {6, std::nullopt, std::nullopt}, {-1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortColumnFor(c.index), c.column) << c.index;
        EXPECT_EQ(SortKeyFor(c.index, "12.Artist - A.B"), c.key) << c.index;
    }
}
