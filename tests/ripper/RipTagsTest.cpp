// Tags of ripped files, written after real grabs and read back with TagLib.

#include "RipJobRig.h"

#include "common/AppGlobals.h"
#include "common/WebAddresses.h"
#include "platform/audio/AudioInformation2.h"
#include "ripper/RipTags.h"

#include <gtest/gtest.h>

#include <QFile>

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
        const QString genre = QStringList{"Rock", "rock", "", "Jazz"}[format - 1];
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
    AudioInformation2 back;
    ASSERT_TRUE(back.LoadFromFile(TestFolder() + "/One.mp3"));
    EXPECT_EQ(back.URL(), ProductWebAddress());
    EXPECT_EQ(back.OriginalArtist(), "Unknown");
    EXPECT_EQ(back.EncodedBy(), credits);
}
