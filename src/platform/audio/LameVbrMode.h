#pragma once
// LAME's VBR mode for an MP3LameSettings VBRMethod.

#include <lame/lame.h>

inline vbr_mode LameVbrMode(int method)
{
    switch (method) {
    case 0: return vbr_default;
    case 1: return vbr_rh;
    case 2:
    case 3: return vbr_mtrh;
    case 4: return vbr_abr;
    default: return vbr_off;
    }
}
