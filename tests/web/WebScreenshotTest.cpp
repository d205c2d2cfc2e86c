// Pictures of the four web windows as test artefacts (artefacts/<name>.png in
// the test's working folder), the site library with its built-in sites.

#include "platform/controls/ReportListView.h"
#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"
#include "web/frmMp3site.h"
#include "web/xDialogProd.h"
#include "web/xFormOrderForm.h"
#include "web/xFrmHomePage.h"
#include "support/WindowAudit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QScrollBar>
#include <QTest>

namespace {
template <typename Window>
void shoot(const char* name)
{
    const MemoryPlaylistRows rows;
    Window window(rows, 0, nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    QDir().mkpath(QStringLiteral("artefacts"));
    const QPixmap shot = window.grab();
    EXPECT_EQ(shot.size(), window.size());
    EXPECT_TRUE(shot.save(QStringLiteral("artefacts/%1.png").arg(QLatin1String(name))));
    ExpectSoundLooks(window);
}
}

TEST(WebScreenshot, TheFourWebWindows)
{
    ScriptedUi ui;
    shoot<frmMp3site>("frmMp3site");
    shoot<xFrmHomePage>("xFrmHomePage");
    {
        const MemoryPlaylistRows rows;
        frmMp3site sites(rows, 0, nullptr);
        sites.show();
        ReportListView& list = *sites.ListViewSite;
        ASSERT_GT(list.RowCount(), 3);
        // Every row one height; a name too long for its column is cut and
        // shows whole in the tip.
        QString cutName;
        for (int row = 1; row <= list.RowCount(); ++row) {
            const QModelIndex name = list.model()->index(row - 1, 1);
            EXPECT_EQ(list.visualRect(name).height(), ReportListView::RowHeight) << row;
            const QString text = name.data().toString();
            if (list.fontMetrics().horizontalAdvance(text) + 8 > list.visualRect(name).width()) {
                cutName = text;
                EXPECT_TRUE(list.ToolTipAt(list.visualRect(name).center()).startsWith(text)) << row;
            }
        }
        EXPECT_FALSE(cutName.isEmpty()) << "the built-in list has a name longer than its column";
        // The scroll bars take the skin's dark colours.
        EXPECT_LT(list.horizontalScrollBar()->palette().color(QPalette::Button).lightness(), 80);
    }
    shoot<xFormOrderForm>("xFormOrderForm");
    shoot<xDialogProd>("xDialogProd");
}
