// Draws the program icon for the desktop's icon theme: PNGs at the sizes the
// hicolor theme asks for and an SVG, laid out as they are installed:
//   <folder>/hicolor/<n>x<n>/apps/tunemill.png, <folder>/hicolor/scalable/apps/tunemill.svg
// Run at build time, from the same drawing as the window icon of the skin.
//
// Usage: tunemill_icongen <output folder>

#include "GeneratorOutput.h"
#include "IconArt.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
// The SVG's own size; it scales to any other.
constexpr int kSvgSize = 256;
const QString IconName = QStringLiteral("tunemill");

QByteArray Png(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        DrawProgramIcon(p, size);
    }
    return PngBytes(image);
}

QByteArray Svg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kSvgSize, kSvgSize));
    svg.setViewBox(QRect(0, 0, kSvgSize, kSvgSize));
    svg.setTitle(QStringLiteral("Tunemill"));
    svg.setDescription(QStringLiteral("The Tunemill program icon"));
    QPainter p;
    if (!p.begin(&svg))
        return {};
    DrawProgramIcon(p, kSvgSize);
    p.end();
    return bytes;
}

}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QMap<QString, QByteArray> files;
    for (int size : kSizes)
        files[QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(IconName)] = Png(size);
    files[QStringLiteral("hicolor/scalable/apps/%1.svg").arg(IconName)] = Svg();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (!WriteWhole(out.filePath(it.key()), it.value())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(it.key())));
            return 1;
        }
    }
    return 0;
}
