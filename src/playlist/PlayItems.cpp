/*
 * All three start at 0, which means no row.
 */
#include "playlist/PlayItems.h"

int16_t CurPlayItem = 0;
int16_t LastPlayItem = 0;
int16_t ClickedPlayItem = 0;
