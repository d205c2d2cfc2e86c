// Pictures of the four web windows as test artefacts (artefacts/<name>.png in
// the test's working folder), the site library with its built-in sites.

#include "platform/ui/ScriptedUi.h"
#include "playlist/MemoryPlaylistRows.h"
#include "web/frmMp3site.h"
#include "web/xDialogProd.h"
#include "web/xFormOrderForm.h"
#include "web/xFrmHomePage.h"

#include <gtest/gtest.h>

#include <QDir>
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
}
}

TEST(WebScreenshot, TheFourWebWindows)
{
    ScriptedUi ui;
    shoot<frmMp3site>("frmMp3site");
    shoot<xFrmHomePage>("xFrmHomePage");
    shoot<xFormOrderForm>("xFormOrderForm");
    shoot<xDialogProd>("xDialogProd");
}
