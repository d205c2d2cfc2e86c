/*
 * Builds the events panel: a headerless list that takes no focus or selection and is drawn in the
 * skin's panel colours. Each row carries a time, a text, an icon and the icon number kept as the
 * row's tag. addRow stamps the current time, maps an unknown icon number to 0 and scrolls the new
 * row into view. iconOf cuts each number's icon from the events strip on first use and caches it.
 * AttachEventsPanel joins such a panel below a window's face.
 */
#include "common/widgets/EventsPanel.h"

#include "common/widgets/SkinColours.h"
#include "common/widgets/SkinnedWindow.h"
#include "common/widgets/WindowHelpers.h"
#include "common/skin/SkinRgb.h"
#include "platform/controls/ReportListView.h"

#include <QHeaderView>
#include <QTime>
#include <QVBoxLayout>

namespace {

// The skin's panel colours (as the generator's palette has them).
const QColor PanelGround{0x12, 0x15, 0x19};
const QColor PanelText = SkinRgbs::Text.as<QColor>();
const QColor PanelEdge{0x3b, 0x41, 0x4a};
// The icon and "hh:mm:ss" with room to spare.
constexpr int TimeColumnWidth = 84;

}

EventsPanel::EventsPanel(QWidget* parent)
    : QWidget(parent), list_(new ReportListView(1, this)), strip_(QStringLiteral(":/skin/events.png"))
{
    setObjectName(QStringLiteral("EventsPanel"));
    list_->setObjectName(QStringLiteral("viewEvent"));
    list_->setHeaderHidden(true);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFrameShape(QFrame::NoFrame);
    list_->SetColumnWidth(0, TimeColumnWidth);
    list_->header()->setStretchLastSection(true);

    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, PanelGround);
    palette.setColor(QPalette::Window, PanelGround);
    palette.setColor(QPalette::Text, PanelText);
    list_->setPalette(palette);
    // Its own scroll bar too, whatever window it joins.
    UseSkinScrollBars(list_);
    // The panel's own fill is the edge colour, seen only through the one-pixel top margin of the
    // layout below.
    QPalette edge = this->palette();
    edge.setColor(QPalette::Window, PanelEdge);
    setPalette(edge);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    // A one-pixel edge line above the rows sets the panel off the face.
    layout->setContentsMargins(0, 1, 0, 0);
    layout->addWidget(list_);
}

int EventsPanel::rowCount() const
{
    return list_->RowCount();
}

QString EventsPanel::rowText(int i) const
{
    return list_->Cell(i, 1);
}

QString EventsPanel::rowTime(int i) const
{
    return list_->Text(i);
}

int EventsPanel::rowIcon(int i) const
{
    // Rows out of range, such as 0 or rowCount()+1, give 0 without asking the list.
    return i >= 1 && i <= rowCount() ? list_->Tag(i) : 0;
}

const QIcon& EventsPanel::iconOf(int icon)
{
    // icon must lie in 0..IconCount, the size of icons_ less one, and addRow keeps it there; a
    // null cached icon means not yet cut.
    QIcon& kept = icons_[size_t(icon)];
    if (!kept.isNull())
        return kept;
    if (icon != 0) {
        const SkinRect r = EventsSheet::Icon(icon);
        kept = QIcon(strip_.copy(r.x, r.y, r.w, r.h));
    } else {
        // A clear icon keeps the row's time in line with the others.
        QPixmap clear(EventsSheet::IconSize, EventsSheet::IconSize);
        clear.fill(Qt::transparent);
        kept = QIcon(clear);
    }
    return kept;
}

void EventsPanel::addRow(int icon, const QString& text)
{
    // A number of 0 or below, or past IconCount, is stored and drawn as 0, the clear icon.
    const bool known = icon >= 1 && icon <= EventsSheet::IconCount;
    const int p = list_->AddRow(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), {text});
    list_->SetTag(p, uint16_t(known ? icon : 0));
    list_->SetIcon(p, iconOf(known ? icon : 0));
    list_->EnsureVisible(p);
}

void EventsPanel::clear()
{
    list_->Clear();
}

EventsPanel* AttachEventsPanel(QWidget* window, int cornerWidth, int cornerHeight)
{
    const QSize face = window->size();
    auto* panel = new EventsPanel(window);
    // The panel starts at the face's bottom edge. A 400 by 300 face puts it at (0,300,400,120) and
    // fixes the window at 400 by 420, so centring and rounding are redone for the new size.
    panel->setGeometry(0, face.height(), face.width(), EventsPanel::PanelHeight);
    window->setFixedSize(face.width(), face.height() + EventsPanel::PanelHeight);
    CentreOnScreen(window);
    RoundForm(window, int16_t(cornerWidth), int16_t(cornerHeight));
    // A child added to a window already shown does not show by itself.
    panel->show();
    return panel;
}
