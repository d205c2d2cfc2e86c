#pragma once
// The window's names for the icons of its events rows (picAction ..
// picCancel): the events panel's EventIcon numbers, the one numbering that
// the rip job's rows carry too.

#include "common/skin/EventsSheet.h"

namespace RipIcons {
inline constexpr int picAction = int(EventIcon::Step);     // an action
inline constexpr int picInfo = int(EventIcon::Setting);    // a format or setting taken
inline constexpr int picAsteric = int(EventIcon::Info);    // a note: a repeated read, a query step
inline constexpr int picError = int(EventIcon::Error);
inline constexpr int picCancel = int(EventIcon::Cancel);
}
