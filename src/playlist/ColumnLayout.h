#pragma once
// The widths of the playlist's columns for the choice of visible ones.
//
// Columns 1-8: title, duration, type, size, folder, file name, format text
// and the hidden sort key. The seven choices are the first seven columns,
// title first. The shown columns among the first five fill the 360 pixels the
// scroll strip leaves of the list: the title takes what the others leave, at
// most half while the folder shows, and the folder takes the rest. File name
// and format text always keep their own widths.

#include <array>

constexpr int PlaylistColumnCount = 8;
constexpr int PlaylistColumnChoices = 7;
// Widths before the saved choice is laid out; also the widths each shown
// column starts from.
constexpr std::array<int, PlaylistColumnCount> BasePlaylistColumnWidths = {165, 38, 40, 47, 70, 0, 0, 0};
constexpr int FileNameColumnWidth = 200;
constexpr int FormatColumnWidth = 400;
std::array<int, PlaylistColumnCount> PlaylistColumnWidths(const std::array<bool, PlaylistColumnChoices>& shown);
