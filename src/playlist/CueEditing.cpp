/*
 * Turns the cue editor's box texts into calls on an information object, and turns its state back
 * into texts. Every action works on the object's current cue, which ShowCue and AddCue set.
 * Numbers are checked before anything changes, and each refusal maps to one message in
 * CueEditMessage.
 */
#include "playlist/CueEditing.h"

#include "platform/audio/AudioInformation2.h"

#include <optional>

namespace {

// Positions and lengths are 32-bit counts of the object's units.
std::optional<int32_t> CueNumber(const QString& text)
{
    // Leading and trailing spaces are ignored. Text that is not an integer, or is below 0, is
    // refused: " 12 " gives 12, while "-3" and "1.5" give nothing.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

}

CueIndexRange CueRangeOf(const AudioInformation2& info)
{
    CueIndexRange range{1, info.CueCount()};
    // With no cues CueCount is 0, so the range 1..0 becomes 0..0.
    if (range.maximum < range.minimum)
        range.minimum = range.maximum;
    return range;
}

CueTexts ShowCue(AudioInformation2& info, int number)
{
    info.SetCurrentCue(number);
    // A number with no such cue leaves no current cue, and the boxes then read 0, 0 and empty.
    if (info.CurrentCue() < 1)
        return {QStringLiteral("0"), QStringLiteral("0"), {}, {}, {}};
    return {QString::number(info.CuePosition()), QString::number(info.CueLength()), info.CueLabel(),
            info.CueNote(), info.CueText()};
}

CueEditResult AddCueFromTexts(AudioInformation2& info, const CueTexts& texts)
{
    const auto position = CueNumber(texts.position);
    const auto length = CueNumber(texts.length);
    if (!position || !length)
        return CueEditResult::BadNumber;
    if (!info.AddCue(*position, *length, texts.label, texts.note, texts.text, 0, 0, 0, 0))
        return CueEditResult::CannotHoldCues;
    return CueEditResult::Done;
}

CueEditResult ChangeCurrentCue(AudioInformation2& info, const CueTexts& texts)
{
    if (info.CurrentCue() < 1)
        return CueEditResult::NoCue;
    const auto position = CueNumber(texts.position);
    const auto length = CueNumber(texts.length);
    // Both numbers are checked before the first setter runs, so a refusal leaves the cue
    // untouched.
    if (!position || !length)
        return CueEditResult::BadNumber;
    info.SetCueLength(*length);
    info.SetCueLabel(texts.label);
    info.SetCueNote(texts.note);
    info.SetCueText(texts.text);
    info.SetCuePosition(*position);
    return CueEditResult::Done;
}

CueEditResult DeleteCurrentCue(AudioInformation2& info)
{
    return info.DeleteCue() ? CueEditResult::Done : CueEditResult::NoCue;
}

QString CueEditMessage(CueEditResult result)
{
    switch (result) {
    case CueEditResult::Done: return {};
    case CueEditResult::BadNumber: return QStringLiteral("Position and length must be whole numbers, 0 or more!");
    case CueEditResult::CannotHoldCues: return QStringLiteral("This file can't hold cue points!");
    case CueEditResult::NoCue: return QStringLiteral("There is no cue point!");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}
