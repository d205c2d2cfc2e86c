#pragma once
// The picture buttons of the encoder option dialogs (the MP3 and Ogg Vorbis
// dialogs of the converter and the ripper): ImageCMD 0 to 2, whose pictures
// read Ok, Cancel and Apply. The dialogs themselves are framed dialogs laid
// out by Qt; only these pictures are drawn by the skin generator.

#include <array>

namespace OptionDialogLayout {
constexpr int ButtonWidth = 76;
constexpr int ButtonHeight = 26;
constexpr int ButtonGap = 8;
inline constexpr std::array<const char*, 3> ButtonWords = {"Ok", "Cancel", "Apply"};
// File names under ":/skin/".
inline constexpr std::array<const char*, 3> ButtonPictures = {"option-ok.png", "option-cancel.png",
                                                              "option-apply.png"};
}
