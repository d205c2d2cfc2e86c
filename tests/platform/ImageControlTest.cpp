// What an image control shows over its window's background: its picture where
// the picture covers it opaquely, the background wherever it does not (no
// picture, a smaller one, transparent pixels, a disabled control without a
// disabled picture), also after one look replaces another.

#include "platform/controls/ImageControl.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QScreen>
#include <QTest>

#include <functional>
#include <vector>

namespace {

const QColor Background(200, 30, 30);
const QColor Picture(20, 40, 220);
constexpr QRect Place(5, 5, 20, 10);

QPixmap solid(QSize size, QColor color)
{
    QPixmap picture(size);
    picture.fill(color);
    return picture;
}

// Left half opaque, right half fully transparent.
QPixmap halfTransparent(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(0, 0, size.width() / 2, size.height(), Picture);
    return picture;
}

struct Window {
    QWidget face;
    ImageControl* image;

    Window()
    {
        face.resize(40, 30);
        QPalette palette = face.palette();
        palette.setColor(QPalette::Window, Background);
        face.setPalette(palette);
        face.setAutoFillBackground(true);
        image = new ImageControl(&face);
        image->setGeometry(Place);
    }

    // The colour on screen at a point of the control (control pixels): what
    // the window's own painting left there, not a fresh rendering of it.
    QColor shownAt(int x, int y)
    {
        if (!face.isVisible()) {
            face.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&face));
        }
        QCoreApplication::processEvents();
        const QImage screen = face.screen()->grabWindow(face.winId()).toImage();
        return screen.pixelColor(Place.topLeft() + QPoint(x, y));
    }
};

}

TEST(ImageControl, ShowsItsPictureWhereItCoversAndTheBackgroundElsewhere)
{
    using Step = std::function<void(ImageControl&)>;
    const Step opaque = [](ImageControl& c) { c.setPicture(solid(Place.size(), Picture)); };
    const Step shortOpaque = [](ImageControl& c) { c.setPicture(solid(QSize(20, 6), Picture)); };
    const Step translucent = [](ImageControl& c) { c.setPicture(halfTransparent(Place.size())); };
    const Step disabledLook = [](ImageControl& c) { c.setDisabledPicture(solid(Place.size(), Picture)); };
    const Step disable = [](ImageControl& c) { c.setEnabled(false); };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // each shown on screen before the next
        QColor left;              // at (2, 5)
        QColor right;             // at (17, 5)
        QColor below;             // at (2, 8), under a picture 6 rows high
    };
    const QColor bg = Background;
    const Case cases[] = {
        {"no picture", {}, bg, bg, bg},
        {"opaque, covering", {opaque}, Picture, Picture, Picture},
        {"opaque, shown now", {[](ImageControl& c) { c.showPictureNow(solid(Place.size(), Picture)); }}, Picture,
         Picture, Picture},
        {"opaque, too short", {shortOpaque}, Picture, Picture, bg},
        {"opaque, stretched",
         {[](ImageControl& c) {
             c.setStretch(true);
             c.setPicture(solid(QSize(4, 2), Picture));
         }},
         Picture, Picture, Picture},
        {"transparent half", {translucent}, Picture, bg, Picture},
        {"opaque, then cleared", {opaque, [](ImageControl& c) { c.clearPicture(); }}, bg, bg, bg},
        {"opaque, then translucent", {opaque, translucent}, Picture, bg, Picture},
        {"opaque, then a shorter one", {opaque, shortOpaque}, Picture, Picture, bg},
        {"opaque, then grown",
         {shortOpaque, [](ImageControl& c) { c.resize(20, 6); }, [](ImageControl& c) { c.resize(Place.size()); }},
         Picture, Picture, bg},
        {"disabled, own picture kept", {opaque, disable}, Picture, Picture, Picture},
        {"disabled look shown", {disabledLook, disable}, Picture, Picture, Picture},
        {"disabled look, then enabled", {disabledLook, disable, [](ImageControl& c) { c.setEnabled(true); }}, bg, bg,
         bg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window window;
        window.shownAt(0, 0);
        for (const Step& step : c.steps) {
            step(*window.image);
            window.shownAt(0, 0);
        }
        EXPECT_EQ(window.shownAt(2, 5), c.left);
        EXPECT_EQ(window.shownAt(17, 5), c.right);
        EXPECT_EQ(window.shownAt(2, 8), c.below);
    }
}

// A picture shown at once over one that differs from it in a small part:
// the screen shows the new picture whole, and only that part was painted
// again. Replacing it with a picture of another size, or with itself, paints
// the whole control or nothing.
TEST(ImageControl, ShowingAPictureNowPaintsOnlyWhereItDiffers)
{
    class PaintedRegion : public QObject {
    public:
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    };
    const QColor Spark(250, 250, 20);
    QPixmap sparked = solid(Place.size(), Picture);
    QPainter(&sparked).fillRect(QRect(12, 3, 4, 2), Spark);

    Window window;
    window.image->showPictureNow(solid(Place.size(), Picture));
    window.shownAt(0, 0);
    PaintedRegion region;
    window.image->installEventFilter(&region);

    window.image->showPictureNow(sparked);
    EXPECT_EQ(region.painted, QRegion(12, 3, 4, 2));
    EXPECT_EQ(window.shownAt(13, 4), Spark);
    EXPECT_EQ(window.shownAt(11, 4), Picture);
    EXPECT_EQ(window.shownAt(13, 2), Picture);

    region.painted = {};
    window.image->showPictureNow(sparked);
    EXPECT_TRUE(region.painted.isEmpty());

    window.image->showPictureNow(solid(QSize(20, 6), Picture));
    EXPECT_EQ(region.painted, QRegion(window.image->rect()));
    EXPECT_EQ(window.shownAt(13, 4), Picture);
    EXPECT_EQ(window.shownAt(2, 8), Background);
}
