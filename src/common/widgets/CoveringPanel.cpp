/*
 * While a panel shows, hides each visible sibling widget, other than separate windows, that the
 * panel's rectangle overlaps only in part, and shows those same widgets again when the panel
 * hides. A watcher owned by the panel filters the panel's own Show and Hide events. It keeps
 * guarded pointers to the widgets it hid, so one destroyed meanwhile is skipped.
 */
#include "common/widgets/CoveringPanel.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

class CoverWatch : public QObject {
public:
    explicit CoverWatch(QWidget* panel) : QObject(panel), panel_(panel) { panel->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == panel_ && event->type() == QEvent::Show)
            hideHalfCovered();
        else if (watched == panel_ && event->type() == QEvent::Hide)
            showAgain();
        return false;
    }

private:
    void hideHalfCovered()
    {
        // Restores any earlier set first, so a second Show without a Hide cannot strand widgets or
        // list them twice.
        showAgain();
        const QRect cover = panel_->geometry();
        for (QObject* child : panel_->parentWidget()->children()) {
            auto* sibling = qobject_cast<QWidget*>(child);
            if (!sibling || sibling == panel_ || sibling->isWindow() || !sibling->isVisible())
                continue;
            const QRect place = sibling->geometry();
            // Both rectangles are in the parent's coordinates. With the panel at (0,0,100,100), a
            // sibling at (90,10,20,20) is hidden, while one at (10,10,20,20) stays beneath.
            if (place.intersects(cover) && !cover.contains(place)) {
                sibling->hide();
                hidden_ << sibling;
            }
        }
    }
    void showAgain()
    {
        for (QWidget* sibling : hidden_)
            if (sibling)
                sibling->show();
        hidden_.clear();
    }

    QWidget* panel_;
    QList<QPointer<QWidget>> hidden_;
};

}

void CoverHalfCoveredSiblingsWhileShown(QWidget* panel)
{
    new CoverWatch(panel);
}
