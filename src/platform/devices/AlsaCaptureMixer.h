#pragma once
// The mixer lines of an ALSA card, from its simple-mixer capture elements:
// - every element with a capture volume or a capture switch is a line (volume
//   and, for a stereo element, balance; the switch is its select);
// - the items of an enumerated capture element (such as "Capture Source") are
//   an exclusive select: a line whose name is an item selects that item, and
//   an item without such a line becomes a line of its own;
// - an element that is no line but whose name begins with a line's name and a
//   blank ("Mic Boost" for "Mic") is an advanced control of that line: its
//   switch as a Boolean, else its volume as the raw integer.

#include "platform/devices/MixerLines.h"

#include <memory>

// The mixer of the named ALSA card ("default", "hw:0"), or nothing when it
// cannot be opened or has no capture element.
std::unique_ptr<MixerLines> OpenAlsaCaptureMixer(const char* card);
