#pragma once
// The menus of the main window. None is ever shown as a menu bar: the label
// menu bar, the hot keys, the display and the playlist pop them up. Each entry
// array is indexed as the handlers number their entries, separators included,
// so that mBurn[2] is "Burn Selected Files" and mOptions[12] "Use Default on
// Startup".

#include <QVector>

class QAction;
class QMenu;
class QWidget;

class MainMenus {
public:
    explicit MainMenus(QWidget* owner);
    ~MainMenus();
    MainMenus(const MainMenus&) = delete;
    MainMenus& operator=(const MainMenus&) = delete;

    QMenu* mnuFile;
    QVector<QAction*> mnfile;          // 0-10
    QMenu* mnSortMenu;
    QVector<QAction*> mnSort;          // 0-5: Index, Title, Duration, Type, Size, Path
    QMenu* mnplaylistitemMenu;
    QVector<QAction*> mnplaylistitem;  // 0-8: seven columns, "-", "Default"

    QMenu* mnuPlay;
    QAction* mnuStart;
    QAction* mnuPause;
    QAction* mnuStop;

    QMenu* mnuBurn;
    QVector<QAction*> mBurn;           // 0-4, the index is the hand-over code
    QMenu* mnuConvert;
    QVector<QAction*> mConvert;        // 0-4, the index is the hand-over code

    QMenu* mnuOptions;
    QVector<QAction*> mOptions;        // 0-12
    QMenu* mOptions1Menu;
    QVector<QAction*> mOptions1;       // 0-4 display types
    QMenu* mOptions2Menu;
    QVector<QAction*> mOptions2;       // 0-4 FFT resolutions

    QMenu* mnuHelp;
    QVector<QAction*> mHelp;           // 0-11

    QMenu* popmn;                      // the playlist's own pop-up
    QVector<QAction*> mnpop;           // 0-15
    QMenu* mnpopsortMenu;
    QVector<QAction*> mnpopsort;       // 0-5
    QMenu* popplaylistitemMenu;
    QVector<QAction*> popplaylistitem; // 0-8

    // The entry indexes of mHelp.
    enum HelpEntry { HelpTopics = 0, HomePage = 2, OtherProducts = 4, Supports = 5, Newsletters = 7,
                     LiveUpdate = 9, About = 11 };
};
