#include "BurnerDialogKit.h"

#include "common/skin/BurnerDialogsLayout.h"
#include "platform/controls/ImageControl.h"

#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QTimer>
#include <QPixmap>
#include <QWidget>

ImageControl* MakeBurnerButton(const QString& name, QWidget* parent)
{
    auto* button = new ImageControl(parent);
    button->setPicture(QPixmap(QStringLiteral(":/skin/burn-button-%1.png").arg(name)));
    button->setDisabledPicture(QPixmap(QStringLiteral(":/skin/burn-button-%1-off.png").arg(name)));
    button->resize(BurnerDialogsLayout::ButtonWidth, BurnerDialogsLayout::ButtonHeight);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void UseFaceInk(QWidget* widget, bool bright)
{
    const BurnerDialogsLayout::Rgb ink = bright ? BurnerDialogsLayout::InkBright : BurnerDialogsLayout::Ink;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(ink.r, ink.g, ink.b));
    palette.setColor(QPalette::ButtonText, QColor(ink.r, ink.g, ink.b));
    widget->setPalette(palette);
}

void Place(QWidget* widget, const SkinRect& place)
{
    widget->setGeometry(place.x, place.y, place.w, place.h);
}

namespace {

// Applies change to widget without painting it; a paint follows within the
// report pace (re-enabling updates schedules one).
template <typename Change>
void ChangeAtReportPace(QWidget* widget, Change change)
{
    const bool paintDue = widget->updatesEnabled();
    widget->setUpdatesEnabled(false);
    change();
    if (paintDue)
        QTimer::singleShot(1000 / ReportPaintsPerSecond, widget, [widget] { widget->setUpdatesEnabled(true); });
}

}

void ShowBarValue(QProgressBar* bar, int value)
{
    if (bar->value() != value)
        ChangeAtReportPace(bar, [&] { bar->setValue(value); });
}

void ShowReadOut(QLabel* label, const QString& text)
{
    if (label->text() != text)
        ChangeAtReportPace(label, [&] { label->setText(text); });
}
