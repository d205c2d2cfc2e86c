#pragma once
// What the ripper makes of the album look-up's status events, and the
// numbers of its options dialog.

#include <QString>

#include <cstdint>
#include <optional>

struct FreeDBStatusStep {
    enum class Flag { Keep, Set, Clear };
    QString row;        // the events row
    int icon = 0;
    Flag flag = Flag::Keep;
    bool endsQuery = false;
};

// The step of status 1, 2, 3, -2 or -1; nothing for another value.
std::optional<FreeDBStatusStep> FreeDBStatusOf(int32_t status);

// The number in a port or time-out box: digits with an optional sign within
// the 32-bit range; nothing for any other text.
std::optional<int32_t> FreeDBNumberBox(const QString& text);
