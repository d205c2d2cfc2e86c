// The window checks of the tests themselves find what they are for: an
// overlap of siblings, a text too faint for its ground, a control without
// the hand cursor; and they pass what is sound.

#include "support/WindowAudit.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace {

// Makes a label with its own ink and ground. Auto-fill paints the ground, so the audit measures
// the text against that colour rather than the window's.
QLabel* Text(QWidget* parent, const QString& text, const QColor& ink, const QColor& ground, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ink);
    palette.setColor(QPalette::Window, ground);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setGeometry(place);
    return label;
}

}

TEST(WindowAuditTest, ContrastOfKnownColours)
{
    // The ratio runs from 1 for equal colours to 21 for black on white; 0x767676 on white lands
    // just above 4.5.
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio(Qt::gray, Qt::gray), 1.0, 0.001);
}

TEST(WindowAuditTest, FindsFaintTextsAndOverlapsAndPassesSoundOnes)
{
    struct Case {
        const char* name;
        QColor ink, ground;
        bool legible;
    };
    // Light on dark passes, and each of the two low-contrast pairs must be reported.
    const Case cases[] = {
        {"light on dark", QColor(0xb4, 0xbb, 0xc6), QColor(0x12, 0x15, 0x19), true},
        {"grey on grey", QColor(0x80, 0x80, 0x80), QColor(0xa0, 0xa0, 0xa0), false},
        {"dim on a dark face", QColor(0x5a, 0x60, 0x6a), QColor(0x2a, 0x2e, 0x35), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(240, 120);
        Text(&window, QStringLiteral("Output Folder"), c.ink, c.ground, QRect(10, 10, 160, 24));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(IllegibleTexts(window).isEmpty(), c.legible) << IllegibleTexts(window).join('\n').toStdString();
    }

    QWidget window;
    window.resize(240, 160);
    auto* frame = new QFrame(&window);
    frame->setGeometry(5, 5, 200, 100);
    auto* inside = new QLineEdit(&window);
    inside->setGeometry(10, 10, 100, 20);  // within the frame: fine
    auto* across = new QLineEdit(&window);
    across->setGeometry(150, 90, 80, 30);  // half over the frame's edge
    auto* hidden = new QLineEdit(&window);
    // The hidden edit crosses both others but is left out because it is not shown.
    hidden->setGeometry(20, 20, 200, 20);
    hidden->hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList overlaps = OverlappingSiblings(window);
    // Only the edit across the frame's edge is reported, and it is named by its geometry.
    ASSERT_EQ(overlaps.size(), 1) << overlaps.join('\n').toStdString();
    EXPECT_TRUE(overlaps[0].contains("(150,90 80x30)")) << overlaps[0].toStdString();

    // Only the frame gets the hand cursor, so "inside" alone is listed as lacking it.
    frame->setCursor(Qt::PointingHandCursor);
    EXPECT_EQ(WithoutHandCursor({{QStringLiteral("frame"), frame}, {QStringLiteral("inside"), inside}}),
              QStringList({"inside"}));
}
