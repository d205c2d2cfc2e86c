/*
 * Builds a skinned dialog with a heading and one link label for each of the five entries in the
 * Labellink array. A click on a label goes through Labellink_Click, which turns the label's index
 * into an address with LabellinkTarget and passes it to OpenWebLink, leaving the dialog open.
 * LabellinkCaption and LabellinkTarget must agree on the meaning of each index from 0 to 4.
 */
#include "web/xFormOrderForm.h"

#include "common/records/WebAddresses.h"
#include "common/skin/WebDialogsLayout.h"
#include "web/LinkDialog.h"

namespace {
const QString Caption = QStringLiteral("Internet Services and Supports");
}

xFormOrderForm::xFormOrderForm(const PlaylistRows& /*rows*/, uint8_t /*handOver*/, QWidget* owner)
    : QDialog(owner)
{
    using namespace OrderFormLayout;
    setObjectName(QStringLiteral("xFormOrderForm"));
    SetupLinkDialog(this, Caption, QStringLiteral(":/skin/orderform-background.png"), Width, Height);
    PlaceLabel(MakeHeading(Caption, this), OrderFormLayout::Title);
    for (int i = 0; i < int(Labellink.size()); ++i) {
        Labellink[i] = MakeLink(LabellinkCaption(i), this);
        Labellink[i]->setObjectName(QStringLiteral("Labellink%1").arg(i));
        // Qualified because the member array Labellink would otherwise hide the layout's array of
        // the same name.
        PlaceLabel(Labellink[i], OrderFormLayout::Labellink[i]);
        // i is captured by value, so each label reports its own index.
        connect(Labellink[i], &LinkLabel::clicked, this, [this, i] { Labellink_Click(i); });
    }
}

QString xFormOrderForm::LabellinkCaption(int index)
{
    switch (index) {
    case 0: return QStringLiteral("Home Page");
    case 1: return QStringLiteral("Home Page Mirror");
    case 2: return QStringLiteral("Update Page");
    case 3: return QStringLiteral("Bug Report and Feedback");
    case 4: return QStringLiteral("FAQ Page");
    }
    // Any index outside 0 to 4 gets an empty caption.
    return {};
}

QString xFormOrderForm::LabellinkTarget(int index)
{
    switch (index) {
    case 0: return ProductWebAddress();
    case 1: return ProductMirrorAddress();
    // The update and FAQ pages live on the maker's site, while feedback lives on the product's
    // site.
    case 2: return MakerWebAddress() + QStringLiteral("/update.htm");
    case 3: return ProductWebAddress() + QStringLiteral("/feedback.htm");
    case 4: return MakerWebAddress() + QStringLiteral("/faq.htm");
    }
    // Any index outside 0 to 4 gets an empty address.
    return {};
}

void xFormOrderForm::Labellink_Click(int index)
{
    OpenWebLink(LabellinkTarget(index), this);
}
