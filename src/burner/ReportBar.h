#pragma once
// A progress bar that follows a job's reports: it looks like QProgressBar
// (the style's bar, no text, 0 to 100) and takes each value at once, but
// paints at most PaintsPerSecond times a second. QProgressBar repaints and
// flushes at once on every visible change, and a burn or an erase can
// report every millisecond.

#include <QTimer>
#include <QWidget>

class ReportBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int PaintsPerSecond = 25;

    explicit ReportBar(QWidget* parent = nullptr);

    int value() const { return value_; }
    // Clamped to 0..100.
    void setValue(int value);

    QSize sizeHint() const override;

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paceEnded();

    int value_ = 0;
    QTimer pace_;              // runs for a paint's interval after each paint
    bool changedInPace_ = false;
};
