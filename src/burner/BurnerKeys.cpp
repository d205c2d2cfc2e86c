/*
 * Turns raw key events into burner actions; both functions only read what they are given and keep
 * no state.
 */
#include "burner/BurnerKeys.h"

#include <QKeyEvent>

int BurnerMenuForKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::AltModifier))
        return -1;
    switch (key) {
    case Qt::Key_F: return 0;
    case Qt::Key_R: return 1;
    case Qt::Key_C: return 2;
    case Qt::Key_W: return 3;
    default: return -1;
    }
}

bool IsBurnerDeleteKeyUp(const QKeyEvent& event)
{
    return event.type() == QEvent::KeyRelease && event.key() == Qt::Key_Delete && !event.isAutoRepeat();
}
