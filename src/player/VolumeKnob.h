#pragma once
// The volume dial: a knob dragged along three quarters of a circle, from the
// 9 o'clock point over 12 and 3 o'clock to 6 o'clock, and the volume 0..65535
// that its place stands for. Plain geometry, in pixels of the window.

#include <array>
#include <cstdint>
#include <optional>

struct KnobMove {
    int left;        // the knob's new place
    int top;
    int32_t volume;  // 0 .. 65535
};

class VolumeKnob {
public:
    // dialLeft/Top/Width: the dial's place; knobWidth/Height: the knob's size.
    VolumeKnob(int dialLeft, int dialTop, int dialWidth, int knobWidth, int knobHeight);

    // A press or drag at (xTwips, yTwips) relative to the dial's top left
    // corner with the mouse-button state button (1 the left button alone).
    // Nothing for another button, the lower-left quarter, the 12 o'clock line,
    // the centre, outside the dial's inscribed circle, and a knob place more
    // than 15 pixels from the one remembered (the jump guard); else the new
    // place, which is remembered.
    std::optional<KnobMove> Press(int button, float xTwips, float yTwips);

    int RememberedLeft() const { return rememberedLeft_; }
    int RememberedTop() const { return rememberedTop_; }

private:
    int dialLeft_, dialTop_;
    float c_;  // half the dial's width: the centre and the circle's extent
    int knobWidth_, knobHeight_;
    int rememberedLeft_ = 0;
    int rememberedTop_ = 0;
};

// The four level lights are lit above these volumes: light 0 above 10000,
// lights 1 to 3 above a quarter, a half and three quarters of 65535.
constexpr std::array<double, 4> VolumeLightThresholds = {10000.0, 16383.75, 32767.5, 49151.25};
// What the player is given: volumes up to 9999 are softened to a third.
int32_t PlayerVolumeFor(int32_t volume);

// The four preset lights: where each puts the knob and the volume it sets.
struct VolumePreset {
    int left;
    int top;
    int32_t volume;
};
constexpr std::array<VolumePreset, 4> VolumePresets = {{
    {209, 177, 12800}, {232, 177, 30888}, {238, 184, 35000}, {236, 199, 53800},
}};
