#pragma once
// How a track is read, shared between the grabber's members and the reader
// on its worker thread: a value put mid-grab applies from the next sector.
//
// Read modes: 0 preview and 1 Burst read straight through (our own loop over
// the drive); 2 Synch, 3 Secure and 4 Paranoid read through libcdio-paranoia
// (overlap checks; full verification; full verification in small blocks).
// Putting a mode sets its default attempts (ReadAttemptsOfMode).
// Error actions for a sector given up after ReadAttempts retries: 0 STOP ends
// the track before it, 1 SILENCE writes a zero sector, 2 CUT omits it.

#include <atomic>

enum class CdErrorAction { Stop = 0, Silence = 1, Cut = 2 };

struct CdReadSettings {
    std::atomic<int> mode{1};
    std::atomic<int> attempts{1};
    std::atomic<int> action{0};
};

// The attempts a read mode starts with.
int ReadAttemptsOfMode(int mode);
