/*
 * Checks PlaylistColumnWidths against a table of shown-column choices and the widths it should
 * return. Each case names its shown columns by letter, and choice turns those letters into the
 * flag array the function takes. The expected widths record how the columns share a 360-wide list,
 * including cases with nothing to fill and one wider than the list.
 */
#include "playlist/ColumnLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Letters of the shown columns: T D Y(type) S P F(file name) M(format).
std::array<bool, PlaylistColumnChoices> choice(const std::string& letters)
{
    // A letter's position in this string is the index of its flag, so "TP" sets flags 0 and 4.
    const std::string all = "TDYSPFM";
    // Value-initialised, so any flag whose letter is absent stays false.
    std::array<bool, PlaylistColumnChoices> shown{};
    for (size_t i = 0; i < all.size(); ++i)
        shown[i] = letters.find(all[i]) != std::string::npos;
    return shown;
}
}

TEST(ColumnLayoutTest, ShownColumnsFillTheList)
{
    struct Case {
        const char* shown;
        std::array<int, PlaylistColumnCount> widths;
    };
    const Case cases[] = {
        {"TDYSP", {165, 38, 40, 47, 70, 0, 0, 0}},
        {"TDYS", {235, 38, 40, 47, 0, 0, 0, 0}},
        {"TYSP", {180, 0, 40, 47, 93, 0, 0, 0}},
        {"TDP", {180, 38, 0, 0, 142, 0, 0, 0}},
        {"TP", {180, 0, 0, 0, 180, 0, 0, 0}},
        {"T", {360, 0, 0, 0, 0, 0, 0, 0}},
        {"DYSP", {0, 38, 40, 47, 235, 0, 0, 0}},
        {"P", {0, 0, 0, 0, 360, 0, 0, 0}},
        {"DYS", {0, 38, 40, 47, 0, 0, 0, 0}},          // nothing to fill into
        {"TF", {165, 0, 0, 0, 0, 200, 0, 0}},          // 365 already: nothing filled
        {"DPF", {0, 38, 0, 0, 322, 200, 0, 0}},
        {"TDYSPM", {165, 38, 40, 47, 70, 0, 400, 0}},  // wider than the list
        {"", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The streamed letters name the failing case in the output.
    for (const Case& c : cases)
        EXPECT_EQ(PlaylistColumnWidths(choice(c.shown)), c.widths) << c.shown;
}
