#pragma once
// What jobs killed in an earlier run left behind (OwnedTemporaries.h): the
// burner's analysed images in the temporary folder, the image recorders'
// staging folders and half-done disc commits, and the copies of the program
// folder's files (the album file's, with their lock files). Only entries
// whose owning process is gone are removed.

// The start-up's sweep. Returns how many entries were removed.
int RemoveKilledJobLeftovers();
