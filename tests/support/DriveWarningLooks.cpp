/*
 * Finds the Box-framed widget and the label carrying the Linux hint text, and returns true only
 * when the hint sits outside that box with its top at or below the box's bottom edge.
 */
#include "support/DriveWarningLooks.h"

#include "common/records/DriveAccessHint.h"

#include <QFrame>
#include <QLabel>

bool HintStandsBelowTheFramedAdvice(const QWidget& warning)
{
    const QFrame* box = nullptr;
    for (const QFrame* frame : warning.findChildren<const QFrame*>())
        if (frame->frameShape() == QFrame::Box && !qobject_cast<const QLabel*>(frame))
            box = frame;
    const QLabel* hint = nullptr;
    for (const QLabel* label : warning.findChildren<const QLabel*>())
        if (label->text() == QString::fromUtf8(kLinuxDriveAccessHint))
            hint = label;
    if (!box || !hint || hint->parentWidget() == box)
        return false;
    const QRect hintPlace(hint->mapTo(&warning, QPoint(0, 0)), hint->size());
    const QRect boxPlace(box->mapTo(&warning, QPoint(0, 0)), box->size());
    return hintPlace.top() >= boxPlace.bottom();
}
