/*
 * A modal dialog that edits the main window's AudioCDGrabber2 directly. The constructor builds the
 * controls, then showSettingsInForce checks the mode and action buttons the grabber reports and
 * sets the attempts. Each click calls a grabber setter and reads Status. The buttons are then
 * redrawn from the outcome, falling back to the prior choice when the status is negative. The
 * single button only accepts.
 */
#include "ripper/RipfrmGrabOptions.h"

#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinColours.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/controls/UpDown.h"
#include "ripper/RipfrmMain.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The attempts the up-down can show.
constexpr int kMaxRetries = 100;

// Checks button, or none of the group for nullptr.
void checkOnly(QButtonGroup* group, QAbstractButton* button)
{
    if (button) {
        button->setChecked(true);
        return;
    }
    // A checked radio button in an exclusive QButtonGroup cannot be unchecked. Clearing the group
    // therefore needs exclusivity turned off for the loop and back on after it.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}
}

RipfrmGrabOptions::RipfrmGrabOptions(RipfrmMain* ripper)
    : QDialog(ripper, FixedDialogFlags()), ripper_(ripper)
{
    setObjectName(QStringLiteral("RipfrmGrabOptions"));
    setWindowTitle(QStringLiteral("Grab scratched CD discs options"));
    setModal(true);
    UseSkinDialog(this);
    buildControls();
    showSettingsInForce();
    PlaceDialog(this);
}

void RipfrmGrabOptions::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* readFrame = new QGroupBox(QStringLiteral("Read sector options"), this);
    auto* readLayout = new QGridLayout(readFrame);
    modes_ = new QButtonGroup(this);
    optBurst = new QRadioButton(QStringLiteral("Burst Mode (Fast preset, no error correction)"), readFrame);
    optSynch = new QRadioButton(QStringLiteral("Synch Mode (Correct synchronization errors)"), readFrame);
    optSecure = new QRadioButton(QStringLiteral("Secure Mode (Double precision error correction)"), readFrame);
    optParanoid = new QRadioButton(QStringLiteral("Paranoid Mode (Small blocks read, drive cache disabled)"), readFrame);
    // Button ids are the read-mode numbers, 1 Burst to 4 Paranoid, so modes_->button(mode) maps a
    // grabber mode straight to its button. The grid row is mode - 1.
    int mode = 1;
    for (QRadioButton* option : {optBurst, optSynch, optSecure, optParanoid}) {
        modes_->addButton(option, mode);
        readLayout->addWidget(option, mode - 1, 0, 1, 3);
        ++mode;
    }
    readLayout->addWidget(new QLabel(QStringLiteral("Read attempts on read or synch error:"), readFrame), 4, 0);
    txtGrabRetriesOnError = new QLineEdit(readFrame);
    txtGrabRetriesOnError->setEnabled(false);
    txtGrabRetriesOnError->setAlignment(Qt::AlignRight);
    txtGrabRetriesOnError->setFixedWidth(48);
    // The box only shows the attempts in force; its arrows set them. Locked,
    // it reads as a read-only box (the locked well) with the open boxes' ink
    // rather than a dimmed one, so that box and arrows look like the one
    // control they are.
    QPalette locked = txtGrabRetriesOnError->palette();
    locked.setColor(QPalette::Disabled, QPalette::Text, locked.color(QPalette::Active, QPalette::Text));
    txtGrabRetriesOnError->setPalette(locked);
    udRetries = new UpDown(readFrame);
    udRetries->setObjectName(QStringLiteral("udRetries"));
    udRetries->SetRange(0, kMaxRetries);
    // Set to the box's height so the arrows and the box form one row.
    udRetries->setFixedHeight(txtGrabRetriesOnError->sizeHint().height());
    auto* attempts = new QHBoxLayout;
    // Zero spacing butts the arrows against the box.
    attempts->setSpacing(0);
    attempts->addWidget(txtGrabRetriesOnError);
    attempts->addWidget(udRetries);
    readLayout->addLayout(attempts, 4, 1, 1, 2, Qt::AlignLeft);
    layout->addWidget(readFrame);

    auto* actionFrame = new QGroupBox(QStringLiteral("Action on unrecoverable read errors"), this);
    auto* actionLayout = new QHBoxLayout(actionFrame);
    actions_ = new QButtonGroup(this);
    optStop = new QRadioButton(QStringLiteral("STOP"), actionFrame);
    optSilence = new QRadioButton(QStringLiteral("SILENCE"), actionFrame);
    optCut = new QRadioButton(QStringLiteral("CUT"), actionFrame);
    // Action ids start at 0 (STOP 0, SILENCE 1, CUT 2) and are looked up by
    // button(grabber.ErrorAction()).
    int action = 0;
    for (QRadioButton* option : {optStop, optSilence, optCut}) {
        actions_->addButton(option, action++);
        actionLayout->addWidget(option);
    }
    layout->addWidget(actionFrame);

    ImageCMD[0] = MakeImageCMD(QStringLiteral("Ok"), this, 0);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ImageCMD[0]);
    layout->addLayout(row);

    // idClicked comes only from user clicks. The setChecked calls in checkOnly therefore do not
    // re-enter these handlers.
    connect(modes_, &QButtonGroup::idClicked, this, &RipfrmGrabOptions::optMode_Click);
    connect(actions_, &QButtonGroup::idClicked, this, &RipfrmGrabOptions::optAction_Click);
    connect(udRetries, &UpDown::Change, this, &RipfrmGrabOptions::udRetries_Change);
    connect(ImageCMD[0], &QPushButton::clicked, this, [this] { ImageCMD_Click(0); });
}

void RipfrmGrabOptions::showSettingsInForce()
{
    const ::AudioCDGrabber2& grabber = *ripper_->AudioCDGrabber2;
    // A mode with no button, such as 0, gives a null button, which checkOnly turns into checking
    // none.
    checkOnly(modes_, modes_->button(grabber.ReadMode()));
    checkOnly(actions_, actions_->button(grabber.ErrorAction()));
    // The up-down is clamped to 0..kMaxRetries, but the box shows the grabber's raw count. The two
    // differ when the grabber holds more than kMaxRetries.
    udRetries->SetValue(std::clamp(grabber.ReadAttempts(), 0, kMaxRetries));
    showAttempts();
}

void RipfrmGrabOptions::showAttempts()
{
    txtGrabRetriesOnError->setText(QString::number(ripper_->AudioCDGrabber2->ReadAttempts()));
}

void RipfrmGrabOptions::optMode_Click(int mode)
{
    ::AudioCDGrabber2& grabber = *ripper_->AudioCDGrabber2;
    // before is read ahead of the call so that a refused mode can be rechecked, because Qt has
    // already checked the clicked button.
    const int before = grabber.ReadMode();
    grabber.SetReadMode(mode);
    if (grabber.Status() < 0) {
        checkOnly(modes_, modes_->button(before));
        return;
    }
    checkOnly(modes_, modes_->button(mode));
    // A mode change can alter the attempts, so the box is read again from the grabber. The up-down
    // keeps its own value.
    showAttempts();
}

void RipfrmGrabOptions::udRetries_Change()
{
    ::AudioCDGrabber2& grabber = *ripper_->AudioCDGrabber2;
    grabber.SetReadAttempts(udRetries->Value());
    // On failure the box keeps the previous count while the up-down shows the new value.
    if (grabber.Status() >= 0)
        showAttempts();
}

void RipfrmGrabOptions::optAction_Click(int action)
{
    ::AudioCDGrabber2& grabber = *ripper_->AudioCDGrabber2;
    const int before = grabber.ErrorAction();
    grabber.SetErrorAction(action);
    // Example: STOP is in force and CUT is clicked but refused. Status is below 0, so STOP is
    // checked again.
    checkOnly(actions_, actions_->button(grabber.Status() < 0 ? before : action));
}

void RipfrmGrabOptions::ImageCMD_Click(int /*Index*/)
{
    // Index is ignored, and the single button only closes.
    accept();
}
