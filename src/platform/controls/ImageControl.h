#pragma once
// An image control: a windowless-looking rectangle that shows a picture or
// nothing, so that the window's background shows through where it has none.
// Unlike a QLabel it draws its picture unchanged when disabled (a disabled
// skin button keeps its look; it only stops taking the pointer), and it tells
// every press, move (also with no button held) and release. A control given
// a disabled picture shows it while disabled and showing no picture of its own.

#include <QPixmap>
#include <QWidget>

class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    // The same, painted at once instead of on the event loop's next pass: a
    // timer-driven animation then costs one wake-up per frame. Only the
    // pixels in which it differs from the picture shown are painted again.
    void showPictureNow(const QPixmap& picture);
    // Leaves the control without a picture: the plain look of the background.
    void clearPicture();
    const QPixmap& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }
    // Stretch the picture over the control instead of drawing it at its own size.
    void setStretch(bool stretch);
    void setDisabledPicture(const QPixmap& picture);
    // Off (the default): a double click reports two clicks. On: it reports a
    // click and then doubleClicked, as a control with a double-click handler
    // of its own expects.
    void setTakesDoubleClicks(bool takes) { takesDoubleClicks_ = takes; }

signals:
    // Positions are in the control's own pixels.
    void mouseDown(Qt::MouseButton button, QPointF pos);
    void mouseMove(Qt::MouseButtons buttons, QPointF pos);
    void mouseUp(Qt::MouseButton button, QPointF pos);
    // A release of the left button over the control after a press on it.
    void clicked();
    // The second press of a double click (only with setTakesDoubleClicks).
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const QPixmap& shownPicture() const;
    // True when the picture shown fills every pixel of the control opaquely.
    bool coversItself() const;
    void shownChanged();

    QPixmap picture_;
    QPixmap disabledPicture_;
    bool stretch_ = false;
    bool takesDoubleClicks_ = false;
    bool inDoubleClick_ = false;
};
