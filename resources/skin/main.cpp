// Draws the skin of Tunemill into a folder: the main window's background,
// its sprite sheet, the pictures of its own controls, the icon, the About
// window's background, the events panel's icons, the converter window's
// faces and sheet, the pictures of the web windows and the option dialogs'
// buttons. Run at build time; its output is built into the program as Qt
// resources under ":/skin/".
//
// Usage: tunemill_skingen <output folder>

#include "ConverterArt.h"
#include "EventArt.h"
#include "OptionDialogArt.h"
#include "PictureArt.h"
#include "SheetArt.h"
#include "WebDialogsArt.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Text is drawn with Qt's font machinery, which needs a GUI application;
    // the offscreen platform keeps the build free of any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;

    QMap<QString, QImage> pictures = RenderPictures();
    pictures[QStringLiteral("sheet.png")] = RenderSheet();
    pictures[QStringLiteral("events.png")] = RenderEventIcons();
    pictures.insert(RenderConverterPictures());
    pictures.insert(RenderWebDialogPictures());
    pictures.insert(RenderOptionDialogPictures());
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        // The sheets and the faces are 24-bit pictures; the others keep
        // their transparency.
        static const QStringList opaqueNames = {"sheet.png", "background.png", "converter-face.png",
                                                "converter-panel.png", "converter-sheet.png"};
        const bool opaque = opaqueNames.contains(it.key());
        const QImage image = opaque ? it.value().convertToFormat(QImage::Format_RGB888) : it.value();
        if (!image.save(out.filePath(it.key()), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(it.key())));
            return 1;
        }
    }
    return 0;
}
