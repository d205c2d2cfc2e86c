#pragma once
// The geometry of the seek bar: the track, the played line over it and the
// knob at the end of the played part. Pixels of the window.
//
// The whole duration maps onto 198 - knob width pixels of played line (171
// with the 27-pixel knob), three pixels more than the track leaves the knob,
// so a knob dropped at the right end seeks to 168/171 of the file.

struct SeekBar {
    double trackLeft = 13;
    double trackWidth = 195;
    double knobWidth = 27;
    double knobLeft = 13;
    double lineLeft = 13;     // left of the played line, the track's left
    double playedWidth = 0;   // width of the played line; none before a position

    double Scale() const { return 198 - knobWidth; }
    double LeftLimit() const { return lineLeft; }
    double RightLimit() const { return trackLeft + trackWidth - knobWidth; }

    // A move with the left button held, x inside the knob. The played line
    // follows the knob; at the left end it shrinks to 0, so that a drop there
    // seeks to the start.
    void Drag(double x);
    // The position a drop seeks to, in milliseconds of a file of this length.
    double DropMilliseconds(double durationMs) const;
    // The knob for a play position: first to the end of the line as it was,
    // then the line to the new position (the knob follows one call later).
    void ShowPosition(double positionMs, double durationMs);
    // One step of the slide home: half a pixel left. False when it is home.
    bool StepHome();
};
