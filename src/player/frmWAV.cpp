/*
 * Builds the WAV format dialog on the frame RecordFormatDialog provides: two option groups are set
 * up with SampleRate and Channels, and six picture buttons each route through ImageCMD_Click to
 * one format setter of the shared AudioFile2. Each click applies its format at once and redisplays
 * it through showFormat. GSM and ADPCM go through showFormatOrRefusal instead, which reads
 * FormatString back to learn whether the writer took them. "Like Sample" borrows the shared common
 * dialog to pick a template WAV file.
 */
#include "player/frmWAV.h"

#include "common/widgets/FileDialog.h"
#include "common/widgets/FramedDialogKit.h"
#include "platform/audio/AudioFile2.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Bit depth given to the PCM button's setter; the dialog offers no choice of it.
constexpr int PcmBits = 16;
// Button texts by index; the order must match the cases of ImageCMD_Click, since the loop hands
// each button its own index.
const char* const PictureTexts[6] = {"Like Sample", "GSM", "PCM", "From Menu", "ADPCM", "DSP"};

}

QString ChooseTemplateWav(QWidget* owner)
{
    // The dialog object is shared, so each field used is set here; values left by an earlier
    // caller would otherwise carry over.
    CommonDialog& dialog = SharedCommonDialog();
    dialog.FileName.clear();
    dialog.InitDir = QDir::homePath();
    dialog.DialogTitle.clear();
    dialog.CancelError = false;
    dialog.Filter = QStringLiteral("Wav files (*.wav)|*.wav|");
    dialog.FilterIndex = 1;
    dialog.Flags = FileDialogFlags::HideReadOnly | FileDialogFlags::FileMustExist | FileDialogFlags::NoChangeDir;
    dialog.Owner = owner;
    // A cancel returns an empty string, which ImageCMD_Click takes as leaving the format
    // unchanged.
    if (!dialog.ShowOpen())
        return QString();
    return dialog.FileName;
}

frmWAV::frmWAV(AudioFile2& file, QLineEdit& text4, QWidget* owner)
    : RecordFormatDialog(file, text4, QStringLiteral("Set WAV Format"), owner)
{
    addOptions(QStringLiteral("Frequency (Hz)"),
               FrequencyOptions({"F1", "F5", "F2", "F6", "F3", "F4", "F7", "F8"}), SampleRate, 4);
    addOptions(QStringLiteral("nChannels"), ChannelOptions(), Channels, 2);
    auto* frame = new QGroupBox(QStringLiteral("Set WAV Format"), this);
    auto* grid = new QGridLayout(frame);
    // Two rows of three: index 4, for example, goes to row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        QPushButton* button = MakePictureButton(QString::fromLatin1(PictureTexts[i]), frame);
        button->setObjectName(QStringLiteral("ImageCMD%1").arg(i));
        // The index is captured so that one handler serves all six buttons.
        connect(button, &QPushButton::clicked, this, [this, i] { ImageCMD_Click(i); });
        grid->addWidget(button, i / 3, i % 3);
        ImageCMD.push_back(button);
    }
    layout_->addWidget(frame);
}

void frmWAV::ImageCMD_Click(int Index)
{
    switch (Index) {
    case 0: {
        const QString name = ChooseTemplateWav(this);
        // Nothing was chosen: the current format stays.
        if (name.isEmpty())
            return;
        file_.SetFormatFromFile(name);
        showFormat();
        break;
    }
    // GSM and ADPCM may be refused for the current rate or channels; the check follows the setter.
    case 1:
        file_.SetFormatGSM(SampleRate);
        showFormatOrRefusal();
        break;
    case 2:
        file_.SetFormatPCMFreq(SampleRate, Channels, PcmBits);
        showFormat();
        break;
    case 3: {
        bool chosen = false;
        // chosen is not read after the call; the format is shown either way.
        file_.SetFormatFromMenu(chosen);
        showFormat();
        break;
    }
    case 4:
        file_.SetFormatADPCM(SampleRate, Channels);
        showFormatOrRefusal();
        break;
    case 5:
        file_.SetFormatDSP();
        showFormat();
        break;
    default:
        break;
    }
}

void frmWAV::showFormatOrRefusal()
{
    // An empty format text is taken as the writer's refusal of the setter just called.
    if (file_.FormatString().isEmpty())
        MsgBox(QStringLiteral("Format Parametr not valid"), MsgButtons::Ok, MsgIcon::None, QString(), this);
    else
        showFormat();
}
