#pragma once
// The icons of the ripper's event rows, as the events panel numbers them.

#include "common/skin/EventsSheet.h"

namespace RipIcons {
inline constexpr int picAction = int(EventIcon::Step);    // an action
inline constexpr int picInfo = int(EventIcon::Info);      // information
inline constexpr int picAsteric = int(EventIcon::Info);   // a repeated read
inline constexpr int picError = int(EventIcon::Error);
inline constexpr int picCancel = int(EventIcon::Cancel);
}
