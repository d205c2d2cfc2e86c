/*
 * Checks two path helpers. SplitPath divides a full path at its last slash into a folder that ends
 * in "/" and a name, writing into strings the caller holds. IsAudioFile accepts a path only when
 * it names a normal file whose last extension, matched without case, is one of the entries in
 * AudioExtensions. Relative names are resolved against the current folder.
 */
#include "common/records/Paths.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>

TEST(SplitPathTest, SplitsAtTheLastSlash)
{
    struct Case { QString full, folderBefore, nameBefore, folder, name; };
    const Case cases[] = {
        {"/music/a.mp3", "", "", "/music/", "a.mp3"},
        {"/a.mp3", "", "", "/", "a.mp3"},
        {"/music/", "", "old", "/music/", ""},
        {"/music/sub/b.c.wav", "", "", "/music/sub/", "b.c.wav"},
        // No slash: both keep their values, but the folder always ends in "/".
        {"a.mp3", "", "", "/", ""},
        {"a.mp3", "/kept", "kept.wav", "/kept/", "kept.wav"},
        {"a.mp3", "/kept/", "", "/kept/", ""},
    };
    for (const Case& c : cases) {
        // The outputs start from each case's earlier values because SplitPath keeps them when the
        // path has no slash; an empty folder becomes "/", and "/kept" becomes "/kept/".
        QString folder = c.folderBefore, name = c.nameBefore;
        SplitPath(c.full, folder, name);
        EXPECT_EQ(folder, c.folder) << c.full.toStdString();
        EXPECT_EQ(name, c.name) << c.full.toStdString();
    }
}

TEST(IsAudioFileTest, NeedsANormalFileWithAnAudioExtension)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    for (const QString name : {"a.WAV", "b.mpeg", "c.adpcm", "d.mp+", "e.Mp3", "f.mp", "g.txt",
                               "noextension", ".hidden.mp3", "h.mp3.txt", "i.txt.ogg"})
        ASSERT_TRUE(WriteWholeFile(home + "/" + name, "x"));
    QDir().mkpath(home + "/folder.mp3");
    QDir().mkpath(home + "/dir.x");
    ASSERT_TRUE(WriteWholeFile(home + "/dir.x/plain", "x"));

    struct Case { QString name; bool audio; };
    // Only the whole last extension counts: ".mp" is rejected although ".mp+" and ".mpeg" are
    // accepted, "h.mp3.txt" is rejected and "i.txt.ogg" is accepted.
    const Case cases[] = {
        {"a.WAV", true}, {"b.mpeg", true}, {"c.adpcm", true}, {"d.mp+", true}, {"e.Mp3", true},
        {"i.txt.ogg", true},
        {"f.mp", false}, {"g.txt", false}, {"noextension", false}, {"h.mp3.txt", false},
        {"missing.mp3", false}, {".hidden.mp3", false}, {"folder.mp3", false},
        // The extension is taken from the whole text: a dot in the folder is not one.
        {"dir.x/plain", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAudioFile(home + "/" + c.name), c.audio) << c.name.toStdString();

    // A bare name refers to the current folder.
    const QString saved = QDir::currentPath();
    // The current folder is changed only for these checks and then restored; after that, the bare
    // name no longer finds the file.
    QDir::setCurrent(home);
    EXPECT_TRUE(IsAudioFile("a.WAV"));
    EXPECT_FALSE(IsAudioFile("g.txt"));
    QDir::setCurrent(saved);
    EXPECT_FALSE(IsAudioFile("a.WAV"));
}

TEST(IsAudioFileTest, KnowsAllEighteenExtensions)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    ASSERT_EQ(AudioExtensions().size(), 18);
    for (const QString& ext : AudioExtensions()) {
        // Each extension includes its leading dot and is upper-cased here, so every entry must
        // match regardless of case.
        ASSERT_TRUE(WriteWholeFile(home + "/x" + ext.toUpper(), "x"));
        EXPECT_TRUE(IsAudioFile(home + "/x" + ext.toUpper())) << ext.toStdString();
    }
}
