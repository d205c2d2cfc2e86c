#include "platform/controls/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImageControl::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void ImageControl::clearPicture()
{
    if (picture_.isNull())
        return;
    picture_ = QPixmap();
    update();
}

void ImageControl::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void ImageControl::setDisabledPicture(const QPixmap& picture)
{
    disabledPicture_ = picture;
    update();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    const QPixmap& shown = picture_.isNull() && !isEnabled() ? disabledPicture_ : picture_;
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
