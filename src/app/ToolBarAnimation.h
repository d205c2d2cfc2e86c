#pragma once
// The two animations of the tool bar, as plain counters that the window's
// timers drive:
// - hover: every 200 ms while an image 1-4 is hovered, the next of its three
//   frames (the counter advances before it is used and is not reset between
//   hovers);
// - idle: a 30 ms tick for the logo, whose frame advances on every sixth tick
//   of a counter that runs from 0 to 32700 and wraps. The window's timer
//   sleeps through the ticks that leave the frame as it is and makes them up
//   when it wakes (idleTicksToNextFrame), so an idle window wakes only when
//   the logo changes; while the window is hidden or minimized it sleeps
//   throughout and makes up what passed on showing again (idleTicks).

#include <cstdint>

class ToolBarAnimation {
public:
    static constexpr int HoverIntervalMs = 200;
    static constexpr int IdleIntervalMs = 30;
    static constexpr int16_t TimerClickLimit = 32700;

    // One tick of TimerToolBar: the frame to show now.
    int hoverTick();
    // One tick of TimerVolume: the logo's frame to show now.
    int idleTick();
    // Makes up idle ticks that went by while the timer slept, as that many
    // idleTick calls would: the counter and the frame stand where they would
    // have. Returns the frame to show now.
    int idleTicks(int64_t ticks);
    // How many idle ticks from now until the one that changes the logo's
    // frame (1 when the next tick does).
    int idleTicksToNextFrame() const;
    int idleFrame() const { return idleFrame_; }

    int16_t TimerClick() const { return timerClick_; }
    void setTimerClick(int16_t value) { timerClick_ = value; }

private:
    int hoverFrame_ = 0;
    int idleFrame_ = 0;
    int16_t timerClick_ = 0;
};
