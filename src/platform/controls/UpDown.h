#pragma once
// An up-down control: two arrow buttons stacked, stepping a value within a
// range, with no number of its own. A dialog shows the value in a text box
// of its choosing, or something else (what a component made of it).
// Change is emitted after each step that moved the value, never at a limit
// and never for SetValue.

#include <QWidget>

class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int Value() const { return value_; }
    // Taken within Min..Max; no Change.
    void SetValue(int value);
    void SetRange(int min, int max);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetIncrement(int increment) { increment_ = increment; }

    // One arrow click.
    void stepUp();
    void stepDown();

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    QSize sizeHint() const override;

signals:
    void Change();

private:
    void step(int by);

    QToolButton* up_;
    QToolButton* down_;
    int value_ = 0;
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
};
