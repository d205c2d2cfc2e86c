/*
 * Builds every pop-up menu of the main window from tables of entries. addEntries appends one
 * action for each table entry, so an entry's place in its table is its index in the returned
 * vector, separators and hidden entries included. Each sub-menu is made first and then slotted
 * into its parent at a given index. The sort and playlist-item sub-menus are built twice from
 * shared helpers, once for the File menu and once for the playlist pop-up. Exclusive groups are
 * laid over the option choices, and UseSkinMenus is called last.
 */
#include "app/MainMenus.h"

#include "common/widgets/SkinColours.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <initializer_list>

namespace {

// Checked carries the Checkable bit, so every checked entry is also checkable; only (flags &
// Checked) == Checked tells it apart from a merely checkable one.
enum EntryFlag : unsigned {
    Plain = 0,
    Checkable = 1,
    Checked = 2 | Checkable,
    Hidden = 4,
};

// With no flags given, an entry is plain: visible and not checkable.
struct Entry {
    const char* caption;  // "-" makes a separator
    unsigned flags = Plain;
};

// Adds the entries in order and returns them by index; an entry whose caption
// names a sub-menu given in `submenus` becomes that sub-menu's own entry.
QVector<QAction*> addEntries(QMenu* menu, std::initializer_list<Entry> entries,
                             std::initializer_list<std::pair<int, QMenu*>> submenus = {})
{
    QVector<QAction*> actions;
    for (const Entry& entry : entries) {
        // Taken before the append, so it is the entry's own position in the table.
        const int index = int(actions.size());
        QAction* action = nullptr;
        for (const auto& [at, sub] : submenus)
            if (at == index) {
                // The table's caption becomes the sub-menu's title, so the title newMenu gave that
                // sub-menu is replaced.
                sub->setTitle(QString::fromLatin1(entry.caption));
                action = menu->addMenu(sub);
            }
        if (!action) {
            if (qstrcmp(entry.caption, "-") == 0)
                action = menu->addSeparator();
            else
                action = menu->addAction(QString::fromLatin1(entry.caption));
        }
        // The flags apply to separators too, so a hidden "-" keeps its slot without showing:
        // mnfile[3] to mnfile[6] are invisible, yet mnfile[8] is still "Edit Tags".
        action->setCheckable(entry.flags & Checkable);
        action->setChecked((entry.flags & Checked) == Checked);
        action->setVisible(!(entry.flags & Hidden));
        actions.append(action);
    }
    return actions;
}

void showAsOptions(QMenu* menu, const QVector<QAction*>& choices)
{
    // The group is a child of the menu and goes with it. ExclusiveOptional unchecks the others
    // when one is checked, and it lets the checked one be unchecked, leaving none.
    auto* group = new QActionGroup(menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* choice : choices)
        group->addAction(choice);
}

QMenu* newMenu(QWidget* owner, const char* name, const char* title = "")
{
    // Every menu is a child of the owner widget, which deletes it; nothing here frees them.
    auto* menu = new QMenu(QString::fromLatin1(title), owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The sort and playlist-items sub-menus have the same entries in the File
// menu and in the playlist's pop-up.
QVector<QAction*> addSortEntries(QMenu* menu)
{
    // Six plain entries, indexes 0 to 5, none of them checkable.
    return addEntries(menu, {{"Index"}, {"Title"}, {"Duration"}, {"Type"}, {"Size"}, {"Path"}});
}

// Indexes 0 to 6 are the seven columns, 7 is the separator and 8 "Default", as the header numbers
// them.
QVector<QAction*> addPlaylistItemEntries(QMenu* menu)
{
    // The window's design shows the first five columns.
    return addEntries(menu, {{"Title", Checked}, {"Duration", Checked}, {"Type", Checked}, {"Size", Checked},
                             {"Path", Checked}, {"File Name", Checkable}, {"Format Strings", Checkable},
                             {"-"}, {"Default"}});
}

}

MainMenus::MainMenus(QWidget* owner)
{
    // The File menu's sub-menus exist before its own entries, so that addEntries can slot them in
    // at indexes 0 and 2.
    mnuFile = newMenu(owner, "mnuFile", "&File");
    mnSortMenu = newMenu(owner, "mnSort");
    mnSort = addSortEntries(mnSortMenu);
    mnplaylistitemMenu = newMenu(owner, "mnplaylistitem");
    mnplaylistitem = addPlaylistItemEntries(mnplaylistitemMenu);
    // Eleven entries: 0 "Sort by..." and 2 "Playlist Items" are the sub-menus, 8 "Edit Tags" and
    // 10 "Exit".
    mnfile = addEntries(mnuFile,
                        {{"Sort by..."}, {"-"}, {"Playlist Items"}, {"-", Hidden}, {"-", Hidden},
                         {"-", Hidden}, {"-", Hidden}, {"-"}, {"Ed&it Tags"}, {"-"}, {"E&xit"}},
                        {{0, mnSortMenu}, {2, mnplaylistitemMenu}});

    mnuPlay = newMenu(owner, "mnuPlay", "&Play");
    // Three plain entries, each kept under its own pointer for the triggered connections.
    const QVector<QAction*> play = addEntries(mnuPlay, {{"&Start"}, {"P&ause"}, {"S&top"}});
    mnuStart = play[0];
    mnuPause = play[1];
    mnuStop = play[2];

    mnuBurn = newMenu(owner, "mnuBurn", "&Burn");
    // Index 1 is a separator; 2 to 4 are selected, unselected and all files, and the index is the
    // hand-over code.
    mBurn = addEntries(mnuBurn, {{"Open Burning Window"}, {"-"}, {"Burn Selected Files"},
                                 {"Burn Unselected Files"}, {"Burn All Files"}});
    mnuConvert = newMenu(owner, "mnuConvert", "&Convert");
    mConvert = addEntries(mnuConvert, {{"Open Converting Window"}, {"-"}, {"Convert Selected Files"},
                                       {"Convert UnSelected Files"}, {"Convert All Files"}});

    mnuOptions = newMenu(owner, "mnuOptions", "&Options");
    mOptions1Menu = newMenu(owner, "mOptions1");
    // "FFT Fire" is the display type checked at start and "1024" the checked resolution; each
    // other choice is only checkable.
    mOptions1 = addEntries(mOptions1Menu, {{"Level Bars", Checkable}, {"Analog", Checkable}, {"FFT Fire", Checked},
                                           {"FFT Glass", Checkable}, {"FFT Kryptonite", Checkable}});
    mOptions2Menu = newMenu(owner, "mOptions2");
    mOptions2 = addEntries(mOptions2Menu, {{"64", Checkable}, {"256", Checkable}, {"1024", Checked},
                                           {"4096", Checkable}, {"16384", Checkable}});
    // Index 6 has no caption of its own: a separator that never shows.
    mOptions = addEntries(mnuOptions,
                          {{"FFT Display Type"}, {"FFT Display Resolution"}, {"-"}, {"Continuous", Checked},
                           {"Shuffle", Checkable}, {"Repeat", Checkable}, {"-", Hidden}, {"-"}, {"Initialize"},
                           {"Use Default"}, {"Save as Default"}, {"-"}, {"Use Default on Startup", Checkable}},
                          {{0, mOptions1Menu}, {1, mOptions2Menu}});
    // The display types, the resolutions and the play modes each exclude
    // one another and show as options (round marks); their handlers still
    // set every mark, so a group that allows none chosen changes nothing of
    // what they do.
    showAsOptions(mOptions1Menu, mOptions1);
    showAsOptions(mOptions2Menu, mOptions2);
    // mid(3, 3) takes indexes 3 to 5: Continuous, Shuffle and Repeat.
    showAsOptions(mnuOptions, mOptions.mid(3, 3));

    mnuHelp = newMenu(owner, "mnuHelp", "&Help");
    // The entries fall on the indexes of HelpEntry: 0, 2, 4, 5, 7, 9 and 11, with separators
    // between them.
    mHelp = addEntries(mnuHelp, {{"&Help"}, {"-"}, {"Home&page"}, {"-"}, {"&Other Products"},
                                 {"&Internet Services and Supports"}, {"-"}, {"&Subscription Newsletters"},
                                 {"-"}, {"&Live Update"}, {"-"}, {"&About"}});

    popmn = newMenu(owner, "popmn");
    mnpopsortMenu = newMenu(owner, "mnpopsort");
    mnpopsort = addSortEntries(mnpopsortMenu);
    popplaylistitemMenu = newMenu(owner, "popplaylistitem");
    popplaylistitem = addPlaylistItemEntries(popplaylistitemMenu);
    // Sixteen entries: the pop-up's own sort and item sub-menus at 0 and 2, Edit Tags at 7, the
    // burn entries at 9 to 11 and the convert entries at 13 to 15.
    mnpop = addEntries(popmn,
                       {{"Sort by..."}, {"-"}, {"Playlist Items"}, {"-", Hidden}, {"-", Hidden}, {"-", Hidden},
                        {"-"}, {"Edit Tags"}, {"-"}, {"Burn Selected Files"}, {"Burn UnSelected Files"},
                        {"Burn All Files"}, {"-"}, {"Convert Selected Files"}, {"Convert UnSelected Files"},
                        {"Convert All Files"}},
                       {{0, mnpopsortMenu}, {2, popplaylistitemMenu}});
    // Called once every menu has been made under the owner.
    UseSkinMenus(owner);
}

// The menus and their groups belong to the owner widget, so there is nothing to free here.
MainMenus::~MainMenus() = default;
