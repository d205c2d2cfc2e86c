#pragma once
// What the three link dialogs (home page, services, other products) share:
// a fixed dialog frame without minimise or maximise box, placed 400 twips
// left of the screen's centre; link labels with the hand cursor; links
// opened in the browser with the dialog as owner, failures unreported.
//
// A dialog with an owner is a transient window, which desktops keep out of
// the task bar.

#include <QLabel>
#include <QString>

class LinkLabel;
class QDialog;
struct SkinRect;

// Link texts are navy (red 0, green 0, blue 128).
inline constexpr QRgb LinkNavy = 0xff000080;

// Frames dialog as a fixed-size dialog of width x height pixels with
// background as its picture, then places it.
void SetupLinkDialog(QDialog* dialog, const QString& title, const QString& background, int width, int height);
// Centres window on the screen, then moves it 400 twips to the left.
void PlaceLeftOfCentre(QWidget* window);
// Opens address in the browser (OpenLink, mode "WEB").
void OpenWebLink(const QString& address, QWidget* owner);

// The labels of the link dialogs, all plain text: a heading on the banner
// (white, bold), a subheading (dark, bold), a body text (dark, wrapped) and a
// link (navy, the hand cursor).
QLabel* MakeHeading(const QString& text, QWidget* parent);
QLabel* MakeSubheading(const QString& text, QWidget* parent);
QLabel* MakeBodyText(const QString& text, QWidget* parent);
LinkLabel* MakeLink(const QString& text, QWidget* parent);
void PlaceLabel(QWidget* label, const SkinRect& place);

// A label that is a link: the hand cursor, and clicked() on a release of the
// left button over it after a press on it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
