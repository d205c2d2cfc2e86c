// The playlist's visible columns: the ticks of the "Playlist Items" entries
// of the File menu are the choice (the pop-up's entries copy them), laid out
// by PlaylistColumnWidths and stored in Options.dat with every change.

#include "app/frmMain.h"

#include "common/records/OptionsRecord.h"
#include "playlist/ColumnLayout.h"

#include <QAction>

namespace {
constexpr int DefaultEntry = 8;

std::array<bool, PlaylistColumnChoices> ticksOf(const QVector<QAction*>& entries)
{
    std::array<bool, PlaylistColumnChoices> shown{};
    for (int i = 0; i < PlaylistColumnChoices; ++i)
        shown[static_cast<size_t>(i)] = entries[i]->isChecked();
    return shown;
}

std::array<int16_t, PlaylistColumnChoices> storedFlags(const std::array<bool, PlaylistColumnChoices>& shown)
{
    std::array<int16_t, PlaylistColumnChoices> flags{};
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = shown[i] ? -1 : 0;
    return flags;
}
}

void frmMain::connectColumnMenus()
{
    for (int i = 0; i < Menus.mnplaylistitem.size(); ++i)
        for (QAction* entry : {Menus.mnplaylistitem[i], Menus.popplaylistitem[i]})
            connect(entry, &QAction::triggered, this, [this, i, entry] {
                // The menu has flipped the tick on its own; the handler decides it.
                if (entry->isCheckable())
                    entry->setChecked(!entry->isChecked());
                mnplaylistitem_Click(i);
            });
}

void frmMain::mnplaylistitem_Click(int Index)
{
    if (Index >= 0 && Index < PlaylistColumnChoices) {
        SetPlaylistItem(static_cast<int16_t>(Index));
    } else if (Index == DefaultEntry) {
        // Path is unticked so that inverting it ticks it again.
        for (int i = 0; i <= 3; ++i)
            Menus.mnplaylistitem[i]->setChecked(true);
        Menus.mnplaylistitem[4]->setChecked(false);
        SetPlaylistItem(4);
    }
}

void frmMain::SetPlaylistItem(int16_t Index)
{
    if (Index == -1) {
        const OptionsFile file = ReadOptionsFile();
        const std::array<int16_t, PlaylistColumnChoices>& stored =
            file.holdsPlaylistItems() ? file.record.PlaylistItems : OptionsLayout::DefaultPlaylistItems;
        for (int i = 0; i < PlaylistColumnChoices; ++i)
            Menus.mnplaylistitem[i]->setChecked(stored[static_cast<size_t>(i)] != 0);
    } else if (Index >= 0 && Index < PlaylistColumnChoices) {
        QAction* entry = Menus.mnplaylistitem[Index];
        entry->setChecked(!entry->isChecked());
    } else {
        return;
    }
    const std::array<bool, PlaylistColumnChoices> shown = ticksOf(Menus.mnplaylistitem);
    const std::array<int, PlaylistColumnCount> widths = PlaylistColumnWidths(shown);
    for (int c = 0; c < PlaylistColumnCount; ++c)
        ListViewPlaylist->SetColumnWidth(c, widths[static_cast<size_t>(c)]);
    SetPopplaylistitem();
    UpdateOptionsFile([&shown](OptionsRecord& record) { record.PlaylistItems = storedFlags(shown); });
}

void frmMain::SetPopplaylistitem()
{
    for (int i = 0; i < PlaylistColumnChoices; ++i)
        Menus.popplaylistitem[i]->setChecked(Menus.mnplaylistitem[i]->isChecked());
}
