/*
 * Shows a fixed set of product panels, each with a title, a description, an icon and a "More..."
 * link, filled from the Products table in panel order. The constructor places every part inside
 * its panel's layout rectangle. PanelTarget maps a panel to its web address and IconIsLink decides
 * which icons act as links, so a click on either part of a panel opens the same address.
 */
#include "web/xDialogProd.h"

#include "common/records/WebAddresses.h"
#include "common/skin/WebDialogsLayout.h"
#include "platform/controls/ImageControl.h"
#include "web/LinkDialog.h"

#include <QPixmap>

namespace {

struct Product {
    const char* title;
    const char* description;
};

// In the order of the panels.
const Product Products[xDialogProd::PanelCount] = {
    {"Tunemill Online",
     "News, updates and help for every Tunemill tool, with the newest versions ready to download."},
    {"Tunemill Site Finder",
     "A growing guide to legal music on the web: free archives, artists' own pages and shops."},
    {"Tunemill Tagger",
     "Names, numbers and tags a whole folder of music at once, from album information or file names."},
    {"More to Come",
     "New tools join the family from time to time; the Tunemill web site lists each one as it is released."},
};

}

xDialogProd::xDialogProd(const PlaylistRows& /*rows*/, uint8_t /*handOver*/, QWidget* owner) : QDialog(owner)
{
    using namespace ProductsLayout;
    setObjectName(QStringLiteral("xDialogProd"));
    SetupLinkDialog(this, QStringLiteral("Other Products"), QStringLiteral(":/skin/products-background.png"), Width,
                    Height);
    for (int i = 0; i < PanelCount; ++i) {
        const SkinRect& panel = Panel[i];
        LabelProduct[i] = MakeSubheading(QString::fromUtf8(Products[i].title), this);
        LabelProduct[i]->setWordWrap(true);
        PlaceLabel(LabelProduct[i], Inside(panel, Title));
        TextProduct[i] = MakeBodyText(QString::fromUtf8(Products[i].description), this);
        const SkinRect text = Inside(panel, Description);
        // The description is inset 4 pixels left and right and 3 top and bottom: a 200 by 60
        // rectangle becomes 192 by 54.
        PlaceLabel(TextProduct[i], {text.x + 4, text.y + 3, text.w - 8, text.h - 6});

        ImageProduct[i] = new ImageControl(this);
        ImageProduct[i]->setObjectName(QStringLiteral("ImageProduct%1").arg(i));
        ImageProduct[i]->setPicture(QPixmap(QStringLiteral(":/skin/product-icon-%1.png").arg(i)));
        PlaceLabel(ImageProduct[i], Inside(panel, Icon));
        if (IconIsLink(i))
            ImageProduct[i]->setCursor(Qt::PointingHandCursor);
        connect(ImageProduct[i], &ImageControl::clicked, this, [this, i] { ImageProduct_Click(i); });

        LabelMore[i] = MakeLink(QStringLiteral("More..."), this);
        LabelMore[i]->setObjectName(QStringLiteral("LabelMore%1").arg(i));
        LabelMore[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceLabel(LabelMore[i], More(panel));
        connect(LabelMore[i], &LinkLabel::clicked, this, [this, i] { LabelMore_Click(i); });
    }
}

// Panels 0 and 3 both lead to the maker's address; any other number outside 0 to 3 gives an empty
// string.
QString xDialogProd::PanelTarget(int panel)
{
    switch (panel) {
    case 0: return MakerWebAddress();
    case 1: return OtherProductAddress3();
    case 2: return OtherProductAddress1();
    case 3: return MakerWebAddress();
    }
    return {};
}

// Only panels 0 to 2 qualify: the last panel's icon gets no hand cursor and ignores clicks, while
// its "More..." link still opens the maker's address.
bool xDialogProd::IconIsLink(int panel)
{
    return panel >= 0 && panel < 3;
}

void xDialogProd::LabelMore_Click(int panel)
{
    OpenWebLink(PanelTarget(panel), this);
}

void xDialogProd::ImageProduct_Click(int panel)
{
    if (IconIsLink(panel))
        OpenWebLink(PanelTarget(panel), this);
}
