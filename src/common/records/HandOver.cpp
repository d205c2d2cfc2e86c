/*
 * Holds the two shared row-choice codes; both start at 0.
 */
#include "common/records/HandOver.h"

uint8_t BurnFrom = 0;
uint8_t ConvertFrom = 0;
