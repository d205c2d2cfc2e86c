#pragma once
// What jobs killed in an earlier run left behind (OwnedTemporaries.h,
// LeftoverSweep.h): the burner's analysed images in the private work folder,
// the image recorders' staging folders and half-done disc commits, the
// copies beside the program folder's files, and the output copies in the
// converter's and the ripper's remembered output folders (Conpath.dat). Only
// temporaries whose maker has ended (their lock is free) are removed. Touches
// no widget and no shared state, so it may run on any thread.

// The start-up's sweep. Returns how many entries were removed.
int RemoveKilledJobLeftovers();
