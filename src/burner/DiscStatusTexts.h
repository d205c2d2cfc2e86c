#pragma once
// The burner's disc and space status as plain values: the five panel texts
// (disc type, disc status, used space, estimated size of the layout,
// capacity), the widths of the used and estimated bars, and the reading of
// the estimated-size panel that the 650 MB question rests on.
//
// Megabytes are bytes / 1,048,576 and always written with ".", whatever the
// locale, so that the panel reads back the same everywhere.

#include "common/records/DiscTypeText.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The disc as the writer last read it, and the layout's estimated size.
struct DiscFacts {
    int mediaState = 0;  // 0 no disc, 2 unrecognised, else a disc
    int discType = 0;    // 0..8, DiscTypeText
    int discStatus = 3;  // 0 blank, 1 open, 2 closed, 3 unknown
    int64_t capacity = 0;   // bytes; 0 when the disc gives none
    int64_t used = 0;       // bytes
    int64_t estimated = 0;  // bytes of the layout in the current write mode
};

struct BarWidths {
    int used = 0;
    int estimated = 0;
};

// What a disc refresh shows.
struct DiscPanels {
    std::array<QString, 5> panel;  // panels 1..5 at 0..4
    // Unset: the bars keep their widths (a capacity of 1 MB or less).
    std::optional<BarWidths> bars;
    // Whether the disc counts as writable (a CD-R or CD-RW).
    bool writable = false;
};

// 0 "Blank", 1 "Open", 2 "Closed", 3 "Unknown"; "" for another code.
QString DiscStatusText(int status);

// The capacity in MB; a disc that gives none counts as 702 MB.
double AtipSizeMB(int64_t capacityBytes);
// "12.346 MB": at least one integer digit, three decimals.
QString MegabyteText(int64_t bytes);
// "702.00Mb": at least three integer digits, two decimals, no blank.
QString CapacityText(double megabytes);

// The used bar ends at the disc bar's end at most; the estimated bar is not
// cut. Unset when atipMB is 1 or less.
std::optional<BarWidths> StatusBarWidths(int64_t usedBytes, int64_t estimatedBytes, double atipMB,
                                         int discBarWidth);

// All five panels and the bars after the disc was read.
DiscPanels ReadDiscPanels(const DiscFacts& facts, int discBarWidth);
// Panels 3 and 4 and the bars without a disc read (a write-mode change).
DiscPanels SpacePanels(const DiscPanels& shown, const DiscFacts& facts, int discBarWidth);

// The whole megabytes of an estimated-size panel: its last three characters
// cut, the number at its start read (none reads 0), rounded half to even.
int64_t PanelMegabytes(const QString& panel);
// Whether adding to a layout of that panel asks the 650 MB question.
bool ExceedsCdSize(const QString& estimatedPanel);
