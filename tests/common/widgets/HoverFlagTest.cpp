// The hover flag over a row of image buttons, under each of its rules: what
// every button shows and what the flag holds after each pointer step.

#include "common/widgets/SkinnedWindow.h"
#include "common/skin/SkinGeometry.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureClip.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QStringList>

#include <memory>

namespace {

constexpr int Cell = 10;

// A sheet of four cells: the hover looks of buttons 0-2 (R, G, B) and a rest look (Y).
QPixmap Sheet()
{
    QPixmap sheet(4 * Cell, Cell);
    QPainter p(&sheet);
    const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < 4; ++i)
        p.fillRect(i * Cell, 0, Cell, Cell, colours[i]);
    return sheet;
}

// One letter per button: its look's colour, '-' when it shows the background.
QString Looks(const std::vector<std::unique_ptr<ImageControl>>& buttons)
{
    QString looks;
    for (const auto& button : buttons) {
        if (!button->hasPicture()) {
            looks += '-';
            continue;
        }
        const QColor c = button->picture().toImage().pixelColor(0, 0);
        looks += c == Qt::red ? 'R' : c == Qt::green ? 'G' : c == Qt::blue ? 'B' : c == Qt::yellow ? 'Y' : '?';
    }
    return looks;
}

}

TEST(HoverFlagTest, EachRowRuleLightsAndWithdrawsAsItSays)
{
    struct Case {
        const char* name;
        HoverRules rules;
        bool sprites;      // false: an animated row, whose flag cuts nothing
        bool restLookOn1;  // button 1 goes back to Y, not to the background
        int latched;       // -1 none
        // Steps: "e<i>" enters button i, "r" withdraws; after each, the looks
        // and the flag's value.
        const char* steps;
        const char* after;
    };
    const Case cases[] = {
        {"plain", {}, true, false, -1, "e0 e1 e1 r", "R--/1 -G-/2 -G-/2 ---/0"},
        {"rest look", {}, true, true, -1, "e1 e0 e1 r", "-G-/2 RY-/1 -G-/2 -Y-/0"},
        {"latched", {}, true, false, 0, "e0 e1 e0 r", "---/1 -G-/2 ---/1 ---/0"},
        {"kept number", {.cutOnEveryMove = true, .keepsNumber = true}, true, true, -1, "e1 r e1 r r",
         "-G-/2 -Y-/2 -G-/2 -Y-/2 -Y-/2"},
        {"whole row", {.withdrawsWholeRow = true}, true, true, -1, "e0 e2 e0 r", "R--/1 R-B/3 R-B/1 -Y-/0"},
        {"animated", {}, false, false, -1, "e0 e1 r", "---/1 ---/2 ---/0"},
    };
    PictureClip sheet;
    sheet.setPicture(Sheet());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<ImageControl>> buttons;
        QVector<ImageControl*> row;
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(std::make_unique<ImageControl>());
            buttons.back()->resize(Cell, Cell);
            row.append(buttons.back().get());
        }
        QVector<SkinPoint> sprites;
        if (c.sprites)
            sprites = {{0, 0}, {Cell, 0}, {2 * Cell, 0}};
        HoverFlag flag(sheet, row, sprites, c.rules);
        if (c.restLookOn1)
            flag.setRestLook(1, {3 * Cell, 0});
        if (c.latched >= 0)
            flag.latch(c.latched, true);

        QStringList seen;
        for (const QString& step : QString::fromLatin1(c.steps).split(' ')) {
            if (step == "r")
                flag.reset();
            else
                flag.enter(step.mid(1).toInt());
            seen << Looks(buttons) + '/' + QString::number(flag.value());
        }
        EXPECT_EQ(seen.join(' ').toStdString(), c.after);
    }
}

TEST(HoverFlagTest, ALitButtonIsCutAgainOnlyWhenTheRowCutsOnEveryMove)
{
    PictureClip sheet;
    sheet.setPicture(Sheet());
    ImageControl button;
    button.resize(Cell, Cell);
    HoverFlag once(sheet, {&button}, {{0, 0}});
    EXPECT_TRUE(once.enter(0));
    EXPECT_FALSE(once.enter(0));
    HoverFlag everyMove(sheet, {&button}, {{0, 0}}, {.cutOnEveryMove = true});
    EXPECT_TRUE(everyMove.enter(0));
    EXPECT_TRUE(everyMove.enter(0));
    // Another button of the row holds the flag: the window withdraws first.
    EXPECT_FALSE(everyMove.heldByAnother(0));
    EXPECT_TRUE(everyMove.heldByAnother(1));
}
