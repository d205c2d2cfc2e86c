#pragma once
// Checks on a module's file before it is handed to the dynamic loader, read
// through the descriptor that is then loaded. dlopen maps a file whose
// segments reach past its end (a module cut short by a failed copy or a full
// disk) and the first touch of the missing pages kills the process with
// SIGBUS; and it runs a module's initialisers before anyone could look at
// what the module is. So the file's ELF program headers must all lie within
// it, every segment's bytes too (p_offset + p_filesz against the file's
// size), and its build stamp (ModuleStamp.h) must be this build's.

#include "platform/modules/ModuleStamp.h"

#include <QString>

// Empty when the module file open at fd, of size bytes, holds every segment
// and carries the stamp expected; otherwise why not, in words that follow
// the file's path ("is of another build").
QString ModuleImageRefusal(int fd, int64_t size, const ModuleStamp& expected);
