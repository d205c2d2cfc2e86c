/*
 * Simulates a mixer from a list of line descriptions shared by the whole process. Shape replaces
 * that list, keeping at most twelve lines, and each VirtualMixer copies it when constructed, so a
 * later reshape leaves existing mixers as they are. Every accessor goes through at() or control(),
 * which give null for an index out of range, so queries on a bad line return a neutral value and
 * setters do nothing. Setters keep values in range: volume snapped to the line's steps, balance
 * held to 0..100, and advanced values clamped or taken as bool.
 */
#include "platform/devices/VirtualMixer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr size_t MaxLines = 12;

// A function-local static, so the default shape is built on first use and Shape can replace it
// before any mixer is made.
std::vector<VirtualMixerLine>& ShapedLines()
{
    static std::vector<VirtualMixerLine> lines = VirtualMixer::DefaultShape();
    return lines;
}
}

void VirtualMixer::Shape(std::vector<VirtualMixerLine> lines)
{
    if (lines.size() > MaxLines)
        lines.resize(MaxLines);
    ShapedLines() = std::move(lines);
}

std::vector<VirtualMixerLine> VirtualMixer::DefaultShape()
{
    VirtualMixerLine lineIn;
    lineIn.name = QStringLiteral("Line In");
    lineIn.hasBalance = true;
    lineIn.hasSelect = true;
    lineIn.selected = true;
    lineIn.exclusive = true;
    VirtualMixerLine mic;
    mic.name = QStringLiteral("Microphone");
    mic.hasSelect = true;
    mic.exclusive = true;
    mic.advanced = {{QStringLiteral("Microphone Boost"), false}};
    return {lineIn, mic};
}

VirtualMixer::VirtualMixer()
    : lines_(ShapedLines())
{
}

const VirtualMixerLine* VirtualMixer::at(int line) const
{
    // Both overloads check bounds the same way; callers test for null before using the result.
    return line >= 0 && line < lineCount() ? &lines_[static_cast<size_t>(line)] : nullptr;
}

VirtualMixerLine* VirtualMixer::at(int line)
{
    return line >= 0 && line < lineCount() ? &lines_[static_cast<size_t>(line)] : nullptr;
}

QString VirtualMixer::name(int line) const
{
    return at(line) ? at(line)->name : QString();
}

bool VirtualMixer::hasVolume(int line) const
{
    return at(line) && at(line)->hasVolume;
}

int VirtualMixer::volume(int line) const
{
    return hasVolume(line) ? at(line)->volume : 0;
}

void VirtualMixer::setVolume(int line, int volume)
{
    VirtualMixerLine* l = at(line);
    if (!l || !l->hasVolume)
        return;
    // A step count below 1 counts as 1, leaving only 0 and 65535. Example: with 4 steps, step is
    // 16383.75; a volume of 30000 is about 1.83 steps, rounded to 2, and stored as 32768, since
    // 32767.5 rounds half to even.
    const int steps = std::max(1, l->volumeSteps);
    const double step = 65535.0 / steps;
    l->volume = static_cast<int>(std::nearbyint(std::nearbyint(std::clamp(volume, 0, 65535) / step) * step));
}

bool VirtualMixer::hasBalance(int line) const
{
    return at(line) && at(line)->hasBalance;
}

int VirtualMixer::balance(int line) const
{
    return hasBalance(line) ? at(line)->balance : 50;
}

void VirtualMixer::setBalance(int line, int balance)
{
    if (hasBalance(line))
        at(line)->balance = std::clamp(balance, 0, 100);
}

bool VirtualMixer::hasSelect(int line) const
{
    return at(line) && at(line)->hasSelect;
}

bool VirtualMixer::selected(int line) const
{
    return hasSelect(line) && at(line)->selected;
}

void VirtualMixer::setSelected(int line, bool selected)
{
    VirtualMixerLine* l = at(line);
    if (!l || !l->hasSelect)
        return;
    // A line outside an exclusive group toggles freely.
    if (!l->exclusive) {
        l->selected = selected;
        return;
    }
    // An exclusive group records from exactly one source: choosing one drops
    // the others, and the chosen one cannot be dropped on its own.
    if (!selected)
        return;
    // Every exclusive line is cleared, this one included, and then this one alone is set.
    for (VirtualMixerLine& other : lines_)
        if (other.exclusive)
            other.selected = false;
    l->selected = true;
}

int VirtualMixer::advancedCount(int line) const
{
    return at(line) ? static_cast<int>(at(line)->advanced.size()) : 0;
}

const VirtualAdvancedControl* VirtualMixer::control(int line, int k) const
{
    return k >= 0 && k < advancedCount(line) ? &at(line)->advanced[static_cast<size_t>(k)] : nullptr;
}

QString VirtualMixer::advancedName(int line, int k) const
{
    return control(line, k) ? control(line, k)->name : QString();
}

QVariant VirtualMixer::advancedValue(int line, int k) const
{
    return control(line, k) ? control(line, k)->value : QVariant();
}

void VirtualMixer::setAdvancedValue(int line, int k, const QVariant& value)
{
    if (!control(line, k))
        return;
    VirtualAdvancedControl& c = at(line)->advanced[static_cast<size_t>(k)];
    // A control holding a bool stays a bool; any other takes the value as an int clamped to its
    // minimum..maximum.
    if (c.value.typeId() == QMetaType::Bool)
        c.value = value.toBool();
    else
        c.value = std::clamp(value.toInt(), c.minimum, c.maximum);
}
