// The home-page, services and other-products dialogs: every link through the
// real widgets, the addresses recorded by the scripted desktop.

#include "common/records/WebAddresses.h"
#include "platform/controls/ImageControl.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/Twips.h"
#include "playlist/MemoryPlaylistRows.h"
#include "support/QtPrinters.h"
#include "web/LinkDialog.h"
#include "web/xDialogProd.h"
#include "web/xFormOrderForm.h"
#include "web/xFrmHomePage.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

namespace {

// Capitals in the path must reach the browser as they are.
const QString UpdateServer = QStringLiteral("http://127.0.0.1:8123/Tunemill/Web");

// Each test's dialogs read TUNEMILL_UPDATE_URL when built, so SetUp sets it to UpdateServer before
// any dialog exists, and TearDown removes it so later tests see none.
class LinkDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("TUNEMILL_UPDATE_URL", UpdateServer.toUtf8()); }
    void TearDown() override { qunsetenv("TUNEMILL_UPDATE_URL"); }

    // Shows a new dialog, clicks one of its controls, and tells what opened
    // and whether the dialog is still open.
    template <typename Dialog>
    void expectLink(const std::function<QWidget*(Dialog&)>& control, const QString& opened, bool staysOpen,
                    const char* what)
    {
        // A ScriptedUi made per call, so that openedUrls holds only the address of this one click.
        ScriptedUi ui;
        Dialog dialog(rows, 0, nullptr);
        dialog.show();
        // An ASSERT here returns from expectLink only; the caller's loop goes on to its next case.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QWidget* target = control(dialog);
        EXPECT_EQ(target->cursor().shape(), Qt::PointingHandCursor) << what;
        // The click lands on the control's centre, so a link that reacts only to part of its
        // rectangle still has to cover that point.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        ASSERT_EQ(ui.openedUrls().size(), 1) << what;
        EXPECT_EQ(ui.openedUrls()[0].toString(), opened) << what;
        EXPECT_EQ(dialog.isVisible(), staysOpen) << what;
    }

    MemoryPlaylistRows rows;
};

}

TEST_F(LinkDialogsTest, HomePageLinksOpenTheirAddressAndCloseTheDialog)
{
    // WebAddress[i] opens targets[i]; index 1 is the update address that SetUp put in force.
    const QString targets[4] = {ProductWebAddress(), UpdateServer, OtherProductAddress1(), OtherProductAddress2()};
    for (int i = 0; i < 4; ++i)
        expectLink<xFrmHomePage>([i](xFrmHomePage& d) { return d.WebAddress[i]; }, targets[i], false, "home page");

    ScriptedUi ui;
    xFrmHomePage dialog(rows, 0, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Our HomePage");
    // The addresses are the settings in force when the dialog opens.
    EXPECT_EQ(dialog.WebAddress[1]->text(), UpdateServer);
}

TEST_F(LinkDialogsTest, ServiceLinksAppendTheirPagesAndStayOpen)
{
    struct Case {
        QString caption;
        QString opened;
    };
    const Case cases[5] = {
        {"Home Page", ProductWebAddress()},
        {"Home Page Mirror", ProductMirrorAddress()},
        {"Update Page", UpdateServer + "/update.htm"},
        {"Bug Report and Feedback", ProductWebAddress() + "/feedback.htm"},
        {"FAQ Page", UpdateServer + "/faq.htm"},
    };
    for (int i = 0; i < 5; ++i) {
        // Service labels keep the dialog open; the update and FAQ pages hang off UpdateServer, the
        // feedback page off the product address.
        expectLink<xFormOrderForm>([i](xFormOrderForm& d) { return d.Labellink[i]; }, cases[i].opened, true,
                                   qPrintable(cases[i].caption));
        // A second dialog, never shown, checks the caption and the navy text colour (0, 0, 128) of
        // the same label.
        xFormOrderForm dialog(rows, 0, nullptr);
        EXPECT_EQ(dialog.Labellink[i]->text(), cases[i].caption);
        EXPECT_EQ(dialog.Labellink[i]->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }
    xFormOrderForm dialog(rows, 0, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Internet Services and Supports");
}

TEST_F(LinkDialogsTest, ProductPanelsOpenTheirSitesAndTheLowerLeftIconNothing)
{
    const QString targets[4] = {UpdateServer, OtherProductAddress3(), OtherProductAddress1(), UpdateServer};
    for (int i = 0; i < 4; ++i) {
        // Panels 0 to 3 each have a More... label that opens targets[i]; only the first three
        // icons are links, so the fourth is checked apart below.
        expectLink<xDialogProd>([i](xDialogProd& d) { return d.LabelMore[i]; }, targets[i], true, "More...");
        if (i < 3)
            expectLink<xDialogProd>([i](xDialogProd& d) { return d.ImageProduct[i]; }, targets[i], true, "icon");
    }

    ScriptedUi ui;
    xDialogProd dialog(rows, 0, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Other Products");
    EXPECT_EQ(dialog.LabelMore[3]->text(), "More...");
    // The fourth icon shows no pointing hand, and a click on it opens nothing and leaves the
    // dialog open.
    EXPECT_NE(dialog.ImageProduct[3]->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(dialog.ImageProduct[3], Qt::LeftButton);
    EXPECT_TRUE(ui.openedUrls().isEmpty());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(LinkDialogsTest, DialogsSitLeftOfTheScreenCentreWithAFixedFrame)
{
    xFrmHomePage home(rows, 0, nullptr);
    xFormOrderForm services(rows, 0, nullptr);
    xDialogProd products(rows, 0, nullptr);
    const QSize screen = ScreenSizePixels();
    for (QDialog* dialog : std::initializer_list<QDialog*>{&home, &services, &products}) {
        // Centred, then 27 pixels to the left: for a screen 1920 wide and a dialog 400 wide, x is
        // (1920 - 400) / 2 - 27 = 733; y is centred exactly.
        EXPECT_EQ(dialog->x(), (screen.width() - dialog->width()) / 2 - 27) << dialog->objectName().toStdString();
        EXPECT_EQ(dialog->y(), (screen.height() - dialog->height()) / 2);
        // Equal minimum and maximum sizes mean the frame cannot be resized.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    }
}
