#include "platform/controls/ImageControl.h"

#include "platform/controls/PictureDifference.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImageControl::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    shownChanged();
    update();
}

void ImageControl::showPictureNow(const QPixmap& picture)
{
    const QPixmap before = shownPicture();
    const bool opaqueBefore = testAttribute(Qt::WA_OpaquePaintEvent);
    picture_ = picture;
    shownChanged();
    const QPixmap& after = shownPicture();
    // The frames of an animation mostly share their pixels: only the part in
    // which the new picture differs from the one shown is painted again (and
    // sent to the display), where both lie at the control's own pixels.
    QRect changed = rect();
    if (!stretch_ && !before.isNull() && !after.isNull() && before.size() == after.size()
        && before.devicePixelRatio() == 1 && after.devicePixelRatio() == 1
        && opaqueBefore == testAttribute(Qt::WA_OpaquePaintEvent))
        changed = DifferingRect(before.toImage(), after.toImage()) & rect();
    if (!changed.isEmpty())
        repaint(changed);
}

void ImageControl::clearPicture()
{
    if (picture_.isNull())
        return;
    picture_ = QPixmap();
    shownChanged();
    update();
}

void ImageControl::setStretch(bool stretch)
{
    stretch_ = stretch;
    shownChanged();
    update();
}

void ImageControl::setDisabledPicture(const QPixmap& picture)
{
    disabledPicture_ = picture;
    shownChanged();
    update();
}

const QPixmap& ImageControl::shownPicture() const
{
    return picture_.isNull() && !isEnabled() ? disabledPicture_ : picture_;
}

bool ImageControl::coversItself() const
{
    const QPixmap& shown = shownPicture();
    if (shown.isNull() || shown.hasAlpha())
        return false;
    if (stretch_)
        return true;
    const QSizeF drawn = shown.deviceIndependentSize();
    return drawn.width() >= width() && drawn.height() >= height();
}

void ImageControl::shownChanged()
{
    // An opaque picture over the whole control hides what lies behind it, so
    // the window need not paint its background there first; with no picture,
    // or one that leaves pixels uncovered, the background must show through.
    setAttribute(Qt::WA_OpaquePaintEvent, coversItself());
}

void ImageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    shownChanged();
}

void ImageControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        shownChanged();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    const QPixmap& shown = shownPicture();
    if (shown.isNull())
        return;
    QPainter p(this);
    if (stretch_)
        p.drawPixmap(rect(), shown);
    else
        p.drawPixmap(0, 0, shown);
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button(), event->position());
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(event->buttons(), event->position());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseUp(event->button(), event->position());
    const bool endsDoubleClick = std::exchange(inDoubleClick_, false);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !endsDoubleClick)
        emit clicked();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!takesDoubleClicks_ || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    emit mouseDown(event->button(), event->position());
    inDoubleClick_ = true;
    emit doubleClicked();
}
