#include "playlist/SortKeys.h"

#include "playlist/RowTexts.h"
#include "playlist/formats/RowCells.h"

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
