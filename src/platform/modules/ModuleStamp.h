#pragma once
// The build stamp every module carries, as an ELF note of its own
// (".note.tunemill", in the file's PT_NOTE segment), so that the loader can
// read it from the file and refuse a module of another build before a line
// of the module runs, its initialisers included: the program's version and
// build number, the build folder's identity, and the size and layout version
// of the module's table of entries. A table whose members change gets a new
// kLayout in its header.

#include "ProgramBuild.h"

#include <cstdint>
#include <type_traits>

struct ModuleStamp {
    char version[16];
    uint32_t buildNumber;
    char identity[32];
    uint32_t tableSize;
    uint32_t tableLayout;
};

// An ELF note as the file holds it: sizes and type, then the name padded to
// four bytes, then the stamp.
struct ModuleStampNote {
    uint32_t nameSize;
    uint32_t stampSize;
    uint32_t type;
    char name[12];
    ModuleStamp stamp;
};

inline constexpr char kModuleNoteName[] = "Tunemill";
inline constexpr uint32_t kModuleStampNoteType = 1;

// The stamp of this build for a table of the given size and layout.
constexpr ModuleStamp ModuleStampOf(uint32_t tableSize, uint32_t tableLayout)
{
    return ModuleStamp{TUNEMILL_PROGRAM_VERSION, TUNEMILL_BUILD_NUMBER, TUNEMILL_BUILD_IDENTITY, tableSize, tableLayout};
}

constexpr ModuleStampNote ModuleStampNoteOf(uint32_t tableSize, uint32_t tableLayout)
{
    return ModuleStampNote{sizeof kModuleNoteName, sizeof(ModuleStamp), kModuleStampNoteType, "Tunemill",
                           ModuleStampOf(tableSize, tableLayout)};
}

// A module's table and its stamp: the module's one exported name,
// tunemill_<name>_entries(), handing out table, and the note beside it.
#define TUNEMILL_MODULE_TABLE(name, table)                                                            \
    [[gnu::section(".note.tunemill"), gnu::used, gnu::aligned(4)]] static constexpr ModuleStampNote \
        tunemill_##name##_stamp = ModuleStampNoteOf(                                                 \
            sizeof(table), std::remove_cvref_t<decltype(table)>::kLayout);                           \
    extern "C" [[gnu::visibility("default")]] const void* tunemill_##name##_entries()                \
    {                                                                                                \
        return &(table);                                                                             \
    }
