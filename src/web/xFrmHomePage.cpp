/*
 * Builds a skinned dialog with a heading, a "Mirror web sites" subheading and four link labels.
 * Each label shows the very address it opens, taken from WebAddressTarget. A click opens that
 * address through OpenWebLink and then closes the dialog.
 */
#include "web/xFrmHomePage.h"

#include "common/records/WebAddresses.h"
#include "common/skin/WebDialogsLayout.h"
#include "web/LinkDialog.h"

xFrmHomePage::xFrmHomePage(const PlaylistRows& /*rows*/, uint8_t /*handOver*/, QWidget* owner) : QDialog(owner)
{
    using namespace HomePageLayout;
    setObjectName(QStringLiteral("xFrmHomePage"));
    SetupLinkDialog(this, QStringLiteral("Our HomePage"), QStringLiteral(":/skin/homepage-background.png"), Width,
                    Height);
    PlaceLabel(MakeHeading(QStringLiteral("Tunemill on the web"), this), Heading);
    PlaceLabel(MakeSubheading(QStringLiteral("Mirror web sites"), this), MirrorHeading);
    // The bound of 4 matches both the size of WebAddress and the four cases of WebAddressTarget.
    for (int i = 0; i < 4; ++i) {
        // The label's text is its own target, so what is shown and what is opened cannot differ.
        WebAddress[i] = MakeLink(WebAddressTarget(i), this);
        WebAddress[i]->setObjectName(QStringLiteral("WebAddress%1").arg(i));
        // Qualified because the member WebAddress hides the layout's array of the same name.
        PlaceLabel(WebAddress[i], HomePageLayout::WebAddress[i]);
        connect(WebAddress[i], &LinkLabel::clicked, this, [this, i] { WebAddress_Click(i); });
    }
}

QString xFrmHomePage::WebAddressTarget(int index)
{
    switch (index) {
    case 0: return ProductWebAddress();
    case 1: return MakerWebAddress();
    case 2: return OtherProductAddress1();
    case 3: return OtherProductAddress2();
    }
    // Any index outside 0 to 3 gets an empty address.
    return {};
}

void xFrmHomePage::WebAddress_Click(int index)
{
    OpenWebLink(WebAddressTarget(index), this);
    close();
}
