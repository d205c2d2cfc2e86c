#include "playlist/SortKeys.h"

#include "playlist/RowTexts.h"
#include "playlist/formats/RowCells.h"

#include <algorithm>
#include <charconv>

namespace {

// Wide enough for 32767, the most rows a playlist file holds; three digits
// would put row 1000 between rows 100 and 101.
constexpr int IndexKeyDigits = 5;

enum SortEntry { ByIndex = 0, ByTitle, ByDuration, ByType, BySize, ByPath };

}

std::optional<int> SortColumnFor(int index)
{
    switch (index) {
    case ByIndex:
    case ByTitle: return RowCell::SortKey;
    case ByDuration: return RowCell::Duration;
    case ByType: return RowCell::Type;
    case BySize: return RowCell::Size;
    case ByPath: return RowCell::Folder;
    default: return std::nullopt;
    }
}

std::optional<QString> IndexSortKey(const QString& rowText)
{
    const qsizetype dot = rowText.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    // The rows' own numbers, plain digits, give their key without the
    // allocations of the general reading below, once per row at every start.
    constexpr qsizetype MostPlainDigits = 9;  // always within int
    if (dot >= 1 && dot <= MostPlainDigits
        && std::all_of(rowText.cbegin(), rowText.cbegin() + dot,
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
        int number = 0;
        for (qsizetype i = 0; i < dot; ++i)
            number = number * 10 + (rowText[i].unicode() - '0');
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        const qsizetype length = end - digits;
        QString key(std::max<qsizetype>(length, IndexKeyDigits), QLatin1Char('0'));
        for (qsizetype i = 0; i < length; ++i)
            key[key.size() - length + i] = QLatin1Char(digits[i]);
        return key;
    }
    bool ok = false;
    const int number = rowText.left(dot).trimmed().toInt(&ok);
    if (!ok || number < 0)
        return std::nullopt;
    return QString::number(number).rightJustified(IndexKeyDigits, QLatin1Char('0'));
}

std::optional<QString> SortKeyFor(int index, const QString& rowText)
{
    if (index == ByIndex)
        return IndexSortKey(rowText);
    if (index == ByTitle)
        return KillTitleHead(rowText);
    return std::nullopt;
}
