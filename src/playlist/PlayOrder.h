#pragma once
// Which playlist row plays next or before: the plain step with wrap-around,
// the walk through a selection of several rows, and the random step of
// Shuffle. The routines read and move the rows' selected marks through
// SelectionMarks, and read and set LastPlayItem / CurPlayItem (PlayItems.h).

#include <cstdint>

// The selected marks of the playlist rows, 1-based. Marking a position that
// holds no row does nothing; a position past the end reads as not selected.
class SelectionMarks {
public:
    virtual ~SelectionMarks() = default;
    virtual int RowCount() const = 0;
    virtual bool IsSelected(int position) const = 0;
    virtual void SetSelected(int position, bool selected) = 0;
};

// The number of selected rows.
int16_t FindSel(const SelectionMarks& rows);

// The row after LastPlayItem (set from CurPlayItem when it is 0). With more
// than one row selected, the next selected row, wrapping round (0 when none);
// otherwise the next row, wrapping round, and the mark moves to it.
// With shuffle on, FindFileRND decides.
int16_t FindNextSel(SelectionMarks& rows, bool shuffle);
// The same walk backwards.
int16_t FindLastSel(SelectionMarks& rows, bool shuffle);

// A random row: among the selected rows when more than one is selected (the
// selection stays), else among all rows, the mark moving from LastPlayItem to
// the row chosen. Re-seeds the generator from the seconds since midnight,
// mixed with its running state.
int16_t FindFileRND(SelectionMarks& rows);

// Replaces the random draw (u in [0, 1)) for tests; nullptr restores the
// program's generator.
using RandomDraw = double (*)();
void SetRandomDrawForTesting(RandomDraw draw);
