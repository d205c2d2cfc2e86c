#pragma once
// TagLib, behind the tag fields of AudioInformation2 (TagFiles.h), is a
// module of its own, libtunemill_tags.so, loaded with the first tag read or
// saved (found as every module is, platform/modules/ProgramModule.h). The
// functions of TagFiles.h are defined twice: in the module, where TagLib
// does the work (TagFiles.cpp), and in the program, which hands each call
// to the module (TagModule.cpp). A tag save's copy is made, given its mode
// and published by the program (the one road of OwnedTemporaries.h); the
// module only writes into the copy's descriptor. Without the module no tag is read, and
// every save is refused with the file left as it was.

#include "platform/audio/TagFiles.h"

#include <cstdint>

class QIODevice;

struct TagModuleEntries {
    // Raised whenever a member changes (ModuleStamp.h).
    static constexpr uint32_t kLayout = 1;
    TagFieldValues (*readTagFields)(const QString& path, int tagVersion);
    TagFieldValues (*readTagFieldsOn)(QIODevice& file, const QString& path, int tagVersion);
    bool (*writeTaggedCopy)(const QString& path, int copy, int tagVersion, const TagFieldValues& fields,
                            const std::vector<CuePoint>& cues);
    TagSaveResult (*saveTagsInto)(int output, const QString& formatName, int tagVersion,
                                  const TagFieldValues& fields);
    // The ID3v1 genre of a name (-1: none), and the name of an index.
    int (*genreIndex)(const QString& name);
    QString (*genreName)(int index);
};

// The module's table, loading the module on the first call; null when it
// cannot be loaded (asked again on the next call).
const TagModuleEntries* TagModule();

// True once the module is loaded (for tests of what a start-up loads).
bool TagModuleLoaded();

// The module's side: the table it hands out (TagModuleEntry.cpp).
extern "C" const void* tunemill_tags_entries();
