#pragma once
// The event numbers of the ripper's rows (the window's picAction ..
// picCancel); RipEventIcon (RipTexts.h) gives the panel's icon of each.

namespace RipIcons {
inline constexpr int picAction = 1;   // an action
inline constexpr int picInfo = 2;     // information
inline constexpr int picAsteric = 3;  // a repeated read
inline constexpr int picError = 4;
inline constexpr int picCancel = 5;
}
