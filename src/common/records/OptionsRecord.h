#pragma once
// Options.dat, the options file of the program folder: one OptionsRecord from
// its first byte. This module is the one owner of its byte layout; every
// reader and writer (options, playlist columns, last folder) goes through it.
//
// Writers call UpdateOptionsFile, which reads the whole record, lets the
// caller change its own fields and writes the record back whole, atomically.
// The file is never shortened: bytes after the record (left by an earlier,
// longer record) stay, and are never read.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The options the Options menu shows and "Save as Default" keeps: the menu
// indexes of the display type, the resolution and the play mode, the start-up
// flag and the equalizer's twelve bands. A value read from the file is kept
// as read, so that an index naming no entry survives a save of other fields.
struct OptionsValue {
    uint8_t DisplayType = 0;    // 0-4: Level Bars, Analog, FFT Fire, FFT Glass, FFT Kryptonite
    uint8_t FFTResolution = 0;  // 0-4: 64, 256, 1024, 4096, 16384
    uint8_t PlayMode = 0;       // 3 Continuous, 4 Shuffle, 5 Repeat; any other names no mode
    std::array<float, 12> EqualizerBands{};
    int16_t StartupDefault = 0;  // -1 ticked, 0 not
    // Only -1 ticks "Use Default on Startup": any other value, left by a
    // damaged or foreign file, reads as unticked.
    bool UsesDefaultOnStartup() const { return StartupDefault == -1; }
    static constexpr uint8_t Continuous = 3;
    static constexpr uint8_t Shuffle = 4;
    static constexpr uint8_t Repeat = 5;
    bool HasPlayMode() const { return PlayMode >= Continuous && PlayMode <= Repeat; }
    bool operator==(const OptionsValue&) const = default;
};

// The state "Initialize" gives: FFT Fire, 1024, Continuous, flat bands,
// start-up flag unticked.
constexpr OptionsValue InitialOptions{2, 2, 3, {}, 0};

struct OptionsRecord {
    OptionsValue Options;
    std::array<int16_t, 7> PlaylistItems{};  // -1 shown, 0 hidden; Title first
    QString LastFolder;                      // the saved CurPath
};

// Byte layout, little-endian, no gaps. LastFolder is UTF-8 of the length
// stored before it.
namespace OptionsLayout {
struct Field {
    int offset;
    int width;
};
constexpr Field DisplayType{0, 1};
constexpr Field FFTResolution{1, 1};
constexpr Field PlayMode{2, 1};
constexpr Field EqualizerBands{3, 12 * 4};
constexpr Field StartupDefault{51, 2};
constexpr Field PlaylistItems{53, 7 * 2};
constexpr Field LastFolderLength{67, 2};
constexpr int LastFolderOffset = 69;
constexpr int FixedSize = LastFolderOffset;  // the record is FixedSize + n bytes
constexpr int MaxLastFolderBytes = 0xFFFF;
// A stored band beyond this size (or not a number) is damage and reads as 0.
constexpr float MaxBandMagnitude = 1.0e6f;
// The column flags count only when the file holds at least the first one whole.
constexpr bool HoldsPlaylistItems(long long fileSize)
{
    return fileSize >= PlaylistItems.offset + 2;
}
// The columns shown before any choice is stored: Title, Duration, Type, Size
// and Path. A write into a file that holds no column flags yet (missing, or
// too short for them) stores these, since zero flags there would hide every
// column at the next start.
constexpr std::array<int16_t, 7> DefaultPlaylistItems = {-1, -1, -1, -1, -1, 0, 0};
}

// Reads a record from the file's bytes. A field that does not lie wholly
// inside them reads as 0; a LastFolder longer than what follows reads what is
// there; bands that are NaN, infinite or huge read as 0.
OptionsRecord ParseOptionsRecord(const QByteArray& bytes);
// The record's own bytes, FixedSize + n long (LastFolder cut to 65,535 bytes
// on a character boundary).
QByteArray SerializeOptionsRecord(const OptionsRecord& record);
// The file's new bytes: the record over the start of the old ones; a longer
// old file keeps its tail.
QByteArray OverlayOptionsRecord(const QByteArray& fileBytes, const OptionsRecord& record);

// AppPath + "/Options.dat".
QString OptionsFilePath();

struct OptionsFile {
    bool exists = false;
    qint64 size = 0;       // bytes in the file
    OptionsRecord record;  // zeros and an empty LastFolder when missing or short
    bool holdsPlaylistItems() const { return OptionsLayout::HoldsPlaylistItems(size); }
};

OptionsFile ReadOptionsFile();

// Reads the record (zeros when the file is missing or short, with the
// default column flags when it holds none), applies change, and replaces the
// file with the record over the old bytes; creates the file when missing.
// False, with the file as it was, when it cannot be read or written.
bool UpdateOptionsFile(const std::function<void(OptionsRecord&)>& change);
