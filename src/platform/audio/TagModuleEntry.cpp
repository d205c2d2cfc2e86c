// The tag module's entry point: TagFiles.h with TagLib, and ID3v1's genres.

#include "platform/audio/TagModule.h"

#include "platform/modules/ModuleStamp.h"

#include <taglib/id3v1genres.h>

namespace {

int GenreIndex(const QString& name)
{
    // TagLib's ID3v1 genre index for the name, taken as UTF-8.
    return TagLib::ID3v1::genreIndex(TagLib::String(name.toStdString(), TagLib::String::UTF8));
}

QString GenreName(int index)
{
    return QString::fromStdString(TagLib::ID3v1::genre(index).to8Bit(true));
}

// Filled by position, so the order must match the members of TagModuleEntries. Each entry calls
// the module's own TagFiles.cpp definitions.
const TagModuleEntries Entries{
    [](const QString& path, int tagVersion) { return ReadTagFields(path, tagVersion); },
    [](QIODevice& file, const QString& path, int tagVersion) { return ReadTagFields(file, path, tagVersion); },
    WriteTaggedCopy,
    SaveTagsInto,
    GenreIndex,
    GenreName,
};

}

TUNEMILL_MODULE_TABLE(tags, Entries)
