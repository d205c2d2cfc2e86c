/*
 * Chooses the next, previous or random row from LastPlayItem through SelectionMarks. With several
 * rows selected, the walk visits only them and leaves the marks alone. With one row or none
 * selected, the single mark moves to the chosen row. Random picks come from one shared engine,
 * reseeded on each pick unless a test draw is set.
 */
#include "playlist/PlayOrder.h"

#include "playlist/PlayItems.h"

#include <QTime>

#include <cmath>
#include <random>
#include <vector>

namespace {

RandomDraw testDraw = nullptr;

std::mt19937& generator()
{
    // Seeded once from the system's random device on first use, then reused by every draw.
    static std::mt19937 engine(std::random_device{}());
    return engine;
}

// The seed of every call is the seconds since midnight; mixing it with the
// generator's own state keeps two calls within one second from drawing alike.
void reseed()
{
    const int seconds = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    std::mt19937& engine = generator();
    std::seed_seq seq{static_cast<uint32_t>(seconds), static_cast<uint32_t>(engine()),
                      static_cast<uint32_t>(engine())};
    engine.seed(seq);
}

double draw()
{
    if (testDraw)
        return testDraw();
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

// floor(u * n) + 1, kept inside 1..n even if u came out as 1.0 by rounding.
int pick(double u, int n)
{
    // E.g. u = 0.5 and n = 4 give floor(2) + 1 = 3.
    const int k = static_cast<int>(std::floor(u * n)) + 1;
    return k > n ? n : k;
}

int16_t startRow()
{
    // Writes the global, so later steps start from CurPlayItem's row.
    if (LastPlayItem == 0)
        LastPlayItem = CurPlayItem;
    return LastPlayItem;
}

void moveMark(SelectionMarks& rows, int from, int to)
{
    rows.SetSelected(from, false);
    rows.SetSelected(to, true);
}

}

int16_t FindSel(const SelectionMarks& rows)
{
    int count = 0;
    for (int i = 1; i <= rows.RowCount(); ++i)
        if (rows.IsSelected(i))
            ++count;
    return static_cast<int16_t>(count);
}

int16_t FindNextSel(SelectionMarks& rows, bool shuffle)
{
    // startRow runs before the shuffle check, so LastPlayItem is filled in even when the random
    // step decides.
    const int start = startRow();
    if (shuffle)
        return FindFileRND(rows);
    const int count = rows.RowCount();
    if (FindSel(rows) > 1) {
        for (int i = start + 1; i <= count; ++i)
            if (rows.IsSelected(i))
                return static_cast<int16_t>(i);
        // E.g. with rows 2 and 4 selected and start 4, nothing follows 4, so the search wraps and
        // returns 2.
        for (int i = 1; i <= count; ++i)
            if (rows.IsSelected(i))
                return static_cast<int16_t>(i);
        return 0;
    }
    // E.g. with 5 rows and start 5, the next row wraps to 1 and the mark moves from 5 to 1.
    const int next = start < count ? start + 1 : 1;
    moveMark(rows, start, next);
    return static_cast<int16_t>(next);
}

int16_t FindLastSel(SelectionMarks& rows, bool shuffle)
{
    const int start = startRow();
    if (shuffle)
        return FindFileRND(rows);
    const int count = rows.RowCount();
    if (FindSel(rows) > 1) {
        for (int i = start - 1; i >= 1; --i)
            if (rows.IsSelected(i))
                return static_cast<int16_t>(i);
        for (int i = count; i >= 1; --i)
            if (rows.IsSelected(i))
                return static_cast<int16_t>(i);
        return 0;
    }
    const int previous = start > 1 ? start - 1 : count;
    moveMark(rows, start, previous);
    return static_cast<int16_t>(previous);
}

int16_t FindFileRND(SelectionMarks& rows)
{
    // LastPlayItem is read as it stands; at 0 there is no row to unmark.
    const int start = LastPlayItem;
    reseed();
    const int count = rows.RowCount();
    if (FindSel(rows) > 1) {
        std::vector<int> selected;
        for (int i = 1; i <= count; ++i)
            if (rows.IsSelected(i))
                selected.push_back(i);
        // pick is 1-based, so one is taken off to index the list of selected rows.
        return static_cast<int16_t>(selected[pick(draw(), static_cast<int>(selected.size())) - 1]);
    }
    // An empty list gives row 1, which holds no path; the player then finds
    // nothing to play.
    const int chosen = count > 0 ? pick(draw(), count) : 1;
    moveMark(rows, start, chosen);
    return static_cast<int16_t>(chosen);
}

void SetRandomDrawForTesting(RandomDraw draw)
{
    testDraw = draw;
}
