#pragma once
// A slider's tip text that follows its value and stands beside the pointer
// while the thumb is dragged, as the option dialogs show their bit rates.

class QSlider;
class QString;

void SetSliderTip(QSlider* slider, const QString& text);
