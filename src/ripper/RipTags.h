#pragma once
// The tags the ripper writes into each ripped file: the track's title, the
// album boxes, the genre by the tag component's list, the program's credits
// and the track's number within the rip.

#include <QString>

class AudioInformation2;

struct RipTagValues {
    QString title;
    QString artist;
    QString album;
    QString genre;      // the genre box as typed
    int ordinal = 0;    // 1-based among the rip's tracks
};

// The index of genre in the standard genre list, exact letter case; -1 when
// none matches (an empty text included).
int RipGenreIndex(const QString& genre);

// Puts the values on info, as the next save is to write them.
void ApplyRipTags(AudioInformation2& info, const RipTagValues& values);

// Puts the values on info and saves them into file. info is the window's one
// tag object: it never loads a file, so what is not written here stays as the
// previous call left it. An empty genre box writes no genre. False when the
// file could not be written (it is then as it was).
bool WriteRipTags(AudioInformation2& info, const RipTagValues& values, const QString& file);

// The events row of a file whose tags could not be written (it is kept).
QString TagsNotWrittenText(const QString& file);
// The events row of a file that a tag save left cut (it is not kept), with
// the cause in the system's words.
QString TagsFailedText(const QString& file, const QString& cause);
