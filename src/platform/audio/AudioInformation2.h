#pragma once
// The information component: the format facts, the tags and the cue points
// of one audio file.
//
// Tags (TagLib): MP1/MP2/MP3 carry ID3v1 and ID3v2; WAV an ID3v2 chunk (RIFF
// INFO read when there is none, and written too when the file has one); Ogg Vorbis comments, WMA attributes and the
// APE tag of MPC hold the same fields under their usual names. A field a
// format cannot hold is dropped on save. Cue points exist in WAV files only
// (RiffCueChunks.h).

#include "platform/audio/RiffCueChunks.h"
#include "platform/audio/TagSaveResult.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct TagFieldValues;

class AudioInformation2 {
public:
    // Replaces tags, facts and cue points with those of name (TagVersion is
    // kept). The file is never changed. False when it is not a readable
    // audio file; FormatString is then empty.
    bool LoadFromFile(const QString& name);
    // Writes the tags and cue points into name through a temporary copy that
    // replaces it only when complete. Fields never set or loaded are left as
    // the file has them. False on failure; the file is then as it was.
    bool SaveToFile(const QString& name);
    // Ours: writes the tags straight into output, the descriptor of a new
    // file that no one reads yet (an output held in its temporary,
    // PendingOutput.h) and that is to be named finalName, whose extension
    // gives the tag format. No copy is made and no cue points are written.
    // A save whose writes did not all go in leaves output cut
    // (TagSaveResult.h): it must not be published.
    TagSaveResult SaveIntoNewOutput(int output, const QString& finalName);

    // 1 ID3v1, 2 ID3v2, 0 not set: the tags as the file carries them, as
    // players see them. Loading then reads ID3v2 where the file has one,
    // else ID3v1; saving writes ID3v2 (created when missing, since ID3v1
    // cannot hold every field) and keeps an ID3v1 tag the file has in step.
    int TagVersion() const { return tagVersion_; }
    void SetTagVersion(int version) { tagVersion_ = (version == 1 || version == 2) ? version : 0; }
    // The standard genre names 0..147; empty outside.
    static QString GenreName(int index);

    // Format facts of the last file loaded.
    QString FormatString() const { return facts_.formatString; }
    int Frequency() const { return facts_.frequency; }
    int Bitrate() const { return facts_.bitrate; }       // bits per second
    int32_t Duration() const { return facts_.duration; } // milliseconds
    int Channels() const { return facts_.channels; }
    int32_t Samples() const { return facts_.samples; }   // sample frames
    int64_t Size() const { return facts_.size; }         // bytes
    int BitsPerSample() const { return facts_.bitsPerSample; }
    int FormatTag() const { return facts_.formatTag; }

    // Tag fields.
    QString Title() const { return text(title_); }
    void SetTitle(const QString& v) { title_ = v; }
    QString Artist() const { return text(artist_); }
    void SetArtist(const QString& v) { artist_ = v; }
    QString Album() const { return text(album_); }
    void SetAlbum(const QString& v) { album_ = v; }
    // Index into GenreName, -1 for none.
    int Genre() const { return genre_.value_or(-1); }
    bool SetGenre(int index);
    QString GenreText() const { return text(genreText_); }
    void SetGenreText(const QString& v) { genreText_ = v; }
    QString Copyright() const { return text(copyright_); }
    void SetCopyright(const QString& v) { copyright_ = v; }
    QString Comment() const { return text(comment_); }
    void SetComment(const QString& v) { comment_ = v; }
    int Year() const { return year_.value_or(0); }
    bool SetYear(int year);
    int Track() const { return track_.value_or(0); }
    bool SetTrack(int track); // 16-bit: 0..32767
    QString Composer() const { return text(composer_); }
    void SetComposer(const QString& v) { composer_ = v; }
    QString URL() const { return text(url_); }
    void SetURL(const QString& v) { url_ = v; }
    QString EncodedBy() const { return text(encodedBy_); }
    void SetEncodedBy(const QString& v) { encodedBy_ = v; }
    QString OriginalArtist() const { return text(originalArtist_); }
    void SetOriginalArtist(const QString& v) { originalArtist_ = v; }

    // Cue points, numbered 1..CueCount; the members below act on the
    // current one and are refused (false, empty) when there is none.
    int CueCount() const { return int(cues_.size()); }
    int CurrentCue() const { return currentCue_; }
    bool SetCurrentCue(int number);
    int32_t CuePosition() const;
    bool SetCuePosition(int32_t position);
    int32_t CueLength() const;
    bool SetCueLength(int32_t length);
    QString CueLabel() const;
    bool SetCueLabel(const QString& label);
    QString CueNote() const;
    bool SetCueNote(const QString& note);
    QString CueText() const;
    bool SetCueText(const QString& text);
    // Appends a cue and makes it current; the four last arguments are
    // accepted as the callers pass them (0). Refused for a loaded file that
    // is not a WAV file.
    bool AddCue(int32_t position, int32_t length, const QString& label, const QString& note,
                const QString& text, int = 0, int = 0, int = 0, int = 0);
    // Deletes the current cue; the one that took its place (the new last one
    // when it was last) becomes current.
    bool DeleteCue();

private:
    TagFieldValues fieldsToSave() const;
    struct Facts {
        QString formatString;
        int frequency = 0;
        int bitrate = 0;
        int32_t duration = 0;
        int channels = 0;
        int32_t samples = 0;
        int64_t size = 0;
        int bitsPerSample = 0;
        int formatTag = 0;
    };
    static QString text(const std::optional<QString>& v) { return v.value_or(QString()); }
    CuePoint* current();
    const CuePoint* current() const;
    void reset();
    friend class TagFieldAccess;

    int tagVersion_ = 0;
    Facts facts_;
    bool loadedNonWave_ = false;
    // A field is written on save only when it holds a value (loaded or set).
    std::optional<QString> title_, artist_, album_, genreText_, copyright_, comment_, composer_,
        url_, encodedBy_, originalArtist_;
    std::optional<int> genre_, year_, track_;
    std::vector<CuePoint> cues_;
    int currentCue_ = 0;
};
