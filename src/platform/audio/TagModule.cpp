// The program's side of TagFiles.h: each call handed to the tag module.

#include "platform/audio/TagModule.h"

#include "platform/files/LeftoverSweep.h"
#include "platform/files/OwnedTemporaries.h"
#include "platform/modules/ProgramModule.h"

#include <QFileInfo>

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
    // Without the module, the read gives no fields instead of failing.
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
    // Refused before any temporary exists when the module is missing or path is not a regular
    // file, so path keeps its bytes.
    if (!module || !QFileInfo(path).isFile())
        return false;
    // Copies that killed saves left beside the file go first.
    RemoveDeadTemporaries(QFileInfo(path).absolutePath());
    OwnedTemporary copy = OwnedTemporary::Beside(path);
    // The module fills the copy only through its descriptor. On any failure the copy is not
    // renamed over path.
    if (!copy.isValid() || !module->writeTaggedCopy(path, copy.descriptor(), tagVersion, fields, cues))
        return false;
    // The program gives the mode, taken from ModeForTarget for path, only after the module's write
    // succeeded and just before publishing.
    copy.setMode(ModeForTarget(path, UsualNewFileMode()));
    return copy.renameOver(path);
}

bool WriteTaggedCopy(const QString& path, int copy, int tagVersion, const TagFieldValues& fields,
                     const std::vector<CuePoint>& cues)
{
    const TagModuleEntries* module = TagModule();
    return module && module->writeTaggedCopy(path, copy, tagVersion, fields, cues);
}

TagSaveResult SaveTagsInto(int output, const QString& formatName, int tagVersion, const TagFieldValues& fields)
{
    const TagModuleEntries* module = TagModule();
    // With no module the save is Refused, which by TagSaveResult's rule leaves output unwritten.
    return module ? module->saveTagsInto(output, formatName, tagVersion, fields) : TagSaveResult::Refused();
}
