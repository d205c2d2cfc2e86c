#include "burner/CDfrmErase.h"

#include "burner/CDWriterMain.h"
#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/ReportBar.h"
#include "common/widgets/SkinnedWindow.h"
#include "common/widgets/SkinColours.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

CDfrmErase::CDfrmErase(CDWriterMain& burner) : QDialog(&burner), burner_(burner)
{
    setObjectName(QStringLiteral("CDfrmErase"));
    setWindowTitle(QStringLiteral("Erase"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    eraseQuickOpt = new QRadioButton(QStringLiteral("Quick Erase (TOC Only)"), this);
    eraseFullOpt = new QRadioButton(QStringLiteral("Full Erase"), this);
    ProgressBar1 = new ReportBar(this);
    ImageErase = MakePictureButton(QStringLiteral("Erase"), this);
    ImageClose = MakePictureButton(QStringLiteral("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ImageErase);
    buttons->addWidget(ImageClose);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(eraseQuickOpt);
    layout->addWidget(eraseFullOpt);
    layout->addSpacing(6);
    layout->addWidget(ProgressBar1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(280);

    QuickErase = true;
    eraseQuickOpt->setChecked(true);
    connect(eraseQuickOpt, &QRadioButton::clicked, this, [this] {
        QuickErase = true;
        eraseFullOpt->setChecked(false);
    });
    connect(eraseFullOpt, &QRadioButton::clicked, this, [this] {
        QuickErase = false;
        eraseQuickOpt->setChecked(false);
        CentreOnScreen(this);
    });
    connect(ImageErase, &QPushButton::clicked, this, &CDfrmErase::ImageErase_Click);
    connect(ImageClose, &QPushButton::clicked, this, &QDialog::close);
    UseSkinDialog(this);
    adjustSize();
    CentreOnScreen(this);
}

void CDfrmErase::ImageErase_Click()
{
    AudioCDWriter2& writer = *burner_.AudioCDWriter1;
    ImageErase->setEnabled(false);
    ImageClose->setEnabled(false);
    burner_.error = 0;
    burner_.eraseProgress = 0;
    repaint();
    // Connected after the burner, so its handler has set the flags when these run.
    connect(&writer, &AudioCDWriter2::OperationProgress, this, &CDfrmErase::eraseReport, Qt::UniqueConnection);
    connect(&writer, &AudioCDWriter2::ErrorEx, this, &CDfrmErase::eraseReport, Qt::UniqueConnection);
    erasing_ = true;
    writer.StartErase(QuickErase);
    repaint();
    if (burner_.error)
        FinishErase();
}

void CDfrmErase::eraseReport()
{
    if (!erasing_)
        return;
    if (burner_.error) {
        FinishErase();
        return;
    }
    if (burner_.OperationProgress) {
        ProgressBar1->setValue(burner_.eraseProgress);
        burner_.OperationProgress = 0;
    }
    if (burner_.eraseProgress >= 100) {
        erasing_ = false;
        MsgBox(QStringLiteral("Erase Complete!"), MsgButtons::Ok, MsgIcon::None, QString(), this);
        FinishErase();
    }
}

void CDfrmErase::FinishErase()
{
    erasing_ = false;
    ImageErase->setEnabled(true);
    ImageClose->setEnabled(true);
    ProgressBar1->setValue(0);
    burner_.RefreshDiskInfo();
    burner_.error = 0;
    close();
}

void CDfrmErase::reject()
{
    if (!erasing_)
        QDialog::reject();
}

void CDfrmErase::closeEvent(QCloseEvent* event)
{
    if (erasing_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void CDWriterMain::EraseDisc()
{
    if (!DiscWritable) {
        MsgBox(QStringLiteral("Disc is not erasable by this control! Please insert the CD-RW disc."), MsgButtons::Ok,
               MsgIcon::None, QString(), this);
        return;
    }
    CDfrmErase(*this).exec();
}
