/*
 * Shared pieces of the link dialogs. SetupLinkDialog fixes a dialog's frame, size and background
 * picture, then places it left of the screen's centre. The Make functions give every label plain
 * text and a common font, differing only in size, weight and colour; PlaceLabel sets a label's
 * geometry from a skin rectangle. LinkLabel turns a left press followed by a left release inside
 * it into clicked().
 */
#include "web/LinkDialog.h"

#include "common/skin/SkinGeometry.h"
#include "common/widgets/SkinnedWindow.h"
#include "common/widgets/WindowHelpers.h"
#include "platform/ui/Twips.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

void SetupLinkDialog(QDialog* dialog, const QString& title, const QString& background, int width, int height)
{
    // Only title, system menu and close button are asked for, so no minimise or maximise box is
    // shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(title);
    dialog->setFixedSize(width, height);
    QPalette palette = dialog->palette();
    // The picture becomes the Window brush; auto fill below makes the dialog paint it.
    palette.setBrush(QPalette::Window, QPixmap(background));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
    PlaceLeftOfCentre(dialog);
}

void PlaceLeftOfCentre(QWidget* window)
{
    CentreOnScreen(window);
    // Centred first, so the shift is measured from the centre; 400 twips is about 27 pixels at 96
    // dots per inch.
    window->move(window->x() - TwipsToPixelsX(400), window->y());
}

void OpenWebLink(const QString& address, QWidget* owner)
{
    QString link = address;
    QString mode = QStringLiteral("WEB");
    OpenLink(link, mode, owner);
}

namespace {

QFont dialogFont(int pixels, bool bold)
{
    QFont font;
    // DejaVu Sans stands in where Verdana is not installed, then any sans-serif face.
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // Pixel sizes, so the text keeps to the pixel layout of the background picture.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void styleLabel(QLabel* label, const QColor& ink, int pixels, bool bold)
{
    label->setTextFormat(Qt::PlainText);
    label->setFont(dialogFont(pixels, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
}

// The dark ink shared by subheadings and body text.
const QColor BodyInk{0x20, 0x24, 0x2a};

}

QLabel* MakeHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    styleLabel(label, Qt::white, 17, true);
    return label;
}

QLabel* MakeSubheading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    styleLabel(label, BodyInk, 13, true);
    return label;
}

QLabel* MakeBodyText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    styleLabel(label, BodyInk, 11, false);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

LinkLabel* MakeLink(const QString& text, QWidget* parent)
{
    auto* label = new LinkLabel(text, parent);
    styleLabel(label, QColor::fromRgb(LinkNavy), 12, false);
    return label;
}

void PlaceLabel(QWidget* label, const SkinRect& place)
{
    // The label takes the rectangle's position and size as given, in the parent's coordinates.
    label->setGeometry(place.x, place.y, place.w, place.h);
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Any press but a left one clears the flag, so it cannot complete an earlier left press.
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must also fall inside the label: pressing on it and dragging off cancels the
    // click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared whatever the outcome, so the next click needs a new press.
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}
