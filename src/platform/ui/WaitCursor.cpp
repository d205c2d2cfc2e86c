/*
 * Sets the busy cursor in the constructor and restores it in the destructor; Qt stacks override
 * cursors, so nested objects each undo only their own.
 */
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCursor>

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
