#pragma once
// Opens an output for writing as a file of new content, through the copy a
// job made for it (OwnedTemporary, held open): never by a name, which
// another user who can write the folder could have pointed elsewhere since.
// The copy is emptied when it holds bytes and left untouched when it is the
// empty file it was made as. An empty file is not truncated again: ext4
// takes a truncation as a file being replaced and, when it is closed, pushes
// its pages to the disc in the writer's own time, which a track or a batch
// output then waits for.

// A descriptor of the writer's own on the file open at heldFd (a duplicate:
// closing it leaves heldFd and the copy's lock as they are), at the file's
// start, for reading and writing (seekable, as writers that go back to their
// header need); -1 with errno set.
int OpenOutputForWriting(int heldFd);
