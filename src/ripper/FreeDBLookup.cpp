/*
 * Turns the album look-up's status codes into what to show (events row, icon, flag change, end of
 * query) and reads the dialog's number boxes.
 */
#include "ripper/FreeDBLookup.h"

#include "ripper/RipIcons.h"

std::optional<FreeDBStatusStep> FreeDBStatusOf(int32_t status)
{
    using Flag = FreeDBStatusStep::Flag;
    switch (status) {
    // Statuses 1 and 2 leave the flag and the query as they are; 3, -2 and -1 end the query.
    case 1: return FreeDBStatusStep{QStringLiteral("Connecting to  server..."), RipIcons::picAsteric, Flag::Keep, false};
    case 2: return FreeDBStatusStep{QStringLiteral("Quering for album entry..."), RipIcons::picAsteric, Flag::Keep, false};
    case 3: return FreeDBStatusStep{QStringLiteral("FreeDB information available"), RipIcons::picInfo, Flag::Set, true};
    case -2:
        return FreeDBStatusStep{QStringLiteral("No FreeDB information available for this CD!"), RipIcons::picCancel,
                                Flag::Clear, true};
    case -1: return FreeDBStatusStep{QStringLiteral("Connection failed!"), RipIcons::picError, Flag::Clear, true};
    default: return std::nullopt;
    }
}

std::optional<int32_t> FreeDBNumberBox(const QString& text)
{
    bool ok = false;
    // The text is trimmed first, so " 80 " gives 80; empty text, letters or an out-of-range number
    // give nothing.
    const int32_t value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}
