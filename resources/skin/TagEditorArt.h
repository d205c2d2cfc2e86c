#pragma once
// The tag editor's face (field captions, the wells of its boxes, its button
// faces and close mark) and its sprite sheet.

#include <QImage>
#include <QMap>
#include <QString>

struct TagEditorLooks {
    int commandHover = -1;  // ImageCMD index drawn in its hover look
    bool updateLocked = false;
    bool pathHover = false;
};

QImage RenderTagEditorFace(const TagEditorLooks& looks = {});
// "tag-editor-face.png" and "tag-editor-sheet.png".
QMap<QString, QImage> RenderTagEditorPictures();
