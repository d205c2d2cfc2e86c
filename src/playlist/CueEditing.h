#pragma once
// The cue-point editor's actions on an information object, apart from its
// widgets: the index range, the cue shown, adding, changing and deleting.
// The editor keeps nothing of its own; every result is read back from the
// object.

#include <QString>

class AudioInformation2;

// The texts of the editor's five boxes.
struct CueTexts {
    QString position, length, label, note, text;

    bool operator==(const CueTexts&) const = default;
};

// 1..CueCount, or 0..0 when there are no cue points.
struct CueIndexRange {
    int minimum = 0;
    int maximum = 0;
};
CueIndexRange CueRangeOf(const AudioInformation2& info);

// Makes cue number current (ignored when there is no such cue) and returns
// what the object holds for the current cue.
CueTexts ShowCue(AudioInformation2& info, int number);

enum class CueEditResult {
    Done,
    BadNumber,       // position or length is not a whole number of 0 or more
    CannotHoldCues,  // the file shown cannot carry cue points
    NoCue,           // there is no cue to change or delete
};
// Appends a cue from the texts; the object makes it current.
CueEditResult AddCueFromTexts(AudioInformation2& info, const CueTexts& texts);
// Changes the current cue: length, label, note and text, and the position
// last. Nothing changes when a number is refused.
CueEditResult ChangeCurrentCue(AudioInformation2& info, const CueTexts& texts);
CueEditResult DeleteCurrentCue(AudioInformation2& info);

// The message for a refusal, empty for Done.
QString CueEditMessage(CueEditResult result);
