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
    // Leaves the control without a picture: the plain look of the background.
    void clearPicture();
    const QPixmap& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }
    // Stretch the picture over the control instead of drawing it at its own size.
    void setStretch(bool stretch);
    void setDisabledPicture(const QPixmap& picture);

signals:
    // Positions are in the control's own pixels.
    void mouseDown(Qt::MouseButton button, QPointF pos);
    void mouseMove(Qt::MouseButtons buttons, QPointF pos);
    void mouseUp(Qt::MouseButton button, QPointF pos);
    // A release of the left button over the control after a press on it.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    QPixmap disabledPicture_;
    bool stretch_ = false;
};
