#include "burner/CDfrmChooseRec.h"

#include "burner/CDWriterMain.h"
#include "burner/DriveDialogTexts.h"
#include "common/widgets/ElidedControls.h"
#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinnedWindow.h"
#include "common/widgets/SkinColours.h"
#include "platform/cd/AudioCDWriter2.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}

CDfrmChooseRec::CDfrmChooseRec(CDWriterMain& burner) : QDialog(&burner), burner_(burner)
{
    setObjectName(QStringLiteral("CDfrmChooseRec"));
    setWindowTitle(QStringLiteral("Choose Recorder"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    driveLetterLbl = new ElidedLabel(this);
    driveLetterLbl->setTextFormat(Qt::PlainText);
    driveLetterLbl->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("/dev/sr00")) + 8);
    // A recorder named by a long path keeps the dialog narrower than the
    // burner and ends in "…"; the whole name is the tip.
    driveLetterLbl->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("/dev/sr00")) * 3);
    // A recorder name too long for the list ends in "…".
    driveCombo = new ElidedComboBox(this);
    driveCombo->setToolTip(QStringLiteral("Drive Name"));
    driveCombo->setMinimumContentsLength(34);
    driveCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* frame = new QGroupBox(QStringLiteral("Properties"), this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(PlainLabel(QStringLiteral("Buffer size:"), frame), 0, 0);
    driveBufferSizeLbl = PlainLabel(QStringLiteral("0"), frame);
    grid->addWidget(driveBufferSizeLbl, 0, 1);
    grid->addWidget(PlainLabel(QStringLiteral("Burn-Proof:"), frame), 1, 0);
    driveBurnProofLbl = PlainLabel(QString(), frame);
    grid->addWidget(driveBurnProofLbl, 1, 1);
    grid->setColumnStretch(1, 1);
    ImageOk = MakePictureButton(QStringLiteral("OK"), this);
    connect(ImageOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(driveLetterLbl);
    top->addWidget(driveCombo, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame);
    layout->addWidget(ImageOk, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    AudioCDWriter2& writer = *burner_.AudioCDWriter1;
    for (int16_t n = 1; n <= writer.DriveCount(); ++n) {
        writer.SetCurrentDrive(n);
        driveCombo->addItem(RecorderRowText(writer.DriveVendor(), writer.DriveProduct(), writer.DriveRevision()));
    }
    if (driveCombo->count() > 0)
        SelectRecorder(1);
    connect(driveCombo, &QComboBox::activated, this, [this](int row) { SelectRecorder(row + 1); });
    UseSkinDialog(this);
    CentreOver(this, &burner);
}

void CDfrmChooseRec::SelectRecorder(int n)
{
    {
        const QSignalBlocker quiet(driveCombo);
        driveCombo->setCurrentIndex(n - 1);
    }
    burner_.AudioCDWriter1->SetCurrentDrive(int16_t(n));
    ShowRecorderInfo();
    burner_.RefreshDiskInfo();
}

void CDfrmChooseRec::ShowRecorderInfo()
{
    AudioCDWriter2& writer = *burner_.AudioCDWriter1;
    driveLetterLbl->setText(writer.DriveLetter());
    driveLetterLbl->setToolTip(writer.DriveLetter());
    driveBurnProofLbl->setText(BurnProofText(writer.BurnProof()));
    driveBufferSizeLbl->setText(RecorderBufferText(writer.BufferSize()));
}
