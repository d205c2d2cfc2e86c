#pragma once
// The icons of the events panel: one strip events.png of square icons side
// by side, icon k (1-based, EventIcon) at x = (k - 1) * IconSize. The skin
// generator draws the strip from this table; the panel cuts from it.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"

// What an events row reports, as its icon shows it. 0 shows no icon.
enum class EventIcon : int {
    None = 0,
    Step = 1,     // a step of the work began or ended
    Setting = 2,  // a setting was changed
    Error = 3,    // something failed
    Info = 4,     // a fact worth knowing (a disc, a drive, a total)
    Cancel = 5,   // the user stopped the work
};

namespace EventsSheet {

constexpr int IconSize = 12;
constexpr int IconCount = 5;
constexpr int Width = IconSize * IconCount;
constexpr int Height = IconSize;

constexpr SkinRect Icon(int kind)
{
    return {(kind - 1) * IconSize, 0, IconSize, IconSize};
}

}
