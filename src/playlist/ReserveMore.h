#pragma once
// Room for more items in a list that grows in many steps.

#include <QtGlobal>

#include <algorithm>

// Room for more items in list, grown at least to twice its capacity: many
// small reservations one after another keep the list's growth geometric
// (reserving the exact size each time would copy the list at every step).
template <typename List>
void ReserveMore(List& list, qsizetype more)
{
    const qsizetype wanted = list.size() + more;
    if (wanted > list.capacity())
        list.reserve(std::max(wanted, 2 * list.capacity()));
}
