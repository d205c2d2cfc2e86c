// The loader takes a module only from a folder and a file that no other user
// can change, only whole and only of this build; anything else fails the
// module's feature with the loader's reason, and the process runs on with
// its other modules.

#include "platform/audio/TagModule.h"
#include "platform/controls/FftModule.h"
#include "platform/modules/ProgramModule.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Used as another user's id; only root may chown to it, so those cases are skipped otherwise.
constexpr uid_t kNobody = 65534;

// The first argument is the name the loader's reason uses ("The tag module"), and the second gives
// the file name libtunemill_tags.so.
std::unique_ptr<ProgramModule> TagsIn(const QString& folder)
{
    return std::make_unique<ProgramModule>("tag", "tags", TagModuleEntries::kLayout, sizeof(TagModuleEntries), folder);
}

std::unique_ptr<ProgramModule> FftIn(const QString& folder)
{
    return std::make_unique<ProgramModule>("FFT", "fft", FftModuleEntries::kLayout, sizeof(FftModuleEntries), folder);
}

// Copies of the build's tag and FFT modules in a folder of the test's own.
class ModuleCopies {
public:
    // A copy that fails marks the test failed but still builds the object.
    ModuleCopies()
    {
        for (const char* name : {"libtunemill_tags.so", "libtunemill_fft.so"})
            EXPECT_TRUE(QFile::copy(ProgramModule::Folder() + '/' + name, folder() + '/' + name)) << name;
    }
    QString folder() const { return dir_.path(); }
    QString tags() const { return folder() + "/libtunemill_tags.so"; }

private:
    QTemporaryDir dir_;
};

// Overwrites the stamp the tag module carries with an older one.
bool MakeOlder(const QString& module, const std::function<void(ModuleStamp&)>& older)
{
    QFile file(module);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // The stamp this build expects for the tag table is found in the module's bytes, and the first
    // match is overwritten in place.
    const ModuleStamp ours = ModuleStampOf(sizeof(TagModuleEntries), TagModuleEntries::kLayout);
    const qsizetype at = bytes.indexOf(QByteArray(reinterpret_cast<const char*>(&ours), sizeof ours));
    // No match means the stamp isn't in the file as laid out here, and the case's spoil step
    // fails.
    if (at < 0)
        return false;
    ModuleStamp stamp = ours;
    older(stamp);
    // The file keeps its size; only the stamp's bytes change.
    return file.seek(at) && file.write(reinterpret_cast<const char*>(&stamp), sizeof stamp) == sizeof stamp;
}

}

TEST(ProgramModuleTest, TheModulesLieBesideTheSharedEngineOfTheBuild)
{
    const QString folder = ProgramModule::Folder();
    ASSERT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
    EXPECT_TRUE(QFile::exists(folder + "/libtunemill_core.so")) << folder.toStdString();
    EXPECT_TRUE(QFile::exists(folder + "/libtunemill_tags.so")) << folder.toStdString();
}

TEST(ProgramModuleTest, AWholeModuleOfThisBuildLoadsFromItsFolder)
{
    ModuleCopies copies;
    const auto tags = TagsIn(copies.folder());
    QString error;
    // entries gives the module's table, or null with a reason; the cast is to the table type this
    // module was built with.
    const auto* table = static_cast<const TagModuleEntries*>(tags->entries(&error));
    ASSERT_NE(table, nullptr) << error.toStdString();
    EXPECT_TRUE(tags->loaded());
    // Genre 0 is Blues, the first name of the ID3 genre list.
    EXPECT_EQ(table->genreName(0), "Blues");
}

TEST(ProgramModuleTest, AModuleAnotherUserCouldChangeOrThatIsNotWholeOrOfAnotherBuildIsRefused)
{
    struct Case {
        const char* what;
        std::function<bool(const ModuleCopies&)> spoil;
        const char* reason;  // what the loader's reason says after the path
        bool folderSpoiled;  // the other module of the folder is refused too
        // Cases that chown to kNobody are skipped unless run as root.
        bool needsRoot;
    };
    const Case cases[] = {
        {"folder writable by all", [](const ModuleCopies& c) { return ::chmod(QFile::encodeName(c.folder()), 0777) == 0; },
         " may be written by other users", true, false},
        {"folder writable by its group",
         [](const ModuleCopies& c) { return ::chmod(QFile::encodeName(c.folder()), 0775) == 0; },
         " may be written by other users", true, false},
        {"folder of another user",
         [](const ModuleCopies& c) { return ::chown(QFile::encodeName(c.folder()), kNobody, kNobody) == 0; },
         " belongs to another user", true, true},
        {"file writable by all", [](const ModuleCopies& c) { return ::chmod(QFile::encodeName(c.tags()), 0646) == 0; },
         " may be written by other users", false, false},
        {"file of another user",
         [](const ModuleCopies& c) { return ::chown(QFile::encodeName(c.tags()), kNobody, kNobody) == 0; },
         " belongs to another user", false, true},
        {"a link to a whole module",
         [](const ModuleCopies& c) {
             // The file moves to elsewhere.so and a relative link takes its name, so a whole
             // module sits behind a link; the reason expected is the system's text for ELOOP.
             return QFile::rename(c.tags(), c.folder() + "/elsewhere.so") && QFile::link("elsewhere.so", c.tags());
         },
         ": Too many levels of symbolic links", false, false},
        {"cut to 3,000 bytes", [](const ModuleCopies& c) { return ::truncate(QFile::encodeName(c.tags()), 3000) == 0; },
         " is cut short", false, false},
        {"cut to 30,000 bytes", [](const ModuleCopies& c) { return ::truncate(QFile::encodeName(c.tags()), 30000) == 0; },
         " is cut short", false, false},
        {"an older build number",
         [](const ModuleCopies& c) { return MakeOlder(c.tags(), [](ModuleStamp& s) { --s.buildNumber; }); },
         " is of another build", false, false},
        {"an older table layout",
         [](const ModuleCopies& c) { return MakeOlder(c.tags(), [](ModuleStamp& s) { --s.tableLayout; }); },
         " is of another build", false, false},
        {"another build folder's",
         [](const ModuleCopies& c) { return MakeOlder(c.tags(), [](ModuleStamp& s) { s.identity[0] ^= 1; }); },
         " is of another build", false, false},
        {"missing", [](const ModuleCopies& c) { return QFile::remove(c.tags()); }, ": No such file or directory", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) {
            std::printf("skipped \"%s\": only root can give a file to another user\n", c.what);
            continue;
        }
        // Fresh copies for each case, so one spoil never carries over to the next.
        ModuleCopies copies;
        ASSERT_TRUE(c.spoil(copies));
        const auto tags = TagsIn(copies.folder());
        QString error;
        EXPECT_EQ(tags->entries(&error), nullptr);
        EXPECT_FALSE(tags->loaded());
        // Folder cases name the folder in the reason, file cases the module's own path.
        const QString spoilt = c.folderSpoiled ? copies.folder() : copies.tags();
        EXPECT_TRUE(error.startsWith("The tag module libtunemill_tags.so could not be loaded (" + spoilt + c.reason))
            << error.toStdString();
        // Asked again, the same answer: nothing was half loaded.
        QString again;
        // A second ask fails with the same words, so a failed load leaves nothing that changes the
        // answer.
        EXPECT_EQ(tags->entries(&again), nullptr);
        EXPECT_EQ(again, error);

        // The FFT module of the same folder shows whether the failure stays with the tag file
        // alone.
        const auto fft = FftIn(copies.folder());
        const auto* table = static_cast<const FftModuleEntries*>(fft->entries(&error));
        if (c.folderSpoiled) {
            EXPECT_EQ(table, nullptr);
            continue;
        }
        ASSERT_NE(table, nullptr) << error.toStdString();
        // 64 samples of 1.0 sum to 64 in bin 0, and a real transform of 64 samples has 64/2+1 = 33
        // bins.
        std::vector<float> samples(64, 1.0f), magnitudes(33);
        table->magnitudes(samples.data(), 64, magnitudes.data());
        EXPECT_FLOAT_EQ(magnitudes[0], 64.0f);
    }
}
