/*
 * Checks a cue sheet's text line by line and fills CueSheetFacts with what the image drive needs:
 * the BIN's name and byte order, each track's mode and session, and the test settings of REM
 * TUNEMILL lines. It returns an empty string when the sheet is usable, otherwise a message for the
 * first faulty line, with facts possibly part filled. Lines other than FILE, TRACK, REM SESSION
 * and REM TUNEMILL are skipped, and keywords compare case-insensitively.
 */
#include "CueSheetCheck.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The words of a line; a double-quoted part is one word without its quotes.
QStringList Words(const QString& line)
{
    // An unclosed quote fails the first branch and stays inside an ordinary word; two quotes with
    // nothing between them give an empty word.
    static const QRegularExpression word(QStringLiteral(R"re("([^"]*)"|(\S+))re"));
    QStringList words;
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words << (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2));
    }
    return words;
}

// Bounds are inclusive; value is left unchanged on failure.
bool ParseCount(const QString& text, int low, int high, int& value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high)
        return false;
    value = v;
    return true;
}

QString TestLine(const QStringList& w, int lineNo, CueSheetFacts& facts)
{
    // The first two words are REM TUNEMILL, so the keyword is the third.
    const QString what = w.value(2).toUpper();
    const QString bad = QStringLiteral("line %1: unknown test line").arg(lineNo);
    if (what == "DISCTYPE")
        return ParseCount(w.value(3), 0, 8, facts.discType) ? QString() : bad;
    if (what == "MEDIA" && w.value(3).toUpper() == "UNRECOGNIZED") {
        facts.unrecognised = true;
        return {};
    }
    if (what == "BLANK") {
        facts.blank = true;
        return {};
    }
    if (what == "SPEED") {
        bool ok = false;
        facts.speed = w.value(3).toDouble(&ok);
        // speed is stored before the range check, but an out-of-range value still fails the sheet.
        return ok && facts.speed > 0 && facts.speed <= 1000 ? QString() : bad;
    }
    if (what == "BADSECTOR") {
        CueBadSector s;
        int sector = 0;
        // For example REM TUNEMILL BADSECTOR 2 150 3 makes sector 150 of track 2 fail three single
        // reads; ALWAYS stores -1.
        if (!ParseCount(w.value(3), 1, 99, s.track) || !ParseCount(w.value(4), 0, 450000, sector))
            return bad;
        s.sector = sector;
        if (w.value(5).toUpper() == "ALWAYS")
            s.failures = -1;
        else if (!ParseCount(w.value(5), 0, 1000000, s.failures))
            return bad;
        facts.badSectors.push_back(s);
        return {};
    }
    return bad;
}

}

QString CheckCueSheet(const QByteArray& text, const QString& cueFileName, CueSheetFacts& facts)
{
    facts = {};
    if (text.size() > kMaxCueSheetBytes)
        return QStringLiteral("the cue sheet is larger than %1 bytes").arg(kMaxCueSheetBytes);
    // For example Disc.cue expects Disc.bin and a.b.cue expects a.b.bin; the FILE name compares
    // case-sensitively.
    const QString expectedBin = QFileInfo(cueFileName).completeBaseName() + ".bin";
    int files = 0;
    int session = 1;
    int sessionsSeen = 0;
    int lineNo = 0;
    // Blank lines still count, so line numbers in messages match the file.
    for (const QString& raw : QString::fromUtf8(text).split(QRegularExpression("\r\n|\r|\n"))) {
        ++lineNo;
        const QStringList w = Words(raw);
        if (w.isEmpty())
            continue;
        const QString key = w[0].toUpper();
        if (key == "FILE") {
            if (++files > 1)
                return QStringLiteral("line %1: only one FILE is read").arg(lineNo);
            facts.binName = w.value(1);
            facts.bigEndianBin = w.value(2).toUpper() == "MOTOROLA";
            if (facts.binName != expectedBin)
                return QStringLiteral("line %1: the BIN must be named %2").arg(lineNo).arg(expectedBin);
        } else if (key == "TRACK") {
            if (files == 0)
                return QStringLiteral("line %1: TRACK before FILE").arg(lineNo);
            const QString mode = w.value(2).toUpper();
            if (mode != "AUDIO" && mode != "MODE1/2352" && mode != "MODE2/2352")
                return QStringLiteral("line %1: only AUDIO, MODE1/2352 and MODE2/2352 tracks are read").arg(lineNo);
            facts.trackModes.push_back(mode);
            facts.trackSessions.push_back(session);
        } else if (key == "REM" && w.value(1).toUpper() == "SESSION") {
            int n = 0;
            // Tracks before any REM SESSION are in session 1; the first REM SESSION may repeat 1,
            // later ones must rise, so 1 then 1 fails while 2 then 3 passes.
            if (!ParseCount(w.value(2), 1, 99, n) || n < session || (n == session && sessionsSeen > 0))
                return QStringLiteral("line %1: sessions must count up").arg(lineNo);
            session = n;
            ++sessionsSeen;
        } else if (key == "REM" && w.value(1).toUpper() == "TUNEMILL") {
            const QString error = TestLine(w, lineNo, facts);
            if (!error.isEmpty())
                return error;
        }
    }
    // An unrecognised or blank medium needs no FILE or TRACK.
    if (facts.unrecognised || facts.blank)
        return {};
    if (files == 0)
        return QStringLiteral("the cue sheet names no FILE");
    if (facts.trackModes.empty())
        return QStringLiteral("the cue sheet has no TRACK");
    return {};
}
