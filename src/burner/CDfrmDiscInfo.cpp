#include "burner/CDfrmDiscInfo.h"

#include "burner/CDWriterMain.h"
#include "burner/DiscStatusTexts.h"
#include "burner/DriveDialogTexts.h"
#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinnedWindow.h"
#include "common/widgets/SkinColours.h"
#include "platform/cd/AudioCDWriter2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CDfrmDiscInfo::CDfrmDiscInfo(CDWriterMain& burner) : QDialog(&burner), burner_(burner)
{
    setObjectName(QStringLiteral("CDfrmDiscInfo"));
    setWindowTitle(QStringLiteral("Disc Info"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* frame = new QGroupBox(QStringLiteral("Disc Total"), this);
    auto* grid = new QGridLayout(frame);
    const QString captions[4] = {QStringLiteral("Type:"), QStringLiteral("Status:"), QStringLiteral("Used Space:"),
                                 QStringLiteral("Total capacity:")};
    QLabel** values[4] = {&cdTypeLbl, &cdStatusLbl, &cdUsedSpaceLbl, &cdTotalSpaceLbl};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(captions[i], frame), i, 0);
        *values[i] = new QLabel(QStringLiteral("0"), frame);
        (*values[i])->setTextFormat(Qt::PlainText);
        (*values[i])->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Unrecognized disc")) + 12);
        grid->addWidget(*values[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    const QString names[4] = {QStringLiteral("Refresh"), QStringLiteral("Erase"), QStringLiteral("Eject"),
                              QStringLiteral("Close")};
    for (int i = 0; i < 4; ++i) {
        ImageCMD[i] = MakePictureButton(names[i], this);
        buttons->addWidget(ImageCMD[i]);
        connect(ImageCMD[i], &QPushButton::clicked, this, [this, i] { ImageCMD_Click(i); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    UseSkinDialog(this);
    ShowDiscInfo();
}

void CDfrmDiscInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Activation();
}

void CDfrmDiscInfo::Activation()
{
    CentreOnScreen(this);
    ShowDiscInfo();
}

void CDfrmDiscInfo::ImageCMD_Click(int index)
{
    switch (index) {
    case 0:
        ShowDiscInfo();
        break;
    case 1:
        burner_.EraseDisc();
        Activation();  // a dialog of ours has closed
        break;
    case 2:
        burner_.AudioCDWriter1->OpenTray();
        ShowDiscInfo();
        break;
    default:
        close();
        break;
    }
}

void CDfrmDiscInfo::ShowDiscInfo()
{
    AudioCDWriter2& writer = *burner_.AudioCDWriter1;
    // The sizes of the disc as last read, before it is read again.
    cdUsedSpaceLbl->setText(MegabyteText(writer.UsedSpace()));
    cdTotalSpaceLbl->setText(DiscInfoTotalText(writer.DiscCapacity()));
    writer.ReadDiscInfo();
    ImageCMD[1]->setEnabled(false);
    ImageCMD[2]->setEnabled(true);
    if (writer.MediaState() == 0 || writer.MediaState() == 2) {
        cdTypeLbl->setText(writer.MediaState() == 0 ? QStringLiteral("No disc") : QStringLiteral("Unrecognized disc"));
        if (writer.MediaState() == 0)
            ImageCMD[2]->setEnabled(false);
        cdUsedSpaceLbl->setText(QStringLiteral("0"));
        cdStatusLbl->clear();
        return;
    }
    if (const QString type = DiscTypeText(writer.DiscType()).value_or(QString()); !type.isEmpty())
        cdTypeLbl->setText(type);
    if (writer.DiscType() == 2)
        ImageCMD[1]->setEnabled(true);
    if (const QString status = DiscStatusText(writer.DiscStatus()); !status.isEmpty())
        cdStatusLbl->setText(status);
    repaint();
}
