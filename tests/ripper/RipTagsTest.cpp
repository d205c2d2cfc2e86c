// Tags of ripped files, written after real grabs and read back with TagLib
// and, for WMA, with a reader of the ASF header of our own.

#include "RipJobRig.h"

#include "common/records/AppGlobals.h"
#include "common/records/WebAddresses.h"
#include "platform/audio/AudioInformation2.h"
#include "ripper/RipTags.h"
#include "support/EncodedHeaders.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

namespace {

QString Prop(const TagLib::PropertyMap& map, const char* key)
{
    const auto it = map.find(key);
    return it == map.end() || it->second.isEmpty() ? QString() : QString::fromStdString(it->second.front().to8Bit(true));
}

TagLib::PropertyMap Props(const QString& file)
{
    TagLib::FileRef ref(QFile::encodeName(file).constData());
    return ref.isNull() ? TagLib::PropertyMap() : ref.file()->properties();
}

}

TEST(RipTagsTest, GenreIndexMatchesTheListExactly)
{
    struct Case { QString text; int index; };
    const Case cases[] = {{"Blues", 0}, {"Rock", 17}, {"rock", -1}, {"Krautrock", -1}, {"", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(RipGenreIndex(c.text), c.index) << c.text.toStdString();
}

TEST(RipTagsTest, EveryOutputFormatCarriesTheTagsOfItsRip)
{
    const TestCdImage image{{{40}, {40}, {40}, {40}}, {}};
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
    AudioInformation2 info;  // one object for every file, as the window has
    const QString credits = "Tunemill " + AppVersion + " " + QString::number(AppBuild);
    for (int format = 1; format <= 4; ++format) {
        // Genre: a listed name, another letter case, then an empty box after a set one.
        const QString genre = QStringList{"Rock", "rock", "Jazz", ""}[format - 1];
        RipRun rip(*grabber, DiscRows(*grabber, {"Zero", "One", "Two", "Three"}, {1, 3}), {TestFolder(), format, true}, nullptr);
        QStringList files;
        rip.onGrabbed = [&](int ordinal, const QString& name, const QString& file) {
            files << file;
            EXPECT_TRUE(WriteRipTags(info, {name, "The Counters", "Sectors", genre, ordinal}, file));
        };
        ASSERT_TRUE(rip.run());
        ASSERT_EQ(files.size(), 2) << format;
        for (int i = 0; i < 2; ++i) {
            const TagLib::PropertyMap p = Props(files[i]);
            const std::string what = files[i].toStdString();
            EXPECT_EQ(Prop(p, "TITLE"), i == 0 ? "One" : "Three") << what;
            EXPECT_EQ(Prop(p, "ARTIST"), "The Counters") << what;
            EXPECT_EQ(Prop(p, "ALBUM"), "Sectors") << what;
            EXPECT_EQ(Prop(p, "GENRE"), genre) << what;
            EXPECT_EQ(Prop(p, "TRACKNUMBER").section('/', 0, 0), QString::number(i + 1)) << what;
            EXPECT_EQ(Prop(p, "COMMENT"), "Ripped by " + credits) << what;
            EXPECT_EQ(Prop(p, "ENCODEDBY"), credits) << what;
            EXPECT_EQ(Prop(p, "COMPOSER"), "Unknown") << what;
        }
    }
    // The URL and original artist, read back through the program's own reader.
    for (const char* file : {"/One.mp3", "/One.wma", "/One.ogg"}) {
        AudioInformation2 back;
        ASSERT_TRUE(back.LoadFromFile(TestFolder() + file));
        EXPECT_EQ(back.URL(), ProductWebAddress()) << file;
        EXPECT_EQ(back.OriginalArtist(), "Unknown") << file;
        EXPECT_EQ(back.EncodedBy(), credits) << file;
    }

    // The WMA file as other players read its header: every tag under the
    // ASF name they look for, and no attribute without a value (the empty
    // copyright writes none).
    const auto asf = AsfTextAttributes(ReadWholeFile(TestFolder() + "/Three.wma"));
    ASSERT_TRUE(asf);
    std::map<QString, QString> tags;
    for (const auto& [name, value] : *asf) {
        EXPECT_FALSE(value.isEmpty()) << name.toStdString();
        tags[name] = value;
    }
    const std::map<QString, QString> expected = {
        {"Title", "Three"},
        {"Author", "The Counters"},
        {"WM/AlbumTitle", "Sectors"},
        {"Description", "Ripped by " + credits},
        {"WM/TrackNumber", "2"},
        {"WM/AuthorURL", ProductWebAddress()},
        {"WM/Composer", "Unknown"},
        {"WM/EncodedBy", credits},
        {"WM/OriginalArtist", "Unknown"},
        {"WM/Genre", "Jazz"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(tags[name], value) << name.toStdString();
    EXPECT_EQ(tags.count("Copyright"), 0u);
}
