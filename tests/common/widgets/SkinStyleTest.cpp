// The dark look reaches what a window makes after taking it (a menu, a
// drop-down list), its marks show ticked or not, and an exclusive menu's
// entries are round marks; the window checks find each fault on the
// platform's own drawing.

#include "common/widgets/SkinColours.h"
#include "common/widgets/SkinStyle.h"
#include "support/WindowAudit.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// A dark window, its look given before its controls are made.
std::unique_ptr<QWidget> DarkWindow()
{
    auto window = std::make_unique<QWidget>();
    window->resize(260, 160);
    UseSkinDialog(window.get());
    return window;
}

}

TEST(SkinStyleTest, MarksShowTickedOrNotWhereThePlatformsDrawingFades)
{
    auto window = DarkWindow();
    auto* layout = new QVBoxLayout(window.get());
    auto* box = new QCheckBox(QStringLiteral("Perform the Test Write"), window.get());
    auto* ticked = new QCheckBox(QStringLiteral("Eject after write"), window.get());
    ticked->setChecked(true);
    auto* option = new QRadioButton(QStringLiteral("Manual:"), window.get());
    auto* chosen = new QRadioButton(QStringLiteral("Automatic"), window.get());
    chosen->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(ticked), static_cast<QWidget*>(option),
                       static_cast<QWidget*>(chosen)})
        layout->addWidget(w);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(FaintMarks(*window), QStringList());

    // The platform's own marks on the same ground: the unticked ones fade.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(option)})
        w->setStyle(plain.get());
    const QStringList faint = FaintMarks(*window);
    EXPECT_EQ(faint.size(), 2) << faint.join('\n').toStdString();
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(option)})
        w->setStyle(nullptr);
}

TEST(SkinStyleTest, MenusAndListsMadeAfterTheLookTakeIt)
{
    auto window = DarkWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Made after the look, as a window's menus often are.
    auto* menu = new QMenu(QStringLiteral("Options"), window.get());
    menu->addAction(QStringLiteral("Track Options ..."));
    QAction* lock = menu->addAction(QStringLiteral("Tray Lock"));
    lock->setCheckable(true);
    auto* sizes = new QMenu(QStringLiteral("Resolution"), menu);
    auto* group = new QActionGroup(sizes);
    for (const char* size : {"256", "1024", "4096"}) {
        QAction* entry = sizes->addAction(QString::fromLatin1(size));
        entry->setCheckable(true);
        group->addAction(entry);
    }
    group->actions().at(1)->setChecked(true);
    menu->addMenu(sizes);
    EXPECT_EQ(MenuFaults(*menu, *window), QStringList());

    auto* list = new QComboBox(window.get());
    list->addItems({QStringLiteral("Disc At Once"), QStringLiteral("Track At Once")});
    list->show();
    list->showPopup();
    QWidget* popup = list->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    EXPECT_LE(ContrastRatio(popup->palette().color(QPalette::Window), window->palette().color(QPalette::Window)),
              1.5);
    list->hidePopup();

    // A menu of a window without the look is light beside the dark one, and
    // the platform draws the exclusive entries as ticks (the unticked bare).
    QWidget plainOwner;
    auto* light = new QMenu(&plainOwner);
    light->addAction(QStringLiteral("Refresh CD"));
    auto* exclusive = new QActionGroup(light);
    for (const char* type : {"Level Bars", "Analog"}) {
        QAction* entry = light->addAction(QString::fromLatin1(type));
        entry->setCheckable(true);
        exclusive->addAction(entry);
    }
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    light->setStyle(plain.get());
    const QStringList faults = MenuFaults(*light, *window);
    EXPECT_TRUE(faults.filter(QStringLiteral("ground")).size() == 1) << faults.join('\n').toStdString();
    EXPECT_TRUE(faults.filter(QStringLiteral("\"Analog\": mark")).size() == 1) << faults.join('\n').toStdString();
}
