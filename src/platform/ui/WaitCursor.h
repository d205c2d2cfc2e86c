#pragma once
// Shows the busy cursor over the whole program while it lives.

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Lets the window system deliver what is waiting (paints, input, timers) once,
// inside a long step on the window thread.
void DoEvents();
