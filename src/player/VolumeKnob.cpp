#include "player/VolumeKnob.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr float Radius = 18.0f;
constexpr float TwipsPerPixel = 15.0f;
constexpr int JumpGuardPixels = 15;
// At or below this mapping value (the 9 o'clock end) the volume is 0.
constexpr float SilentMapping = 12.0f;

int nearest(float v)
{
    return static_cast<int>(std::nearbyint(v));
}
}

VolumeKnob::VolumeKnob(int dialLeft, int dialTop, int dialWidth, int knobWidth, int knobHeight)
    : dialLeft_(dialLeft), dialTop_(dialTop), c_(dialWidth / 2.0f), knobWidth_(knobWidth), knobHeight_(knobHeight)
{
}

std::optional<KnobMove> VolumeKnob::Press(int button, float xTwips, float yTwips)
{
    if (button != 1)
        return std::nullopt;
    const float c = c_;
    const float px = xTwips / TwipsPerPixel;
    const float py = yTwips / TwipsPerPixel;

    // The quarter decides the signs; the lower-left quarter and the
    // 12 o'clock line are outside the knob's travel.
    float sx, sy;
    if (py >= c && px > c) {
        sx = 1, sy = 1;
    } else if (py < c && px > c) {
        sx = 1, sy = -1;
    } else if (py < c && px < c) {
        sx = -1, sy = -1;
    } else {
        return std::nullopt;
    }
    const float dx = sx * (px - c);
    const float dy = sy * (py - c);
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d == 0 || d > c)
        return std::nullopt;
    const float kx = dx / d * Radius;
    const float ky = dy / d * Radius;
    const int cx = nearest(c + sx * kx);
    const int cy = nearest(c + sy * ky);
    if (cx == 0 || cy == 0)
        return std::nullopt;
    // Over the upper half the mapping follows x; past 3 o'clock it goes on
    // rising while the knob comes back left.
    const float m = sy > 0 ? 3 * c - kx : static_cast<float>(cx);

    const int left = nearest(dialLeft_ + cx - knobWidth_ / 2.0f);
    const int top = nearest(dialTop_ + cy - knobHeight_ / 2.0f);
    if (rememberedLeft_ > 0 && std::abs(rememberedLeft_ - left) > JumpGuardPixels)
        return std::nullopt;
    if (rememberedTop_ > 0 && std::abs(rememberedTop_ - top) > JumpGuardPixels)
        return std::nullopt;
    rememberedLeft_ = left;
    rememberedTop_ = top;

    const int32_t volume = m <= SilentMapping ? 0 : static_cast<int32_t>(std::nearbyint(m * 65535.0f / (3 * c)));
    return KnobMove{left, top, volume};
}

int32_t PlayerVolumeFor(int32_t volume)
{
    return volume > 9999 ? volume : static_cast<int32_t>(std::nearbyint(volume / 3.0));
}
