/*
 * Maps a key press to a hot-key action and tells the Delete release apart. Both read only the
 * event they are given and keep no state between calls.
 */
#include "app/HotKeys.h"

#include <QKeyEvent>

HotKeyAction HotKeyForKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Alt with other modifiers still counts; without Alt every key, letters included, gives None.
    if (!(modifiers & Qt::AltModifier))
        return HotKeyAction::None;
    switch (key) {
    case Qt::Key_B: return HotKeyAction::PopUpBurn;
    case Qt::Key_C: return HotKeyAction::PopUpConvert;
    case Qt::Key_F: return HotKeyAction::PopUpFile;
    case Qt::Key_H: return HotKeyAction::PopUpHelp;
    case Qt::Key_O: return HotKeyAction::PopUpOptions;
    case Qt::Key_P: return HotKeyAction::PopUpPlay;
    case Qt::Key_R: return HotKeyAction::OpenRipper;
    case Qt::Key_S: return HotKeyAction::OpenSites;
    default: return HotKeyAction::None;
    }
}

HotKeyAction HotKeyForKeyDown(const QKeyEvent& event)
{
    return HotKeyForKeyDown(event.key(), event.modifiers());
}

bool IsDeleteKeyUp(const QKeyEvent& event)
{
    // Auto-repeated releases are left out, so holding Delete down deletes once, on the real
    // release.
    return event.type() == QEvent::KeyRelease && event.key() == Qt::Key_Delete && !event.isAutoRepeat();
}
