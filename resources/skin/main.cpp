// Draws the skin of Tunemill into a folder: the main window's background,
// its sprite sheet, the pictures of its own controls, the icon, the About
// window's background, the events panel's icons, the converter window's
// faces and sheet, the CD ripper's face and sheet, the burner window's
// background and sheet, the pictures of the burner's dialogs and of the web
// windows, the tag editor's face and sheet, and the sheet of the dialogs'
// picture buttons. Run at build time; its output is built into the program
// as Qt resources under ":/skin/", the main window's pictures already
// decoded (".pixels"), the others as PNG.
//
// Usage: tunemill_skingen <output folder>

#include "BurnerArt.h"
#include "GeneratorOutput.h"
#include "BurnerDialogsArt.h"
#include "ConverterArt.h"
#include "EventArt.h"
#include "PictureArt.h"
#include "PictureButtonArt.h"
#include "RipperArt.h"
#include "SheetArt.h"
#include "TagEditorArt.h"
#include "UnfilteredPng.h"
#include "WebDialogsArt.h"

#include "common/skin/SkinPictureFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// The pictures the main window shows as it starts, built in already decoded
// (common/skin/SkinPictureFile.h).
const QStringList MainWindowPictures = {
    "background.png", "sheet.png", "icon.png", "small-stopped.png", "small-playing.png", "small-paused.png",
    "volume-knob.png", "step-knob.png", "step-line-track.png", "step-line-played.png", "scroll-strip.png",
    "scroll-thumb.png"};

}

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
    pictures.insert(RenderRipperPictures());
    pictures.insert(RenderBurnerPictures());
    pictures.insert(RenderWebDialogPictures());
    pictures.insert(RenderBurnerDialogPictures());
    pictures.insert(RenderPictureButtonPictures());
    pictures.insert(RenderTagEditorPictures());
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        // The sheets and the faces are 24-bit pictures; the others keep
        // their transparency.
        static const QStringList opaqueNames = {"sheet.png", "background.png", "converter-face.png",
                                                "converter-panel.png", "converter-sheet.png",
                                                "ripper-face.png", "ripper-sheet.png",
                                                "burner-face.png", "burner-sheet.png",
                                                "tag-editor-face.png", "tag-editor-sheet.png"};
        QByteArray bytes = opaqueNames.contains(it.key()) ? UnfilteredPng(it.value()) : PngBytes(it.value());
        QString name = it.key();
        if (!bytes.isEmpty() && MainWindowPictures.contains(name)) {
            // Decoded here by the same reader that would decode it at start-up;
            // transparency premultiplied, as a pixmap keeps it.
            QImage decoded = QImage::fromData(bytes, "PNG");
            if (decoded.format() == QImage::Format_ARGB32)
                decoded.convertTo(QImage::Format_ARGB32_Premultiplied);
            bytes = SkinPictureFile::Encode(decoded);
            name.replace(QStringLiteral(".png"), QStringLiteral(".pixels"));
        }
        if (bytes.isEmpty() || !WriteWhole(out.filePath(name), bytes)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
    }
    return 0;
}
