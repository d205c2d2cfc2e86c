#pragma once
// How the ripper names its files and writes its numbers: the file of a
// track, the free name after a refused overwrite, the output folder and its
// write probe, and the percent, speed and time texts. Numbers are written
// with "." whatever the locale.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// ".wav", ".mp3", ".wma", ".ogg" for the output format 1 to 4 (".wav" else).
QString RipExtension(int outFormat);

// The file name (no folder) of a track called name: the double quote, "<",
// ">", "|", "/", "\", "*", "?", every control character and every "." at
// the name's start become "-"; a name of blanks only takes fallback. suffix ("-new", "-new2") and the
// extension follow the name, which is cut on a character boundary so that
// the whole fits 247 bytes of UTF-8 (its temporary copy beside it, 255).
QString RipFileName(const QString& name, const QString& fallback, const QString& suffix,
                    const QString& extension);

// The suffix of the n-th name tried after a refused overwrite: "-new",
// "-new2", "-new3", ...
QString RefusedOverwriteSuffix(int n);

// The output folder of the folder box, ending in "/", created (one level;
// the music folder with its parents) when missing and probed with a new
// empty file that is removed again; "" when the folder cannot be made or no
// file can be created in it. An empty box stands for UserMusicFolder(). A
// file of the user is never touched: the probe takes a free name beside any
// "temptemp.ddd" already there.
QString ProbeOutputFolder(const QString& folderBox);

// The percent cell of a track row: two decimals, no digit before the point
// below 1 (".50%", ".00%", "12.25%", "100.00%").
QString RowPercentText(double percent);
// The rip's overall percentage of the current track's percent, the track
// being the ordinal-th of count.
double OverallPercent(double percent, int ordinal, int count);
// "Complete: 37.50%".
QString CompleteText(double overall);
// The speed of a grab of a track of so many sectors as a multiple of real
// time, from the time it took in milliseconds (under 1 ms counts as 1 ms).
double GrabSpeed(int32_t trackSectors, int64_t elapsedMs);
// "Grab speed 12.9x, time elapsed (hh:mm:ss): 00:00:19".
QString GrabSpeedRow(double speed, int64_t elapsedSeconds);
// The end of a rip whose tracks named (their name cells) did not become their
// files: "2 of 5 tracks were not ripped: 'Two', 'Four'".
QString TracksNotRippedText(const QStringList& names, int count);
