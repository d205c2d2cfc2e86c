#pragma once
// The main window's face: the background picture with every control in its
// plain look, or with one control in another look. A sprite of the sheet is
// the face rendered with that look, cut at the control's place, so hover,
// pressed and disabled looks always match their surroundings.

#include <QImage>

struct FaceLooks {
    int playHover = -1;    // transport button with its hover look
    int playPressed = -1;  // transport button with its pressed look
    int playDisabled = -1; // transport button with its disabled (dimmed) look
    int toolBar = -1;      // tool-bar image drawn in animation frame toolFrame
    int toolFrame = 0;
    int playMode = -1;     // play-mode button shown as chosen
    bool switchHover = false;
    int listHover = -1;    // playlist button with its hover look
    int listPressed = -1;  // playlist button with its pressed look
    int arrowPressed = -1; // scroll arrow pressed
    // The scroll strip with its arrows; the background leaves it out, since
    // the strip is a control of its own and hides with the playlist.
    bool scrollStrip = true;
    bool lightsLit = false;
};

// 389 x 383 pixels.
QImage RenderFace(const FaceLooks& looks = {});
