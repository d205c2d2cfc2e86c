/*
 * The options dialog for the ripper's WMA profile. The constructor builds a locked format line and
 * a profile box with up-down arrows, starts at profile 10 and puts it on the ripper's AudioFile at
 * once through setProfile. Each up-down change goes through udWMAProfile_Change to setProfile,
 * which sets the file's format and shows the result. CurProfile follows the shown profile and
 * OldProfile is the one Cancel returns to. The buttons reach ImageCMD_Click by index: Ok runs
 * Apply first, and reject sends Esc to Cancel.
 */
#include "ripper/RipfrmWMA.h"

#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinColours.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/UpDown.h"
#include "ripper/RipfrmMain.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kFirstProfile = 10;
constexpr int kLastProfile = 47;
}

RipfrmWMA::RipfrmWMA(RipfrmMain* ripper) : QDialog(ripper, FixedDialogFlags()), ripper_(ripper)
{
    setObjectName(QStringLiteral("RipfrmWMA"));
    setWindowTitle(QStringLiteral("Windows Media Audio Options"));
    setModal(true);
    UseSkinDialog(this);

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Preset"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    txtWMAFormatString = new QLineEdit(frame);
    // Disabled rather than read-only, so the text cannot be selected or edited; the palette below
    // keeps it from looking greyed.
    txtWMAFormatString->setEnabled(false);
    {
        // Locked, but the dialog's only information: its text reads as
        // plainly as an open box's.
        QPalette palette = txtWMAFormatString->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
        txtWMAFormatString->setPalette(palette);
    }
    txtWMAFormatString->setMinimumWidth(420);
    frameLayout->addWidget(txtWMAFormatString);
    auto* profileRow = new QHBoxLayout;
    txtWMAProfile = new QLineEdit(frame);
    txtWMAProfile->setReadOnly(true);
    txtWMAProfile->setAlignment(Qt::AlignRight);
    txtWMAProfile->setFixedWidth(48);
    udWMAProfile = new UpDown(frame);
    udWMAProfile->setObjectName(QStringLiteral("udWMAProfile"));
    // The range starts at 0; kFirstProfile only chooses where the arrows start.
    udWMAProfile->SetRange(0, kLastProfile);
    udWMAProfile->SetValue(kFirstProfile);
    // The arrows stand against the box, as high as it: one control.
    udWMAProfile->setFixedHeight(txtWMAProfile->sizeHint().height());
    profileRow->setSpacing(0);
    profileRow->addWidget(txtWMAProfile);
    profileRow->addWidget(udWMAProfile);
    profileRow->addStretch();
    frameLayout->addLayout(profileRow);
    layout->addWidget(frame);

    // The returned array is indexed like ImageCMD_Click's cases, so button i calls
    // ImageCMD_Click(i).
    ImageCMD = AddOptionDialogButtons(this, layout, [this](int i) { ImageCMD_Click(i); });
    for (QPushButton* button : ImageCMD)
        button->unsetCursor();  // these keep the ordinary pointer
    connect(udWMAProfile, &UpDown::Change, this, &RipfrmWMA::udWMAProfile_Change);

    txtWMAProfile->setText(QString::number(udWMAProfile->Value()));
    // Both start equal, so a Cancel straight after opening puts profile 10 back on the file.
    OldProfile = CurProfile = udWMAProfile->Value();
    setProfile(CurProfile);
    PlaceDialog(this);
}

void RipfrmWMA::setProfile(int32_t profile)
{
    AudioFile2* file = ripper_->AudioFile;
    file->SetFormatWMA(profile);
    // A negative Status means SetFormatWMA failed; the box then shows the file's error text
    // instead of a format.
    txtWMAFormatString->setText(file->Status() < 0 ? file->ErrorText() : file->FormatString());
    // Puts the start of a long format string in view rather than its end.
    txtWMAFormatString->setCursorPosition(0);
}

void RipfrmWMA::udWMAProfile_Change()
{
    CurProfile = udWMAProfile->Value();
    txtWMAProfile->setText(QString::number(CurProfile));
    setProfile(CurProfile);
}

void RipfrmWMA::ImageCMD_Click(int Index)
{
    switch (Index) {
    case 0:
        // Ok applies first, so OldProfile equals the confirmed profile before the dialog closes.
        ImageCMD_Click(2);
        accept();
        break;
    case 1:
        // Cancel restores the arrows, the box and the file itself, since every change was already
        // put on the file.
        udWMAProfile->SetValue(OldProfile);
        txtWMAProfile->setText(QString::number(OldProfile));
        CurProfile = OldProfile;
        setProfile(OldProfile);
        // The base reject is called directly; this class's reject override would come back to case
        // 1 without end.
        QDialog::reject();
        break;
    case 2:
        // The file already holds CurProfile from the last change; Apply sets it again and makes it
        // the point Cancel returns to.
        ripper_->AudioFile->SetFormatWMA(CurProfile);
        OldProfile = CurProfile;
        break;
    default:
        break;
    }
}

void RipfrmWMA::reject()
{
    // Esc and any other reject take the same path as the Cancel button.
    ImageCMD_Click(1);
}
