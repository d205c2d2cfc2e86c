#pragma once
// What both drive kinds read through libcdio alike.

#include "CdDisc.h"

#include <QString>

#include <vector>

typedef struct _CdIo CdIo_t;

// The tracks on the handle, in order: number, first sector and length (the
// type left as audio). None for a disc without tracks. An error text when a
// track starts before sector 0, ends before it starts, or lies past
// `sectors` (when not 0).
QString ReadCdioTracks(CdIo_t* cdio, int64_t sectors, std::vector<CdTrack>& tracks);
// Destroys the handle, if any, and clears it.
void CloseCdio(CdIo_t*& cdio);
