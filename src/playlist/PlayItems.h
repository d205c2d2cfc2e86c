#pragma once
// The three playlist row numbers through which the list, the transport, the
// player and the tag editor agree on rows. 1-based positions in the playlist;
// below 1 means "no row". None is reset while the program runs.

#include <cstdint>

// The row that plays, or is to play next.
extern int16_t CurPlayItem;
// The row whose file the player opened last; kept after Stop, so it may point
// past the end or at a row that now holds another file.
extern int16_t LastPlayItem;
// The row last clicked in the list.
extern int16_t ClickedPlayItem;
