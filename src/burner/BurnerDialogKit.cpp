#include "BurnerDialogKit.h"

#include "common/skin/BurnerDialogsLayout.h"
#include "platform/controls/ImageControl.h"

#include <QEvent>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace {

// An image control shows its disabled picture only while it has no picture
// of its own: this gives the button its picture back whenever it is enabled
// and takes it while it is disabled (also through a disabled dialog).
class EnabledLook : public QObject {
public:
    EnabledLook(ImageControl* button, const QPixmap& picture) : QObject(button), button_(button), picture_(picture)
    {
        button->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            apply();
        return false;
    }

private:
    void apply()
    {
        if (button_->isEnabled())
            button_->setPicture(picture_);
        else
            button_->clearPicture();
    }

    ImageControl* button_;
    QPixmap picture_;
};

}

ImageControl* MakeBurnerButton(const QString& name, QWidget* parent)
{
    auto* button = new ImageControl(parent);
    button->setDisabledPicture(QPixmap(QStringLiteral(":/skin/burn-button-%1-off.png").arg(name)));
    new EnabledLook(button, QPixmap(QStringLiteral(":/skin/burn-button-%1.png").arg(name)));
    button->resize(BurnerDialogsLayout::ButtonWidth, BurnerDialogsLayout::ButtonHeight);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void UseFaceInk(QWidget* widget, bool bright)
{
    const BurnerDialogsLayout::Rgb ink = bright ? BurnerDialogsLayout::InkBright : BurnerDialogsLayout::Ink;
    const BurnerDialogsLayout::Rgb locked = BurnerDialogsLayout::InkDisabled;
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(role, QColor(ink.r, ink.g, ink.b));
        palette.setColor(QPalette::Disabled, role, QColor(locked.r, locked.g, locked.b));
    }
    widget->setPalette(palette);
}

void Place(QWidget* widget, const SkinRect& place)
{
    widget->setGeometry(place.x, place.y, place.w, place.h);
}
