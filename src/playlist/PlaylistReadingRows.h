#pragma once
// The one road from a playlist reading into rows: the Open command
// (OpenSavePlayList.h) and the main window's reading of the default
// playlist both take their readings in here, so the clear rule, the rows
// left out and the messages are the same for both. (An add of chosen
// files plans its playlists' readings with its probes, AddPlan.h.)

#include "playlist/PlaylistRows.h"

struct PlaylistReading;

// Takes reading into rows. When clear and the file listed any entry, the
// rows there go first. The entries then go in in file order, each file to
// probe in its turn through rows.addProbedFile, the rows between two probes
// together; those a playlist file cannot hold, or past the list's last row,
// are left out (AddBatch). Then come the reading's refusals and the one
// message of the rows left out for their long paths, each with the
// exclamation icon, and last the default playlist is saved when the reading
// asks for it.
void AddPlaylistReading(PlaylistRows& rows, PlaylistReading&& reading, bool clear);
