#pragma once
// Opens an output for writing as a file of new content: created when
// missing, emptied when it holds bytes, and left untouched when it is the
// empty temporary a job reserved for it. An empty file is not truncated
// again: ext4 takes a truncation as a file being replaced and, when it is
// closed, pushes its pages to the disc in the writer's own time, which a
// track or a batch output then waits for.

#include <QString>

// A descriptor open for reading and writing (seekable, as writers that go
// back to their header need), or -1 with errno set.
int OpenOutputForWriting(const QString& path);
