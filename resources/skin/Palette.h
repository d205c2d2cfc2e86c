/*
 * Holds the colours the skin pictures paint with as QColor constants in one namespace. Some are
 * written here as red, green and blue bytes; the others are converted with as<QColor>() from the
 * SkinRgbs entry of the same name, so those colours are not written out twice. Being inline
 * variables, each constant is one object shared by every file that includes this header.
 */
#pragma once
// The colours of the skin, in one place so that every picture agrees.

#include "common/skin/SkinRgb.h"

#include <QColor>

namespace Palette {
inline const QColor FaceTop{0x2a, 0x2e, 0x35};
inline const QColor FaceBottom = SkinRgbs::FaceBottom.as<QColor>();
inline const QColor FaceEdge{0x3b, 0x41, 0x4a};
inline const QColor TitleBand{0x10, 0x12, 0x15};
inline const QColor Groove = SkinRgbs::Groove.as<QColor>();
inline const QColor Rim = SkinRgbs::Rim.as<QColor>();
inline const QColor RimLight = SkinRgbs::RimLight.as<QColor>();
inline const QColor ButtonTop{0x34, 0x39, 0x41};
inline const QColor ButtonBottom = SkinRgbs::ButtonBottom.as<QColor>();
inline const QColor Text = SkinRgbs::Text.as<QColor>();
inline const QColor TextDim = SkinRgbs::TextDim.as<QColor>();
inline const QColor Caption = SkinRgbs::Caption.as<QColor>();
inline const QColor Accent = SkinRgbs::Accent.as<QColor>();
inline const QColor AccentDeep = SkinRgbs::AccentDeep.as<QColor>();
inline const QColor Record{0xff, 0x5a, 0x4e};
inline const QColor Lcd{0x07, 0x0c, 0x10};
inline const QColor LcdGhost{0x10, 0x24, 0x2c};
inline const QColor LcdGlyph{0x8c, 0xe6, 0xff};
inline const QColor Panel = SkinRgbs::Panel.as<QColor>();
inline const QColor LedGreen{0x4c, 0xe0, 0x7a};
inline const QColor LedRed{0xe0, 0x4c, 0x4c};
inline const QColor LedAmber{0xff, 0xb8, 0x3c};
inline const QColor SplashInk{15, 56, 112};
}
