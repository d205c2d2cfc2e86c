#pragma once
// What each entry of the "Sort by..." menus sorts by. The list compares its
// sort column as text, so the index sort writes row numbers with leading
// zeros into the hidden key column (cell 7), and the title sort copies the
// title there, since the row text itself starts with the row number. The
// key column is RowCell::SortKey.

#include <QString>

#include <optional>

// The list's column for sort entry index (0 Index, 1 Title, 2 Duration,
// 3 Type, 4 Size, 5 Path); none for any other index.
std::optional<int> SortColumnFor(int index);

// The key that sort entry index writes into cell 7 for a row of that text;
// none when the entry sorts a cell as it stands, or when no key can be made
// (the row then keeps its old key).
std::optional<QString> SortKeyFor(int index, const QString& rowText);

// The index key: the row number five digits wide ("7.Song" -> "00007"), so
// that every row count the playlist file can hold sorts by number.
std::optional<QString> IndexSortKey(const QString& rowText);
