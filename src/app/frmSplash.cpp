/*
 * Shows a frameless splash dialog that uses the skin picture as its background, with three labels
 * laid over it: the build number, the platform and a notice. The constructor creates the labels
 * and then calls Form_Load, which sets up the skinned window and places the labels. A mouse
 * release over the background closes the dialog by accepting it.
 */
#include "app/frmSplash.h"

#include "common/records/AppGlobals.h"
#include "common/widgets/SkinnedWindow.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr int SplashWidth = 443;
constexpr int SplashHeight = 278;
const QColor LabelInk(15, 56, 112);

QLabel* newLabel(QWidget* parent, const QString& text, double points)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, LabelInk);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

}

// Form_Load runs from the constructor, so the labels must exist first.
frmSplash::frmSplash(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    LabelBuild = newLabel(this, QString(), 6.75);
    LabelWin = newLabel(this, QStringLiteral("for Linux"), 7.5);
    LabelNotice = newLabel(this, QStringLiteral("\u00a9 The Tunemill developers. Made for listening, recording and converting."), 7.5);
    LabelNotice->move(53, 256);
    Form_Load();
}

void frmSplash::Form_Load()
{
    SetupSkinnedWindow(this, QPixmap(QStringLiteral(":/skin/splash.png")), SplashWidth, SplashHeight, 0, 0);
    // Only the build label's text is set here; the other texts come from the constructor.
    LabelBuild->setText(QStringLiteral("Build ") + QString::number(AppBuild));
    LabelBuild->adjustSize();
    LabelBuild->move(281, 79);
    LabelWin->adjustSize();
    LabelWin->move(352, 79);
    LabelNotice->adjustSize();
}

void frmSplash::mouseReleaseEvent(QMouseEvent* event)
{
    // A release over a label reaches this window too, as labels pass the
    // pointer on; only the background closes it.
    if (!childAt(event->position().toPoint()))
        accept();
}
