#pragma once
// The ripper's dialog "Play Current Track": plays the grabber's current track straight from the disc.
// Opened modally by RipfrmMain, owned by it; it reaches the ripper's objects
// through the window's public members.

#include <QDialog>

#include <cstdint>

class RipfrmMain;

class RipfrmPlayTrack : public QDialog {
    Q_OBJECT
public:
    explicit RipfrmPlayTrack(RipfrmMain* ripper);

    // The ripper window's player events, passed on while this dialog is open.
    void AudioPlayer_RequestOnLoadArray();
    void AudioPlayer_EndArrayPlay();
    void AudioPlayer_EndPlay();
    void AudioPlayer_Timer(int32_t CurrentSamples, int32_t LevelLeft, int32_t LevelRight);

protected:
    RipfrmMain* ripper_;
};
