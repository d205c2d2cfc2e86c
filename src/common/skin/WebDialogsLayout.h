#pragma once
// Where the controls of the web windows lie, in window pixels: the site
// library frmMp3site (skinned, its own title bar drawn in its background) and
// the three link dialogs xFrmHomePage, xFormOrderForm and xDialogProd (framed
// dialogs whose pictures hold no text: every text is set at run time). The
// skin generator draws the pictures over the same figures.

#include "common/skin/SkinGeometry.h"

namespace SitesLayout {
constexpr int Width = 560;
constexpr int Height = 430;
constexpr int Corner = 10;
constexpr SkinRect TitleBand{0, 0, Width, 28};
constexpr SkinRect LabelTitle{12, 4, 470, 20};
constexpr SkinRect ImageHelp{502, 5, 18, 18};
constexpr SkinRect ImageQuit{530, 5, 18, 18};
// The labels above the first three columns, placed at the columns' left edges.
constexpr int ColumnLabelTop = 35;
constexpr int ColumnLabelHeight = 16;
constexpr SkinRect ListFrame{10, 53, 540, 252};
constexpr SkinRect ListViewSite{12, 55, 536, 248};
constexpr SkinRect TextFrame{10, 313, 540, 107};
constexpr SkinRect Text1{12, 315, 536, 103};
// Outside the visible area: reached with Tab only.
constexpr SkinRect Command1{Width + 20, 10, 110, 24};
}

namespace HomePageLayout {
constexpr int Width = 400;
constexpr int Height = 236;
constexpr SkinRect Banner{0, 0, Width, 48};
constexpr SkinRect Heading{20, 12, 360, 24};
constexpr SkinRect MirrorHeading{20, 104, 360, 20};
constexpr SkinRect Globe{20, 58, 28, 28};
// WebAddress 0 under the home heading, 1 to 3 under the mirror heading.
constexpr SkinRect WebAddress[4] = {{58, 62, 322, 20}, {58, 132, 322, 20}, {58, 162, 322, 20}, {58, 192, 322, 20}};
}

namespace OrderFormLayout {
constexpr int Width = 440;
constexpr int Height = 200;
constexpr SkinRect Banner{0, 0, Width, 48};
constexpr SkinRect Title{20, 12, 400, 24};
// Labellink 0 to 4 in two columns.
constexpr SkinRect Labellink[5] = {{40, 70, 170, 20}, {40, 104, 170, 20}, {40, 138, 170, 20},
                                   {240, 70, 180, 20}, {240, 104, 180, 20}};
constexpr SkinRect Bullet[5] = {{24, 74, 10, 10}, {24, 108, 10, 10}, {24, 142, 10, 10},
                                {224, 74, 10, 10}, {224, 108, 10, 10}};
}

namespace ProductsLayout {
constexpr int Width = 520;
constexpr int Height = 380;
// Upper left, upper right, lower right, lower left: the order of the links.
constexpr SkinRect Panel[4] = {{12, 12, 240, 154}, {268, 12, 240, 154}, {268, 194, 240, 154}, {12, 194, 240, 154}};
// Inside a panel.
constexpr SkinRect Icon{10, 10, 40, 40};
constexpr SkinRect Title{60, 14, 172, 28};
constexpr SkinRect Description{10, 58, 220, 86};
// Under a panel, at its right edge.
constexpr int MoreWidth = 64;
constexpr int MoreHeight = 18;
constexpr int MoreGap = 3;
constexpr SkinRect More(const SkinRect& panel)
{
    return {panel.right() - MoreWidth, panel.bottom() + MoreGap, MoreWidth, MoreHeight};
}
constexpr SkinRect Inside(const SkinRect& panel, const SkinRect& part)
{
    return {panel.x + part.x, panel.y + part.y, part.w, part.h};
}
}
