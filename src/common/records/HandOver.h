#pragma once
// Which playlist rows the CD burner and the format converter take when they
// open: 0 none (the converter then works from its input folder), 2 the
// selected rows, 3 the rows not selected, 4 all rows. 1 is never stored.

#include <cstdint>

extern uint8_t BurnFrom;
extern uint8_t ConvertFrom;
