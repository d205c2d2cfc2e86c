#pragma once
// Rounded window corners, opening a link, picking a folder.

#include <QString>

#include <cstdint>

class QWidget;

// Clips form to a rounded rectangle of its present outer size, with corner
// ellipses of ellipseWidth x ellipseHeight pixels. Call again after a resize.
void RoundForm(QWidget* form, int16_t ellipseWidth, int16_t ellipseHeight);

// Opens a web ("WEB": "http://" put in front) or mail ("MAIL": "mailto:" in
// front) link; a text that already begins with http://, https://, ftp:// or
// mailto: in any letter case gets no prefix. Trailing blanks and NULs are cut;
// the rest keeps its letter case. Afterwards link holds the text handed to the
// desktop and mode its upper case. Failures are not reported.
void OpenLink(QString& link, QString& mode, QWidget* owner = nullptr);

// Lets the user pick a folder; folder receives it without a trailing "/"
// (the root stays "/"), or "" when cancelled.
void BrowseFolder(QString& folder, const QString& title, QWidget* owner = nullptr);
