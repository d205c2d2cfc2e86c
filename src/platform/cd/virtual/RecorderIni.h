#pragma once
// recorder.ini, the description of an image recorder (TUNEMILL_BURN_DIR).
// Every key is optional; a folder without the file holds a blank 80-minute
// CD-R in a recorder that can simulate.
//
//   [Recorder]  Vendor, Product, Revision, BurnProof (true/false),
//               BufferSize (bytes), Speeds (e.g. "4,8,16"; empty: no list),
//               MaxSpeed, Simulate (true/false), PaceMs (pause per
//               progress step, for tests that act during a write)
//   [Medium]    Type (none, unknown, or 0..8), Status (blank, appendable,
//               closed), Erasable (default: true for type 2, CD-RW),
//               Capacity (2,048-byte sectors)
//   [Failure]   At (start, analysis, write, finalize, erase), Percent
//               (where a write or erase fails), Code, Text; the recorder
//               plays it (ImageRecorder.h): start refuses the start,
//               analysis fails the write before its first byte

#include "platform/cd/write/CdRecorder.h"

#include <QString>

#include <optional>

// A failure a test asks an image recorder to play.
struct InjectedFailure {
    enum class At { Start, Analysis, Write, Finalize, Erase };
    At at = At::Write;
    int percent = 0;
    int32_t code = 0;
    QString text;
};

struct RecorderIni {
    RecorderIdentity identity;
    int mediaState = 1;          // 0 none, 1 a disc, 2 unknown
    int discType = 1;
    int discStatus = 0;          // as the medium came: 0 blank, 1 appendable, 2 closed
    bool erasable = false;
    int64_t capacitySectors = 0;
    int paceMs = 0;
    std::optional<InjectedFailure> failure;
};

// Reads folder/recorder.ini. Returns an error text naming the file and the
// bad key, empty when it reads (a missing file reads as the defaults).
QString ReadRecorderIni(const QString& folder, RecorderIni& ini);
