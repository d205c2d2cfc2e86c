/*
 * Loads the format facts, tags and cue points of one file and saves tags and cues back. Loading
 * opens a single QFile: FfmpegReader fills the facts, ReadTagFields the tags, and ReadCuePoints
 * the cues. Tag fields are optionals, so saving writes only those loaded or set. Every cue getter
 * and setter goes through current(), which turns the 1-based currentCue_ into an element or null.
 */
#include "platform/audio/AudioInformation2.h"

#include "platform/audio/FfmpegReader.h"
#include "platform/audio/TagFiles.h"
#include "platform/audio/TagModule.h"

#include <QFile>
#include <QFileInfo>

// reset clears everything but the tag version. loadedNonWave_ is set here and cleared only when
// cue points are read, so it is still set after the early false returns, and AddCue refuses while
// it is set.
bool AudioInformation2::LoadFromFile(const QString& name)
{
    reset();
    loadedNonWave_ = true;
    const QFileInfo info(name);
    if (!info.isFile())
        return false;
    facts_.size = info.size();
    // One handle for the format facts, the tags and the cue points: a
    // playlist add probes thousands of files, and each open costs them all.
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString error;
    // Released before file, which it reads through.
    const std::unique_ptr<FfmpegReader> reader = FfmpegReader::open(file, name, &error);
    // When the reader fails, the facts stay zero, but tags and cue points are still read from the
    // same handle.
    if (reader) {
        const AudioFormatInfo format = reader->format();
        facts_.formatString = DescribeFormat(format);
        facts_.frequency = format.sampleRate;
        facts_.bitrate = format.bitRate;
        facts_.channels = format.channels;
        // The frame count is clamped to INT32_MAX. Duration in milliseconds is frames × 1000 /
        // rate, with the rate floored at 1: 441000 frames at 44100 Hz give 10000 ms.
        facts_.samples = int32_t(std::min<int64_t>(reader->length(), INT32_MAX));
        facts_.duration = int32_t(std::min<int64_t>(reader->length() * 1000 / std::max(1, format.sampleRate), INT32_MAX));
        facts_.bitsPerSample = format.bitsPerSample;
        facts_.formatTag = reader->formatTag();
    }

    const TagFieldValues fields = ReadTagFields(file, name, tagVersion_);
    title_ = fields.title;
    artist_ = fields.artist;
    album_ = fields.album;
    genreText_ = fields.genre;
    // The index is looked up only when the file has a genre. Text the module does not know, a
    // missing module or an index outside 0..147 gives -1. Without a genre field genre_ stays
    // unset.
    if (fields.genre) {
        const TagModuleEntries* module = TagModule();
        const int index = module ? module->genreIndex(*fields.genre) : -1;
        genre_ = (index >= 0 && index <= 147) ? index : -1;
    }
    copyright_ = fields.copyright;
    comment_ = fields.comment;
    year_ = fields.year;
    track_ = fields.track;
    composer_ = fields.composer;
    url_ = fields.url;
    encodedBy_ = fields.encodedBy;
    originalArtist_ = fields.originalArtist;

    if (auto cues = ReadCuePoints(file)) {
        loadedNonWave_ = false;
        cues_ = std::move(*cues);
        // The first cue becomes current, or 0 when the file's cue list is empty.
        currentCue_ = cues_.empty() ? 0 : 1;
    }
    // True only when the reader opened the file; tags found in an unreadable file still stay
    // loaded.
    return reader != nullptr;
}

bool AudioInformation2::SaveToFile(const QString& name)
{
    return SaveTagsAndCues(name, tagVersion_, fieldsToSave(), cues_);
}

TagSaveResult AudioInformation2::SaveIntoNewOutput(int output, const QString& finalName)
{
    return SaveTagsInto(output, finalName, tagVersion_, fieldsToSave());
}

TagFieldValues AudioInformation2::fieldsToSave() const
{
    TagFieldValues fields;
    fields.title = title_;
    fields.artist = artist_;
    fields.album = album_;
    // Non-empty genre text wins. Otherwise a set index of 0 or more is written as its name.
    // Otherwise text set or loaded as empty is written as it is. Otherwise genre is left unset and
    // not written. Example: text "" with index 17 writes GenreName(17).
    if (genreText_ && !genreText_->isEmpty())
        fields.genre = genreText_;
    else if (genre_ && *genre_ >= 0)
        fields.genre = GenreName(*genre_);
    else if (genreText_)
        fields.genre = genreText_;
    fields.copyright = copyright_;
    fields.comment = comment_;
    fields.year = year_;
    fields.track = track_;
    fields.composer = composer_;
    fields.url = url_;
    fields.encodedBy = encodedBy_;
    fields.originalArtist = originalArtist_;
    return fields;
}

// Empty as well when the tag module is not available.
QString AudioInformation2::GenreName(int index)
{
    if (index < 0 || index > 147)
        return QString();
    const TagModuleEntries* module = TagModule();
    return module ? module->genreName(index) : QString();
}

// -1 is accepted and stored, and fieldsToSave then writes no name for it.
bool AudioInformation2::SetGenre(int index)
{
    if (index < -1 || index > 147)
        return false;
    genre_ = index;
    return true;
}

bool AudioInformation2::SetYear(int year)
{
    if (year < 0 || year > 9999)
        return false;
    year_ = year;
    return true;
}

bool AudioInformation2::SetTrack(int track)
{
    if (track < 0 || track > 32767)
        return false;
    track_ = track;
    return true;
}

bool AudioInformation2::SetCurrentCue(int number)
{
    if (number < 1 || number > CueCount())
        return false;
    currentCue_ = number;
    return true;
}

// Maps the 1-based number to the 0-based index, and gives null for 0 or a number past the end.
CuePoint* AudioInformation2::current()
{
    return currentCue_ >= 1 && currentCue_ <= CueCount() ? &cues_[size_t(currentCue_ - 1)] : nullptr;
}

const CuePoint* AudioInformation2::current() const
{
    return currentCue_ >= 1 && currentCue_ <= CueCount() ? &cues_[size_t(currentCue_ - 1)] : nullptr;
}

int32_t AudioInformation2::CuePosition() const { return current() ? current()->position : 0; }
int32_t AudioInformation2::CueLength() const { return current() ? current()->length : 0; }
QString AudioInformation2::CueLabel() const { return current() ? current()->label : QString(); }
QString AudioInformation2::CueNote() const { return current() ? current()->note : QString(); }
QString AudioInformation2::CueText() const { return current() ? current()->text : QString(); }

bool AudioInformation2::SetCuePosition(int32_t position)
{
    // Negative positions are refused, like negative lengths below.
    if (!current() || position < 0)
        return false;
    current()->position = position;
    return true;
}

bool AudioInformation2::SetCueLength(int32_t length)
{
    if (!current() || length < 0)
        return false;
    current()->length = length;
    return true;
}

bool AudioInformation2::SetCueLabel(const QString& label)
{
    if (!current())
        return false;
    current()->label = label;
    return true;
}

bool AudioInformation2::SetCueNote(const QString& note)
{
    if (!current())
        return false;
    current()->note = note;
    return true;
}

bool AudioInformation2::SetCueText(const QString& text)
{
    if (!current())
        return false;
    current()->text = text;
    return true;
}

bool AudioInformation2::AddCue(int32_t position, int32_t length, const QString& label, const QString& note,
                               const QString& text, int, int, int, int)
{
    // The four trailing ints are ignored. The cue is appended at the end whatever its position,
    // and CueCount after the push is its 1-based number.
    if (loadedNonWave_ || position < 0 || length < 0)
        return false;
    cues_.push_back(CuePoint{position, length, label, note, text});
    currentCue_ = CueCount();
    return true;
}

bool AudioInformation2::DeleteCue()
{
    if (!current())
        return false;
    // The cue at currentCue_ is removed, then the number is clamped. Deleting cue 3 of 3 makes cue
    // 2 current, deleting cue 2 of 3 keeps 2, now the former third, and deleting the only cue
    // leaves 0.
    cues_.erase(cues_.begin() + (currentCue_ - 1));
    currentCue_ = std::min(currentCue_, CueCount());
    return true;
}

void AudioInformation2::reset()
{
    // Assigning a default object clears every field; the tag version is saved first and restored
    // after.
    const int version = tagVersion_;
    *this = AudioInformation2();
    tagVersion_ = version;
}
