// Where the program keeps its files: TUNEMILL_HOME, else the desktop's data
// folder, never beside the executable; files that earlier builds left beside
// their executable are copied over by the start that makes the folder, a file
// already there winning; and the music folder that rips go to first.

#include "common/records/AppGlobals.h"
#include "common/records/EarlierProgramFiles.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A folder where an earlier build ran: its files beside its executable.
void WriteEarlierBuild(const QString& folder)
{
    for (const char* name : {"Options.dat", "Default.kvp", "Conpath.dat", "associateupdate.src", "cdgrabber.ini"})
        ASSERT_TRUE(WriteWholeFile(folder + "/" + name, QByteArray("old ") + name));
    ASSERT_TRUE(WriteWholeFile(folder + "/WebSiteLib/Mp3sitesn.lib", "old lib"));
    ASSERT_TRUE(WriteWholeFile(folder + "/WebSiteLib/Mp3sites.txt", "old txt"));
    // Not a file of the program folder: stays where it is.
    ASSERT_TRUE(WriteWholeFile(folder + "/libtunemill_ffmpeg.so", "module"));
}

// The desktop's own program and state folders inside home, TUNEMILL_HOME
// unset, as a start without it finds them.
void UseDesktopFolders(ScopedEnvironment& environment, const QString& home)
{
    environment.unset("TUNEMILL_HOME");
    environment.set("XDG_DATA_HOME", (home + "/data").toUtf8());
    environment.set("XDG_STATE_HOME", (home + "/state").toUtf8());
}

}

TEST(ProgramFolderTest, WithoutTunemillHomeItIsTheDataFolderCreatedOnFirstUseNeverTheExecutablesFolder)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    const QString data = home + "/data";
    ScopedEnvironment environment;
    environment.unset("TUNEMILL_HOME");
    environment.set("XDG_DATA_HOME", data.toUtf8());
    // The test executable's folder is writable: the place an earlier rule took.
    const QString executableFolder = QCoreApplication::applicationDirPath();
    ASSERT_TRUE(QFileInfo(executableFolder).isWritable());
    const QStringList besideExecutable = EntriesOf(executableFolder);

    EXPECT_EQ(AppPath(), data + "/tunemill");
    EXPECT_TRUE(QFileInfo(data + "/tunemill").isDir());
    EXPECT_EQ(AppFile("Default.kvp"), data + "/tunemill/Default.kvp");
    EXPECT_EQ(EntriesOf(executableFolder), besideExecutable);
}

TEST(ProgramFolderTest, EarlierFilesAreCopiedWhereMissingAndAFileAlreadyThereWins)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    const QString build = home + "/build/src";
    WriteEarlierBuild(build);
    const QString folder = home + "/data/tunemill";
    // The user's own settings and one site file already live in the new folder.
    ASSERT_TRUE(WriteWholeFile(folder + "/Options.dat", "new Options.dat"));
    ASSERT_TRUE(WriteWholeFile(folder + "/WebSiteLib/Mp3sites.txt", "new txt"));

    const QStringList copied = CopyEarlierProgramFiles(build, folder);
    EXPECT_EQ(copied, QStringList({"Default.kvp", "Conpath.dat", "associateupdate.src", "cdgrabber.ini",
                                   "WebSiteLib/Mp3sitesn.lib"}));
    EXPECT_EQ(ReadWholeFile(folder + "/Options.dat"), "new Options.dat");
    EXPECT_EQ(ReadWholeFile(folder + "/Default.kvp"), "old Default.kvp");
    EXPECT_EQ(ReadWholeFile(folder + "/cdgrabber.ini"), "old cdgrabber.ini");
    EXPECT_EQ(ReadWholeFile(folder + "/WebSiteLib/Mp3sitesn.lib"), "old lib");
    EXPECT_EQ(ReadWholeFile(folder + "/WebSiteLib/Mp3sites.txt"), "new txt");
    EXPECT_FALSE(QFileInfo::exists(folder + "/libtunemill_ffmpeg.so"));
    // Nothing half-written beside them, and the old files are all still there.
    EXPECT_EQ(EntriesOf(folder), QStringList({"Conpath.dat", "Default.kvp", "Options.dat", "WebSiteLib",
                                              "associateupdate.src", "cdgrabber.ini"}));
    EXPECT_EQ(ReadWholeFile(build + "/Default.kvp"), "old Default.kvp");

    // A second copy finds everything in place: the playlist saved since stays.
    ASSERT_TRUE(WriteWholeFile(folder + "/Default.kvp", "saved since"));
    EXPECT_TRUE(CopyEarlierProgramFiles(build, folder).isEmpty());
    EXPECT_EQ(ReadWholeFile(folder + "/Default.kvp"), "saved since");
}

TEST(ProgramFolderTest, TheStartThatMakesTheProgramFolderAdoptsTheEarlierFilesOnceAndNeverAfterItIsRemoved)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    const QString build = home + "/build/src";
    WriteEarlierBuild(build);
    const QString folder = home + "/data/tunemill";
    const QString note = home + "/state/tunemill/earlier-files-taken-over";
    ScopedEnvironment environment;
    UseDesktopFolders(environment, home);
    ASSERT_EQ(EarlierFilesNotePath(), note);

    struct Case {
        const char* what;
        bool folderThere;  // made by the user, or by a build that copied at every start
        QStringList copied;
    };
    const Case cases[] = {
        {"no program folder yet", false,
         {"Options.dat", "Default.kvp", "Conpath.dat", "associateupdate.src", "cdgrabber.ini",
          "WebSiteLib/Mp3sites.txt", "WebSiteLib/Mp3sitesn.lib"}},
        {"a program folder already there", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(home + "/state").removeRecursively();
        QDir(folder).removeRecursively();
        if (c.folderThere)
            ASSERT_TRUE(WriteWholeFile(folder + "/Default.kvp", "the user's own"));

        EXPECT_EQ(AdoptEarlierProgramFiles(build), c.copied);
        EXPECT_TRUE(QFileInfo(note).isFile());
        EXPECT_EQ(ReadWholeFile(folder + "/Default.kvp"),
                  c.folderThere ? QByteArray("the user's own") : QByteArray("old Default.kvp"));
        // The next start copies nothing, not even what the user removed.
        QFile::remove(folder + "/cdgrabber.ini");
        EXPECT_TRUE(AdoptEarlierProgramFiles(build).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(folder + "/cdgrabber.ini"));

        // Removed to forget the settings and playlists, it stays forgotten.
        ASSERT_TRUE(QDir(folder).removeRecursively());
        EXPECT_TRUE(AdoptEarlierProgramFiles(build).isEmpty());
        EXPECT_TRUE(EntriesOf(AppPath()).isEmpty());
        EXPECT_EQ(ReadWholeFile(build + "/Default.kvp"), "old Default.kvp");
    }

    // An installed program has nothing beside it: no copy and no note.
    QDir(home + "/state").removeRecursively();
    QDir(folder).removeRecursively();
    const QString installed = home + "/usr/bin";
    ASSERT_TRUE(QDir().mkpath(installed));
    EXPECT_TRUE(AdoptEarlierProgramFiles(installed).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home + "/state"));
}

TEST(ProgramFolderTest, ATakeOverThatCouldNotCopyEveryFileTakesTheMissingOnesAtTheNextStart)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    const QString build = home + "/build/src";
    WriteEarlierBuild(build);
    // Larger than the disk lets the first start write.
    const QByteArray options(64 * 1024, 'o');
    ASSERT_TRUE(WriteWholeFile(build + "/Options.dat", options));
    const QString folder = home + "/data/tunemill";
    const QString note = home + "/state/tunemill/earlier-files-taken-over";
    ScopedEnvironment environment;
    UseDesktopFolders(environment, home);

    QStringList copied;
    {
        WriteSizeLimit fullDisk(16 * 1024);
        copied = AdoptEarlierProgramFiles(build);
    }
    EXPECT_EQ(copied, QStringList({"Default.kvp", "Conpath.dat", "associateupdate.src", "cdgrabber.ini",
                                   "WebSiteLib/Mp3sites.txt", "WebSiteLib/Mp3sitesn.lib"}));
    EXPECT_FALSE(QFileInfo::exists(folder + "/Options.dat"));
    EXPECT_FALSE(QFileInfo::exists(note));
    EXPECT_EQ(EntriesOf(folder), QStringList({"Conpath.dat", "Default.kvp", "WebSiteLib", "associateupdate.src",
                                              "cdgrabber.ini"}));

    // The next start takes the one still missing, and none over a file there.
    ASSERT_TRUE(WriteWholeFile(folder + "/Default.kvp", "saved since"));
    EXPECT_EQ(AdoptEarlierProgramFiles(build), QStringList{"Options.dat"});
    EXPECT_EQ(ReadWholeFile(folder + "/Options.dat"), options);
    EXPECT_EQ(ReadWholeFile(folder + "/Default.kvp"), "saved since");
    EXPECT_TRUE(QFileInfo(note).isFile());
    EXPECT_EQ(EntriesOf(home + "/state/tunemill"), QStringList{"earlier-files-taken-over"});

    // Every file is there: no later start copies one again.
    QFile::remove(folder + "/cdgrabber.ini");
    EXPECT_TRUE(AdoptEarlierProgramFiles(build).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + "/cdgrabber.ini"));
}

TEST(ProgramFolderTest, WithTunemillHomeNothingIsCopiedIntoIt)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    const QTemporaryDir build;
    WriteEarlierBuild(build.path());
    EXPECT_TRUE(AdoptEarlierProgramFiles(build.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home + "/Options.dat"));
    EXPECT_FALSE(QFileInfo::exists(home + "/WebSiteLib"));
}

TEST(ProgramFolderTest, TheMusicFolderIsTheDesktopsElseMusicInTheHomeFolder)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    ScopedEnvironment environment;
    environment.set("HOME", home.toUtf8());
    environment.set("XDG_CONFIG_HOME", (home + "/no-config").toUtf8());
    EXPECT_EQ(UserMusicFolder(), home + "/Music");
    const QString music = UseTestMusicFolder(environment, home);
    EXPECT_EQ(music, home + "/My Music");
    EXPECT_EQ(UserMusicFolder(), music);
    // Naming it creates nothing.
    EXPECT_FALSE(QFileInfo::exists(home + "/My Music"));
    EXPECT_FALSE(QFileInfo::exists(home + "/Music"));
}
