#pragma once
// The burner's dialogs: where the controls of the skinned write dialog
// CDfrmWrite and its advanced panel stand, in pixels of the dialog and of the
// panel, and the inks of their texts (the framed dialogs lay out their texts
// by the font). The dialogs place their controls from these tables and the
// skin generator draws the grounds to the same figures. Texts are set at run
// time; the buttons are the shared picture buttons, whose faces carry their
// words.
//
// Plain aggregates without Qt, so that the generator can include this file.

#include "common/skin/SkinGeometry.h"
#include "common/skin/SkinRgb.h"

namespace BurnerDialogsLayout {
// The ink of texts on the dark grounds.
constexpr SkinRgb Ink = SkinRgbs::Text;
constexpr SkinRgb InkBright{0xe8, 0xec, 0xf2};
// The ink of a locked (disabled) option on the dark grounds.
constexpr SkinRgb InkDisabled = SkinRgbs::TextDim;
constexpr SkinRgb DeniedDrives{0x8b, 0, 0};
}

namespace WriteDialogLayout {
constexpr int Width = 440;
constexpr int Height = 292;
constexpr int Corner = 20;
constexpr SkinRect TitleBand{0, 0, Width, 22};
constexpr SkinRect LabelTitle{4, 1, 404, 20};
constexpr SkinRect LabelQuit{412, 1, 24, 20};

constexpr SkinRect speedCombo{20, 36, 70, 22};
constexpr SkinRect OptimalSpeedCheck{102, 36, 140, 22};
constexpr SkinRect ProgressBar3{250, 41, 170, 12};
constexpr SkinRect TestWriteCheck{20, 64, 210, 22};
constexpr SkinRect FinilizeCDCheck{240, 64, 180, 22};

// The read-outs: a caption at Caption.x and its value at Value.x, one row
// each from Rows.y on.
constexpr SkinRect ReadOutFrame{14, 94, 412, 88};
constexpr int CaptionX = 26;
constexpr int ValueX = 170;
constexpr int ReadOutTop = 100;
constexpr int ReadOutRow = 19;
constexpr int ReadOutWidth = 244;
constexpr int ReadOutHeight = 18;

constexpr SkinRect ProgressBar2{20, 192, 400, 12};
constexpr SkinRect ProgressBar1{20, 210, 400, 12};
constexpr SkinRect LabelCap{20, 226, 400, 18};

constexpr SkinRect ImageWrite{20, 254, 96, 26};
constexpr SkinRect ImageAdvanced{172, 254, 96, 26};
constexpr SkinRect ImageCancel{324, 254, 96, 26};

// The advanced panel, shown at PanelPlace over the dialog. It ends above
// the button row, so that Write, Advanced and Cancel never stand half
// covered beside it; "-> Quit" sits at the right of its title band.
constexpr SkinPoint PanelPlace{64, 35};
constexpr int PanelWidth = 362;
constexpr int PanelHeight = 208;
constexpr SkinRect PanelTitle{10, 6, 250, 20};
constexpr SkinRect LabelQ{262, 6, 90, 20};
constexpr SkinRect PanelMethodLabel{10, 30, 342, 18};
constexpr SkinRect optWriteMethodAuto{20, 50, 320, 20};
constexpr SkinRect optWriteMethodManual{20, 72, 80, 22};
// The method list on a row of its own under Manual, wide enough for the
// longest method's text.
constexpr SkinRect cmbManualWriteMethod{20, 96, 332, 22};
constexpr SkinRect PanelAdvice{10, 124, 342, 76};
}
