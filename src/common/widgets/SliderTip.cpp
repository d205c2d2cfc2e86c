/*
 * Sets a slider's tip and, while its thumb is held, shows it at the pointer.
 */
#include "common/widgets/SliderTip.h"

#include <QCursor>
#include <QSlider>
#include <QString>
#include <QToolTip>

void SetSliderTip(QSlider* slider, const QString& text)
{
    slider->setToolTip(text);
    if (slider->isSliderDown())
        QToolTip::showText(QCursor::pos(), text, slider);
}
