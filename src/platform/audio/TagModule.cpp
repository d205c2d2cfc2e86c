// The program's side of TagFiles.h: each call handed to the tag module.

#include "platform/audio/TagModule.h"

#include "platform/modules/ProgramModule.h"

namespace {

ModuleOf<TagModuleEntries> Module("tag", "tags");

}

const TagModuleEntries* TagModule()
{
    return Module.get();
}

bool TagModuleLoaded()
{
    return Module.loaded();
}

TagFieldValues ReadTagFields(const QString& path, int tagVersion)
{
    const TagModuleEntries* module = TagModule();
    return module ? module->readTagFields(path, tagVersion) : TagFieldValues{};
}

TagFieldValues ReadTagFields(QIODevice& file, const QString& path, int tagVersion)
{
    const TagModuleEntries* module = TagModule();
    return module ? module->readTagFieldsOn(file, path, tagVersion) : TagFieldValues{};
}

bool SaveTagsAndCues(const QString& path, int tagVersion, const TagFieldValues& fields,
                     const std::vector<CuePoint>& cues)
{
    const TagModuleEntries* module = TagModule();
    return module && module->saveTagsAndCues(path, tagVersion, fields, cues);
}

TagSaveResult SaveTagsInto(const QString& path, const QString& formatName, int tagVersion,
                           const TagFieldValues& fields)
{
    const TagModuleEntries* module = TagModule();
    return module ? module->saveTagsInto(path, formatName, tagVersion, fields) : TagSaveResult::Refused();
}
