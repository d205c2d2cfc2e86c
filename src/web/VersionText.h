#pragma once
// Reading of the version text that the maker's server publishes, and the
// program's own version number to compare it with. Plain functions, no window.
//
// The text, as the check reads it (only the first of each marker counts):
//   "@"   followed by the newest version number, eight digits:
//         one for the major version, two for the minor, five for the build
//   "#"   the release notes begin after it and run to the last character but one
//   "/"   inside the notes: a line break (a carriage return)
//   "-*"  inside the notes: what follows is shown when no newer version exists

#include <QString>
#include <cstdint>

// What one version text says, compared with the local number.
struct VersionFinding {
    bool newer = false;
    int32_t newestNumber = 0;
    QString versionText;  // "V5.31 ( Build 41015 )"; empty unless newer
    QString notes;        // ready for the notes box
};

// The program's own number: the version without its first character, times
// 100, followed by the build's digits ("V5.3" and 41015 give 53041015).
// A version of neither four nor five characters gives 0.
int32_t LocalVersionNumber(const QString& appVersion, int32_t appBuild);

// The number after the first "@" (the text's start without one), read from at
// most eight characters. Unreadable, or too big for 32 bits, gives 0.
int32_t NewestVersionNumber(const QString& text);

// "V", the major digit, ".", the two minor digits less a trailing "0",
// " ( Build ", the five build digits and " )".
QString VersionTextOf(int32_t number);

// The whole reading of a version text (not empty) against the local number.
VersionFinding ReadVersionText(const QString& text, int32_t localNumber);

// The plain number reading of the version fields: blanks, tabs and line feeds
// are skipped wherever they stand; an optional sign, digits, a decimal point
// and an exponent ("E" or "D") are taken; reading stops at the first character
// that cannot continue the number. Rounded half to even; nothing readable,
// or a value outside 32 bits, gives 0.
int32_t ReadWholeNumber(const QString& text);
