#pragma once
// Controls that follow a job's reports, with paced paints (PaintPace.h):
// ReportBar looks like QProgressBar (the style's bar, no text, 0 to 100
// unless given another range; QProgressBar itself repaints and flushes at
// once on every visible change), ReadOut like a plain one-line QLabel. Both
// take each value at once.

#include "common/widgets/PaintPace.h"

#include <QString>
#include <QWidget>

#include <algorithm>

class ReportBar : public QWidget {
    Q_OBJECT
public:
    explicit ReportBar(QWidget* parent = nullptr);

    int value() const { return value_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // Clamped to the range.
    void setValue(int value);
    // As QProgressBar: a value outside the new range empties the bar
    // (value() is then the minimum).
    void setRange(int minimum, int maximum);
    void setMaximum(int maximum) { setRange(std::min(minimum_, maximum), maximum); }

    QSize sizeHint() const override;

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int value_ = 0;
    int minimum_ = 0;
    int maximum_ = 100;
    PaintPace pace_{this};
};

class ReadOut : public QWidget {
    Q_OBJECT
public:
    explicit ReadOut(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    PaintPace pace_{this};
};
