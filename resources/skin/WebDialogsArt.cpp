/*
 * Paints the backgrounds of the web-link dialogs and the product icons. The sites window is drawn
 * in the dark skin with its title band, close mark, help button and sunken frames. The home page,
 * order form and products dialogs use light paper, and the first two get a gradient banner from
 * bannerPaper. The globe drawer is shared by the home page and the first product icon. Each
 * picture reads its places from its own layout namespace.
 */
#include "WebDialogsArt.h"

#include "Palette.h"
#include "PictureButtonArt.h"
#include "common/skin/WebDialogsLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// The link dialogs are light, so that their navy link texts read well.
const QColor Paper{0xf4, 0xf6, 0xf9};
const QColor PaperEdge{0xc4, 0xcb, 0xd4};
const QColor Navy{0, 0, 128};

QRectF toRectF(const SkinRect& r) { return QRectF(r.x, r.y, r.w, r.h); }

QImage canvas(int w, int h, const QColor& fill)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A link dialog's ground: paper with the banner its heading stands on.
QImage bannerPaper(int w, int h, const SkinRect& banner)
{
    QImage image = canvas(w, h, Paper);
    QPainter p(&image);
    // The gradient runs left to right across the banner's own width only.
    QLinearGradient g(banner.x, 0, banner.right(), 0);
    g.setColorAt(0, Palette::AccentDeep);
    g.setColorAt(1, Palette::Accent);
    p.fillRect(toRectF(banner), g);
    return image;
}

// A sunken frame around a list or text box of the skinned window.
void frame(QPainter& p, const SkinRect& r)
{
    p.setPen(QPen(Palette::Rim, 1));
    p.setBrush(Palette::Groove);
    // Inset half a pixel so the one pixel rim falls on whole pixels inside r.
    p.drawRoundedRect(toRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void boxButton(QPainter& p, const SkinRect& r)
{
    QLinearGradient g(0, r.y, 0, r.bottom());
    g.setColorAt(0, Palette::ButtonTop);
    g.setColorAt(1, Palette::ButtonBottom);
    p.setPen(QPen(Palette::RimLight, 1));
    p.setBrush(g);
    p.drawRoundedRect(toRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

QImage sitesBackground()
{
    using namespace SitesLayout;
    QImage image = canvas(Width, Height, Palette::FaceBottom);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, Height);
    face.setColorAt(0, Palette::FaceTop);
    face.setColorAt(1, Palette::FaceBottom);
    p.fillRect(image.rect(), face);
    p.fillRect(toRectF(TitleBand), Palette::TitleBand);
    // A 2 pixel accent line along the bottom of the title band.
    p.fillRect(QRectF(0, TitleBand.bottom() - 2, Width, 2), Palette::AccentDeep);
    p.setPen(QPen(Palette::FaceEdge, 1));
    p.setBrush(Qt::NoBrush);
    // A one pixel outline on pixel centres, covering exactly the outermost rows and columns.
    p.drawRect(QRectF(0.5, 0.5, Width - 1, Height - 1));

    drawCloseMark(p, ImageQuit);

    boxButton(p, ImageHelp);
    const QRectF help = toRectF(ImageHelp);
    // The question mark's hook is two cubic curves running from 6 to 12 pixels below the button's
    // top. It is stroked with the RimLight pen that boxButton left set, and the dot sits at 14.5.
    QPainterPath hook;
    hook.moveTo(help.center().x() - 3, help.top() + 6);
    hook.cubicTo(help.center().x() - 3, help.top() + 2.5, help.center().x() + 4, help.top() + 2.5,
                 help.center().x() + 3.5, help.top() + 6.5);
    hook.cubicTo(help.center().x() + 3, help.top() + 9, help.center().x(), help.top() + 9,
                 help.center().x(), help.top() + 12);
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::Text);
    p.drawEllipse(QPointF(help.center().x(), help.top() + 14.5), 1.2, 1.2);

    frame(p, ListFrame);
    frame(p, TextFrame);
    return image;
}

void globe(QPainter& p, const QRectF& r, const QColor& ink)
{
    p.setPen(QPen(ink, 1.6));
    // The highlight is centred a fifth of the size up and left of the middle, with a radius of
    // width over 1.6. For a 16 pixel globe that is 3.2 pixels off centre with a radius of 10.
    QRadialGradient shine(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() / 1.6);
    shine.setColorAt(0, Palette::Accent.lighter(150));
    shine.setColorAt(1, Palette::Accent);
    p.setBrush(shine);
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1));
    // Next come a meridian ellipse a quarter in from each side, the central meridian, the equator,
    // and two parallels 28% in from the top and bottom, each shortened by a tenth at both ends.
    p.drawEllipse(r.adjusted(r.width() / 4, 0, -r.width() / 4, 0));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.drawLine(QPointF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.28),
               QPointF(r.right() - r.width() * 0.1, r.top() + r.height() * 0.28));
    p.drawLine(QPointF(r.left() + r.width() * 0.1, r.bottom() - r.height() * 0.28),
               QPointF(r.right() - r.width() * 0.1, r.bottom() - r.height() * 0.28));
}

QImage homePageBackground()
{
    using namespace HomePageLayout;
    QImage image = bannerPaper(Width, Height, Banner);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    globe(p, toRectF(Globe), Navy);
    p.setPen(QPen(PaperEdge, 1));
    p.drawLine(QPointF(MirrorHeading.x, MirrorHeading.y - 6.5), QPointF(MirrorHeading.right(), MirrorHeading.y - 6.5));
    // Small 16 pixel globes for web addresses 1 to 3, each 26 pixels left of its address and 2
    // below its top. Address 0 gets none.
    for (int i = 1; i < 4; ++i) {
        const SkinRect& a = WebAddress[i];
        globe(p, QRectF(a.x - 26, a.y + 2, 16, 16), Navy);
    }
    return image;
}

QImage orderFormBackground()
{
    using namespace OrderFormLayout;
    QImage image = bannerPaper(Width, Height, Banner);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Navy);
    for (const SkinRect& b : Bullet)
        p.drawEllipse(toRectF(b).adjusted(1, 1, -1, -1));
    p.setPen(QPen(PaperEdge, 1));
    // A vertical divider 8.5 pixels left of the middle, running from the first link's top to the
    // third link's bottom.
    p.drawLine(QPointF(Width / 2.0 - 8.5, Labellink[0].y), QPointF(Width / 2.0 - 8.5, Labellink[2].bottom()));
    return image;
}

QImage productsBackground()
{
    using namespace ProductsLayout;
    QImage image = canvas(Width, Height, Paper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const SkinRect& panel : Panel) {
        p.setPen(QPen(PaperEdge, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(toRectF(panel).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        // The band fades from a light accent to white over the panel's top 50 pixels, inset one
        // pixel from the card's rim.
        QLinearGradient band(0, panel.y, 0, panel.y + 50);
        band.setColorAt(0, Palette::Accent.lighter(175));
        band.setColorAt(1, Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(band);
        p.drawRoundedRect(QRectF(panel.x + 1, panel.y + 1, panel.w - 2, 50), 4, 4);
        p.setPen(QPen(PaperEdge, 1));
        p.setBrush(Paper);
        // Outset half a pixel, so the box's edge lies on the pixels just outside the description
        // place and the paper fill covers the place itself.
        p.drawRect(toRectF(Inside(panel, Description)).adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    return image;
}

// The four product icons, in the order of the panels.
QImage productIcon(int which)
{
    const int size = ProductsLayout::Icon.w;
    QImage image = canvas(size, size, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(2, 2, size - 4, size - 4);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, Palette::ButtonTop.lighter(130));
    g.setColorAt(1, Palette::FaceBottom);
    p.setPen(QPen(Palette::AccentDeep, 1.5));
    p.setBrush(g);
    p.drawRoundedRect(box, 7, 7);
    p.setPen(QPen(Palette::Accent, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    // Values 0 to 2 pick the globe, the list and the tag; any other value, 3 among them, draws the
    // disc.
    switch (which) {
    case 0:  // the maker's site
        globe(p, box.adjusted(7, 7, -7, -7), Palette::FaceBottom);
        break;
    case 1:  // a list of sites
        for (int row = 0; row < 3; ++row) {
            // Three rows at 11, 19 and 27 pixels below the box top, each a dot followed by a line.
            const qreal y = box.top() + 11 + row * 8;
            p.drawPoint(QPointF(box.left() + 10, y));
            p.drawLine(QPointF(box.left() + 15, y), QPointF(box.right() - 9, y));
        }
        break;
    case 2: {  // a tag
        QPainterPath tag;
        tag.moveTo(c.x() - 11, c.y() - 7);
        tag.lineTo(c.x() + 5, c.y() - 7);
        tag.lineTo(c.x() + 12, c.y());
        tag.lineTo(c.x() + 5, c.y() + 7);
        tag.lineTo(c.x() - 11, c.y() + 7);
        tag.closeSubpath();
        p.drawPath(tag);
        p.drawEllipse(QPointF(c.x() + 4, c.y()), 1.5, 1.5);
        break;
    }
    default:  // a disc
        p.drawEllipse(c, 12, 12);
        p.drawEllipse(c, 3, 3);
        p.setPen(QPen(Palette::Accent.lighter(140), 1));
        // Qt arc angles are in sixteenths of a degree, so this is a 60 degree highlight arc
        // starting at 30 degrees.
        p.drawArc(QRectF(c.x() - 8, c.y() - 8, 16, 16), 30 * 16, 60 * 16);
        break;
    }
    return image;
}

}

QMap<QString, QImage> RenderWebDialogPictures()
{
    QMap<QString, QImage> pictures;
    pictures[QStringLiteral("sites-background.png")] = sitesBackground();
    pictures[QStringLiteral("homepage-background.png")] = homePageBackground();
    pictures[QStringLiteral("orderform-background.png")] = orderFormBackground();
    pictures[QStringLiteral("products-background.png")] = productsBackground();
    // The icons are named product-icon-0.png to product-icon-3.png, in panel order.
    for (int i = 0; i < 4; ++i)
        pictures[QStringLiteral("product-icon-%1.png").arg(i)] = productIcon(i);
    return pictures;
}
