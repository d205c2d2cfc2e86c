#pragma once
// Playlists of real small audio files for the tag and cue-point editors.

#include "platform/controls/ReportListView.h"

#include <QString>

#include <memory>

// A stereo MP3 of half a second of tone, encoded by our own writer.
bool WriteToneMp3(const QString& path);
// A mono Ogg Vorbis of half a second, without comments.
bool WriteToneOgg(const QString& path);
// A mono 16-bit WAV of half a second with an extra chunk "tmil" after its
// data, so that a rewrite can be checked to keep what it does not own.
bool WriteWavWithExtraChunk(const QString& path);
// The bytes of that extra chunk, header included.
QByteArray ExtraChunkBytes();

// A playlist list as the main window has it, one row per path:
// "N.name" with the folder and file name in cells 4 and 5.
std::unique_ptr<ReportListView> PlaylistOf(const QStringList& paths);
