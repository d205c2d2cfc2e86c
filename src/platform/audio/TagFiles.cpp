#include "platform/audio/TagFiles.h"

#include "platform/audio/TagDeviceStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/id3v1genres.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class TagKind { None, Mpeg, Wave, Vorbis, Asf, Mpc };

TagKind KindOf(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == "mp3" || ext == "mp2" || ext == "mp1" || ext == "mpeg" || ext == "mpg" || ext == "mpa")
        return TagKind::Mpeg;
    if (ext == "wav")
        return TagKind::Wave;
    if (ext == "ogg")
        return TagKind::Vorbis;
    if (ext == "wma" || ext == "asf")
        return TagKind::Asf;
    if (ext == "mpc" || ext == "mp+")
        return TagKind::Mpc;
    return TagKind::None;
}

// One table: each field and its name in TagLib's common property map, which
// every format's tag translates to its own frames and attribute names.
struct FieldKey {
    const char* key;
    std::optional<QString> TagFieldValues::*field;
};
const FieldKey kTextFields[] = {
    {"TITLE", &TagFieldValues::title},
    {"ARTIST", &TagFieldValues::artist},
    {"ALBUM", &TagFieldValues::album},
    {"GENRE", &TagFieldValues::genre},
    {"COPYRIGHT", &TagFieldValues::copyright},
    {"COMMENT", &TagFieldValues::comment},
    {"COMPOSER", &TagFieldValues::composer},
    {"URL", &TagFieldValues::url},
    {"ENCODEDBY", &TagFieldValues::encodedBy},
    {"ORIGINALARTIST", &TagFieldValues::originalArtist},
};
// The fields that TagLib's property map has no ASF name for, under the
// attribute names other players read in WMA files.
const FieldKey kAsfOnlyFields[] = {
    {"WM/OriginalArtist", &TagFieldValues::originalArtist},
    {"WM/AuthorURL", &TagFieldValues::url},
};
constexpr const char* kYearKey = "DATE";
constexpr const char* kTrackKey = "TRACKNUMBER";

QString ToQ(const TagLib::String& s)
{
    return QString::fromStdString(s.to8Bit(true));
}

TagLib::String ToT(const QString& s)
{
    return TagLib::String(s.toStdString(), TagLib::String::UTF8);
}

std::optional<int> LeadingNumber(const TagLib::PropertyMap& map, const char* key)
{
    if (!map.contains(key) || map[key].isEmpty())
        return std::nullopt;
    const QString text = ToQ(map[key].front()).trimmed();
    int digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    bool ok = false;
    const int value = text.left(digits).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

TagFieldValues FromProperties(const TagLib::PropertyMap& map)
{
    TagFieldValues values;
    for (const FieldKey& f : kTextFields)
        if (map.contains(f.key) && !map[f.key].isEmpty())
            values.*(f.field) = ToQ(map[f.key].toString(" / "));
    values.year = LeadingNumber(map, kYearKey);
    values.track = LeadingNumber(map, kTrackKey);
    return values;
}

// The fields that hold a value replace those of map; the others stay.
TagLib::PropertyMap Merged(TagLib::PropertyMap map, const TagFieldValues& values)
{
    for (const FieldKey& f : kTextFields) {
        const std::optional<QString>& v = values.*(f.field);
        if (!v)
            continue;
        if (v->isEmpty())
            map.erase(f.key);
        else
            map.replace(f.key, TagLib::StringList(ToT(*v)));
    }
    if (values.year)
        map.replace(kYearKey, TagLib::StringList(TagLib::String::number(*values.year)));
    if (values.track)
        map.replace(kTrackKey, TagLib::StringList(TagLib::String::number(*values.track)));
    return map;
}

// TagLib 1.x dispatches properties() by the static type, so each tag is
// asked through its own class.
template <class TagType>
TagLib::PropertyMap PropertiesOf(TagType* tag)
{
    return tag ? tag->properties() : TagLib::PropertyMap();
}

// Writes into the file of stream. Fields the format cannot hold are refused
// by TagLib's setProperties and so dropped.
bool WriteTags(TagLib::IOStream* stream, TagKind kind, int tagVersion, const TagFieldValues& values)
{
    switch (kind) {
    case TagKind::Mpeg: {
        TagLib::MPEG::File file(stream, TagLib::ID3v2::FrameFactory::instance(), false);
        if (!file.isValid())
            return false;
        if (tagVersion == 1) {
            TagLib::ID3v1::Tag* tag = file.ID3v1Tag(true);
            tag->setProperties(Merged(tag->properties(), values));
            return file.save(TagLib::MPEG::File::ID3v1, TagLib::File::StripNone, TagLib::ID3v2::v3,
                             TagLib::File::DoNotDuplicate);
        }
        TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
        tag->setProperties(Merged(tag->properties(), values));
        int kinds = TagLib::MPEG::File::ID3v2;
        // With no version chosen the file's tags are written as a whole, as
        // TagLib's combined view does: an ID3v1 tag the file already has is
        // kept in step, so that a player reading either shows the same.
        if (tagVersion == 0 && file.hasID3v1Tag()) {
            TagLib::ID3v1::Tag* v1 = file.ID3v1Tag();
            v1->setProperties(Merged(v1->properties(), values));
            kinds |= TagLib::MPEG::File::ID3v1;
        }
        return file.save(kinds, TagLib::File::StripNone, TagLib::ID3v2::v3, TagLib::File::DoNotDuplicate);
    }
    case TagKind::Wave: {
        TagLib::RIFF::WAV::File file(stream, false);
        if (!file.isValid())
            return false;
        TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
        tag->setProperties(Merged(tag->properties(), values));
        // Other tools keep the title and the like in the RIFF INFO chunk and
        // read it first: a file that has one gets the same fields there.
        int kinds = TagLib::RIFF::WAV::File::ID3v2;
        if (file.hasInfoTag()) {
            TagLib::RIFF::Info::Tag* info = file.InfoTag();
            info->setProperties(Merged(PropertiesOf(info), values));
            kinds |= TagLib::RIFF::WAV::File::Info;
        }
        return file.save(static_cast<TagLib::RIFF::WAV::File::TagTypes>(kinds), TagLib::File::StripNone,
                         TagLib::ID3v2::v3);
    }
    case TagKind::Vorbis: {
        TagLib::Ogg::Vorbis::File file(stream, false);
        if (!file.isValid())
            return false;
        file.setProperties(Merged(file.properties(), values));
        return file.save();
    }
    case TagKind::Asf: {
        TagLib::ASF::File file(stream, false);
        if (!file.isValid())
            return false;
        file.setProperties(Merged(file.properties(), values));
        for (const FieldKey& f : kAsfOnlyFields) {
            const std::optional<QString>& v = values.*(f.field);
            if (v && v->isEmpty())
                file.tag()->removeItem(f.key);
            else if (v)
                file.tag()->setAttribute(f.key, ToT(*v));
        }
        return file.save();
    }
    case TagKind::Mpc: {
        TagLib::MPC::File file(stream, false);
        if (!file.isValid())
            return false;
        TagLib::APE::Tag* tag = file.APETag(true);
        tag->setProperties(Merged(tag->properties(), values));
        return file.save();
    }
    case TagKind::None: break;
    }
    return false;
}

bool CopyWithCues(const QString& from, QFile& to, bool wave, const std::vector<CuePoint>& cues)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    if (wave)
        return WriteWithCuePoints(source, to, cues);
    constexpr qint64 kPiece = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(kPiece);
        if (piece.isEmpty() || to.write(piece) != piece.size())
            return false;
    }
    return true;
}

// Reads the file in stream as kind: a temporary copy's name tells no kind.
TagFieldValues ReadFields(TagLib::IOStream* stream, TagKind kind, int tagVersion)
{
    switch (kind) {
    case TagKind::Mpeg: {
        TagLib::MPEG::File file(stream, TagLib::ID3v2::FrameFactory::instance(), false);
        if (!file.isValid())
            return {};
        const bool v2 = tagVersion == 2 || (tagVersion == 0 && file.hasID3v2Tag());
        return FromProperties(v2 ? PropertiesOf(file.ID3v2Tag()) : PropertiesOf(file.ID3v1Tag()));
    }
    case TagKind::Wave: {
        TagLib::RIFF::WAV::File file(stream, false);
        if (!file.isValid())
            return {};
        return FromProperties(file.hasID3v2Tag() ? PropertiesOf(file.ID3v2Tag()) : PropertiesOf(file.InfoTag()));
    }
    case TagKind::Vorbis: {
        TagLib::Ogg::Vorbis::File file(stream, false);
        return file.isValid() ? FromProperties(file.properties()) : TagFieldValues{};
    }
    case TagKind::Asf: {
        TagLib::ASF::File file(stream, false);
        if (!file.isValid())
            return {};
        TagFieldValues values = FromProperties(file.properties());
        for (const FieldKey& f : kAsfOnlyFields) {
            const TagLib::ASF::AttributeList& list = file.tag()->attribute(f.key);
            if (!list.isEmpty() && !list.front().toString().isEmpty())
                values.*(f.field) = ToQ(list.front().toString());
        }
        return values;
    }
    case TagKind::Mpc: {
        TagLib::MPC::File file(stream, false);
        return file.isValid() ? FromProperties(PropertiesOf(file.APETag())) : TagFieldValues{};
    }
    case TagKind::None: break;
    }
    return {};
}

TagFieldValues ReadFields(const QString& path, TagKind kind, int tagVersion)
{
    if (kind == TagKind::None)
        return {};
    TagLib::FileStream stream(QFile::encodeName(path).constData(), true);
    return ReadFields(&stream, kind, tagVersion);
}

// Whether the fields every format's tag holds read back as they were saved;
// a file whose structure hides the written tag (a damaged header) reads back
// without them. A fixed-width tag (ID3v1) cuts long texts and keeps only
// Latin-1 and known genres, so there a field counts by being present.
bool SavedFieldsReadBack(const TagFieldValues& saved, const TagFieldValues& back, bool fixedWidth)
{
    auto text = [&](const std::optional<QString>& want, const std::optional<QString>& got, bool presence) {
        if (!want)
            return true;
        if (want->isEmpty())
            return !got || got->isEmpty();
        return got && (presence ? !got->isEmpty() : *got == *want);
    };
    auto number = [&](const std::optional<int>& want, const std::optional<int>& got) {
        if (!want)
            return true;
        if (*want <= 0)
            return !got || *got == *want;
        return got && (fixedWidth ? *got > 0 : *got == *want);
    };
    const bool knownGenre =
        !fixedWidth || !saved.genre || TagLib::ID3v1::genreIndex(ToT(*saved.genre)) != 255;
    return text(saved.title, back.title, fixedWidth) && text(saved.artist, back.artist, fixedWidth)
           && text(saved.album, back.album, fixedWidth) && text(saved.comment, back.comment, fixedWidth)
           && (!knownGenre || text(saved.genre, back.genre, true)) && number(saved.year, back.year)
           && number(saved.track, back.track);
}

// Saves the fields straight into the file open at fd (a copy of ours, held
// open: never reopened by a name). Whatever TagLib reports, the save counts
// only when every write went in whole, the file's size is what was written,
// and the fields read back from it.
TagSaveResult SaveInPlace(int fd, TagKind kind, int tagVersion, const TagFieldValues& fields)
{
    struct stat st {};
    QFile file;
    if (kind == TagKind::None || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::lseek(fd, 0, SEEK_SET) != 0
        || !file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return TagSaveResult::Refused();
    const QByteArray name = "output";
    TagDeviceStream stream(file, name, true);
    const bool saved = WriteTags(&stream, kind, tagVersion, fields);
    const qint64 written = stream.length();
    if (!stream.writeError().isEmpty())
        return TagSaveResult::Cut(stream.writeError());
    if (file.error() != QFile::NoError)
        return TagSaveResult::Cut(file.errorString());
    if (!saved)
        return stream.touched() ? TagSaveResult::Cut(QStringLiteral("The tag save stopped midway"))
                                : TagSaveResult::Refused();
    if (::fstat(fd, &st) != 0 || qint64(st.st_size) != written)
        return TagSaveResult::Cut(QStringLiteral("The file's size does not add up after the tag save"));
    // TagLib may report a save of a damaged file as done while the fields
    // never reach a place a reader looks.
    const bool id3v1 = kind == TagKind::Mpeg && tagVersion == 1;
    if (!file.seek(0))
        return TagSaveResult::Cut(file.errorString());
    TagDeviceStream back(file, name);
    if (!SavedFieldsReadBack(fields, ReadFields(&back, kind, id3v1 ? 1 : 2), id3v1))
        return TagSaveResult::Cut(QStringLiteral("The saved tags do not read back"));
    return TagSaveResult::Saved();
}

}

TagFieldValues ReadTagFields(const QString& path, int tagVersion)
{
    return ReadFields(path, KindOf(path), tagVersion);
}

TagFieldValues ReadTagFields(QIODevice& file, const QString& path, int tagVersion)
{
    const TagKind kind = KindOf(path);
    // TagLib's file classes begin where the stream stands, as a freshly
    // opened file does: at its start.
    if (kind == TagKind::None || !file.seek(0))
        return {};
    TagDeviceStream stream(file, QFile::encodeName(path));
    return ReadFields(&stream, kind, tagVersion);
}

bool WriteTaggedCopy(const QString& path, int copy, int tagVersion, const TagFieldValues& fields,
                     const std::vector<CuePoint>& cues)
{
    const TagKind kind = KindOf(path);
    if (kind == TagKind::None)
        return false;
    bool copied = false;
    {
        QFile out;
        copied = out.open(copy, QIODevice::ReadWrite, QFileDevice::DontCloseHandle)
            && CopyWithCues(path, out, kind == TagKind::Wave, cues) && out.flush();
    }
    return copied && SaveInPlace(copy, kind, tagVersion, fields).saved();
}

TagSaveResult SaveTagsInto(int output, const QString& formatName, int tagVersion, const TagFieldValues& fields)
{
    return SaveInPlace(output, KindOf(formatName), tagVersion, fields);
}
