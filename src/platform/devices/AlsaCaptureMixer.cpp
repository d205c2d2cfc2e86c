/*
 * Presents an opened ALSA simple mixer as MixerLines. At construction, collect sorts the active
 * elements into lines, the first enumerated capture element (the source selector) and leftover
 * elements that become advanced controls by name prefix. Volume uses a 0..65535 scale mapped
 * linearly onto each element's capture range. Balance runs 0..100 and is derived from the ratio of
 * the two channels, with 50 meaning equal. Every per-line accessor goes through at or control,
 * which yield null for an index out of range, so a bad index reads as empty and a write does
 * nothing. The object owns the mixer handle and closes it when destroyed.
 */
#include "platform/devices/AlsaCaptureMixer.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// An element matched to a line by name prefix, kept with its own full name.
struct Advanced {
    snd_mixer_elem_t* elem;
    QString name;
};

// A line may have a capture element, an enumeration item, or both when an item's name equals the
// element's name.
struct Line {
    QString name;
    snd_mixer_elem_t* elem = nullptr;  // the capture element, if any
    int enumItem = -1;                 // the item of the source enumeration, if any
    std::vector<Advanced> advanced;
};

class AlsaCaptureMixer : public MixerLines {
public:
    explicit AlsaCaptureMixer(snd_mixer_t* handle)
        : handle_(handle)
    {
        collect();
    }
    ~AlsaCaptureMixer() override { snd_mixer_close(handle_); }

    // Lets OpenAlsaCaptureMixer turn away a card that yielded no line.
    bool empty() const { return lines_.empty(); }

    int lineCount() const override { return static_cast<int>(lines_.size()); }
    QString name(int line) const override { return at(line) ? at(line)->name : QString(); }

    bool hasVolume(int line) const override
    {
        return at(line) && at(line)->elem && snd_mixer_selem_has_capture_volume(at(line)->elem);
    }
    int volume(int line) const override
    {
        if (!hasVolume(line))
            return 0;
        // The louder channel is the volume, so a balance change leaves the reported volume
        // unchanged.
        const auto [left, right] = raw(at(line)->elem);
        return toScale(at(line)->elem, std::max(left, right));
    }
    void setVolume(int line, int volume) override
    {
        if (!hasVolume(line))
            return;
        // The current balance is read before writing, so a volume change keeps the ratio between
        // the channels.
        const int b = balance(line);
        apply(at(line)->elem, fromScale(at(line)->elem, std::clamp(volume, 0, 65535)), b);
    }

    bool hasBalance(int line) const override
    {
        return hasVolume(line) && !snd_mixer_selem_is_capture_mono(at(line)->elem)
            && snd_mixer_selem_has_capture_channel(at(line)->elem, SND_MIXER_SCHN_FRONT_RIGHT);
    }
    int balance(int line) const override
    {
        if (!hasBalance(line))
            return 50;
        long min = 0, max = 0;
        snd_mixer_selem_get_capture_volume_range(at(line)->elem, &min, &max);
        const auto [left, right] = raw(at(line)->elem);
        // Levels are measured above the range minimum. With range 0..100, left 80 and right 40
        // give 50*40/80 = 25, leaning left; left 40 and right 80 give 100 - 25 = 75.
        const double l = left - min, r = right - min;
        // Equal channels, including both at the minimum, give 50, which also avoids dividing by
        // zero.
        if (l == r)
            return 50;
        return static_cast<int>(std::nearbyint(l > r ? 50.0 * r / l : 100.0 - 50.0 * l / r));
    }
    void setBalance(int line, int balance) override
    {
        if (!hasBalance(line))
            return;
        const auto [left, right] = raw(at(line)->elem);
        // The louder side keeps its level and the other is rescaled, so changing the balance keeps
        // the volume.
        apply(at(line)->elem, std::max(left, right), std::clamp(balance, 0, 100));
    }

    bool hasSelect(int line) const override
    {
        const Line* l = at(line);
        return l && (l->enumItem >= 0 || (l->elem && snd_mixer_selem_has_capture_switch(l->elem)));
    }
    bool selected(int line) const override
    {
        const Line* l = at(line);
        if (!l)
            return false;
        if (l->enumItem >= 0) {
            unsigned int item = 0;
            // All enumeration lines share one source, read on its mono channel; a line counts as
            // selected only while the current item is its own.
            return snd_mixer_selem_get_enum_item(source_, SND_MIXER_SCHN_MONO, &item) == 0
                && static_cast<int>(item) == l->enumItem;
        }
        int on = 0;
        return l->elem && snd_mixer_selem_has_capture_switch(l->elem)
            && snd_mixer_selem_get_capture_switch(l->elem, SND_MIXER_SCHN_FRONT_LEFT, &on) == 0 && on;
    }
    void setSelected(int line, bool selected) override
    {
        const Line* l = at(line);
        if (!l)
            return;
        if (l->enumItem >= 0) {
            // Deselecting an enumeration line writes nothing; the source keeps its item until
            // another line is selected.
            if (selected)
                snd_mixer_selem_set_enum_item(source_, SND_MIXER_SCHN_MONO, static_cast<unsigned int>(l->enumItem));
            return;
        }
        if (l->elem && snd_mixer_selem_has_capture_switch(l->elem))
            snd_mixer_selem_set_capture_switch_all(l->elem, selected ? 1 : 0);
    }

    int advancedCount(int line) const override { return at(line) ? static_cast<int>(at(line)->advanced.size()) : 0; }
    QString advancedName(int line, int k) const override { return control(line, k) ? control(line, k)->name : QString(); }
    QVariant advancedValue(int line, int k) const override
    {
        const Advanced* a = control(line, k);
        if (!a)
            return {};
        // A switch is read from its playback side when it has one, else from its capture side; the
        // front-left channel stands for all.
        if (isSwitch(a->elem)) {
            int on = 0;
            if (snd_mixer_selem_has_playback_switch(a->elem))
                snd_mixer_selem_get_playback_switch(a->elem, SND_MIXER_SCHN_FRONT_LEFT, &on);
            else
                snd_mixer_selem_get_capture_switch(a->elem, SND_MIXER_SCHN_FRONT_LEFT, &on);
            return on != 0;
        }
        // A non-switch reads its raw playback volume, and 0 when it has none.
        long value = 0;
        if (snd_mixer_selem_has_playback_volume(a->elem))
            snd_mixer_selem_get_playback_volume(a->elem, SND_MIXER_SCHN_FRONT_LEFT, &value);
        return static_cast<int>(value);
    }
    void setAdvancedValue(int line, int k, const QVariant& value) override
    {
        const Advanced* a = control(line, k);
        if (!a)
            return;
        if (isSwitch(a->elem)) {
            if (snd_mixer_selem_has_playback_switch(a->elem))
                snd_mixer_selem_set_playback_switch_all(a->elem, value.toBool() ? 1 : 0);
            else
                snd_mixer_selem_set_capture_switch_all(a->elem, value.toBool() ? 1 : 0);
        } else if (snd_mixer_selem_has_playback_volume(a->elem)) {
            long min = 0, max = 0;
            snd_mixer_selem_get_playback_volume_range(a->elem, &min, &max);
            // The raw value is clamped into the element's own playback range.
            snd_mixer_selem_set_playback_volume_all(a->elem, std::clamp<long>(value.toInt(), min, max));
        }
    }

private:
    static bool isSwitch(snd_mixer_elem_t* e)
    {
        // An element that has both a playback volume and a switch counts as a volume, not a
        // switch.
        return !snd_mixer_selem_has_playback_volume(e)
            && (snd_mixer_selem_has_playback_switch(e) || snd_mixer_selem_has_capture_switch(e));
    }
    static std::pair<long, long> raw(snd_mixer_elem_t* e)
    {
        long left = 0, right = 0;
        snd_mixer_selem_get_capture_volume(e, SND_MIXER_SCHN_FRONT_LEFT, &left);
        // A mono element, or an unreadable right channel, copies the left value, so callers always
        // get two values.
        if (snd_mixer_selem_is_capture_mono(e)
            || snd_mixer_selem_get_capture_volume(e, SND_MIXER_SCHN_FRONT_RIGHT, &right) != 0)
            right = left;
        return {left, right};
    }
    static int toScale(snd_mixer_elem_t* e, long value)
    {
        long min = 0, max = 0;
        snd_mixer_selem_get_capture_volume_range(e, &min, &max);
        // For range 0..3, a raw 1 maps to 21845 and 3 to 65535; an empty range reads as 0.
        return max > min ? static_cast<int>(std::nearbyint((value - min) * 65535.0 / (max - min))) : 0;
    }
    static long fromScale(snd_mixer_elem_t* e, int volume)
    {
        long min = 0, max = 0;
        snd_mixer_selem_get_capture_volume_range(e, &min, &max);
        // The inverse of toScale: 21845 on range 0..3 gives 0 + lround(1.0) = 1.
        return min + std::lround(volume * static_cast<double>(max - min) / 65535.0);
    }
    // The louder side gets level, the other side is scaled by the balance.
    static void apply(snd_mixer_elem_t* e, long level, int balance)
    {
        long min = 0, max = 0;
        snd_mixer_selem_get_capture_volume_range(e, &min, &max);
        const double span = level - min;
        // For range 0..100, level 80 and balance 25, left keeps 80 and right becomes
        // lround(80*25/50) = 40, which balance reads back as 25. Balance 75 gives left 40 and
        // right 80.
        const long left = balance <= 50 ? level : min + std::lround(span * (100 - balance) / 50.0);
        const long right = balance >= 50 ? level : min + std::lround(span * balance / 50.0);
        // A mono element gets the level on every channel, and the balance is ignored.
        if (snd_mixer_selem_is_capture_mono(e)) {
            snd_mixer_selem_set_capture_volume_all(e, level);
            return;
        }
        snd_mixer_selem_set_capture_volume(e, SND_MIXER_SCHN_FRONT_LEFT, left);
        snd_mixer_selem_set_capture_volume(e, SND_MIXER_SCHN_FRONT_RIGHT, right);
    }

    const Line* at(int line) const { return line >= 0 && line < lineCount() ? &lines_[static_cast<size_t>(line)] : nullptr; }
    const Advanced* control(int line, int k) const
    {
        // advancedCount is 0 for a bad line, so at(line) is only dereferenced for a valid one.
        return k >= 0 && k < advancedCount(line) ? &at(line)->advanced[static_cast<size_t>(k)] : nullptr;
    }

    void collect()
    {
        std::vector<snd_mixer_elem_t*> others;
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(handle_); e; e = snd_mixer_elem_next(e)) {
            if (!snd_mixer_selem_is_active(e))
                continue;
            const QString name = QString::fromUtf8(snd_mixer_selem_get_name(e));
            // Only the first enumerated capture element becomes the source; any later one is
            // handled like any other element.
            if (snd_mixer_selem_is_enumerated(e) && snd_mixer_selem_is_enum_capture(e) && !source_) {
                source_ = e;
            } else if (snd_mixer_selem_has_capture_volume(e) || snd_mixer_selem_has_capture_switch(e)) {
                Line line;
                line.name = name;
                line.elem = e;
                lines_.push_back(line);
            } else {
                others.push_back(e);
            }
        }
        if (source_) {
            const int items = snd_mixer_selem_get_enum_items(source_);
            for (int i = 0; i < items; ++i) {
                // sizeof minus one keeps a terminating zero even when a long item name fills the
                // buffer.
                char text[128] = {};
                // An item whose name cannot be read is skipped, but i still counts it, so every
                // enumItem stays the element's real item index.
                if (snd_mixer_selem_get_enum_item_name(source_, static_cast<unsigned int>(i), sizeof text - 1, text) != 0)
                    continue;
                const QString item = QString::fromUtf8(text);
                // Matching ignores case, so an item "mic" marks the existing line "Mic" instead of
                // adding a line.
                auto match = std::find_if(lines_.begin(), lines_.end(),
                                          [&](const Line& l) { return l.name.compare(item, Qt::CaseInsensitive) == 0; });
                if (match == lines_.end()) {
                    Line line;
                    line.name = item;
                    line.enumItem = i;
                    lines_.push_back(line);
                } else {
                    match->enumItem = i;
                }
            }
        }
        // This runs after the enumeration pass, so lines made from items can gain advanced
        // controls too. "Mic Boost" attaches to "Mic", and one element can attach to several lines
        // whose names prefix it.
        for (snd_mixer_elem_t* e : others) {
            const QString name = QString::fromUtf8(snd_mixer_selem_get_name(e));
            for (Line& line : lines_)
                if (name.startsWith(line.name + QLatin1Char(' ')))
                    line.advanced.push_back({e, name});
        }
    }

    snd_mixer_t* handle_;
    snd_mixer_elem_t* source_ = nullptr;
    std::vector<Line> lines_;
};

}

std::unique_ptr<MixerLines> OpenAlsaCaptureMixer(const char* card)
{
    snd_mixer_t* handle = nullptr;
    if (snd_mixer_open(&handle, 0) < 0)
        return nullptr;
    // Any failure to attach the card, register the simple-element layer or load closes the handle
    // before returning null.
    if (snd_mixer_attach(handle, card) < 0 || snd_mixer_selem_register(handle, nullptr, nullptr) < 0
        || snd_mixer_load(handle) < 0) {
        snd_mixer_close(handle);
        return nullptr;
    }
    auto mixer = std::make_unique<AlsaCaptureMixer>(handle);
    // A card with no line gives null; the mixer's destructor has already closed the handle by
    // then.
    if (mixer->empty())
        return nullptr;
    return mixer;
}
