/*
 * Builds a modal dialog of codec, rate, channel and bit combo boxes, each item holding its value
 * as data, preselected from the current format. On OK the boxes' data are combined into a WAV
 * format; InstallWavFormatDialog makes this function the chooser's dialog.
 */
#include "platform/ui/WavFormatDialog.h"

#include "platform/audio/WavFormatChooser.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>

#include <sndfile.h>

namespace {

const int kRates[] = {6000, 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 96000};
const int kBits[] = {8, 16, 24, 32};

void SelectData(QComboBox* box, int value)
{
    const int i = box->findData(value);
    if (i >= 0)
        box->setCurrentIndex(i);
}

}

std::optional<WavOutput> ShowWavFormatDialog(const WavOutput& current)
{
    using Codec = WavFormatChooser::Codec;
    QDialog dialog;
    dialog.setWindowTitle("WAV Format");
    auto* codec = new QComboBox(&dialog);
    auto* rate = new QComboBox(&dialog);
    auto* channels = new QComboBox(&dialog);
    auto* bits = new QComboBox(&dialog);
    // Only the subtype bits are compared with the codec list.
    const int subtype = current.sndfileFormat & SF_FORMAT_SUBMASK;
    for (const Codec& c : WavFormatChooser::Codecs())
        codec->addItem(c.name, c.sndfileSubtype);
    for (int r : kRates)
        rate->addItem(QString("%1 Hz").arg(GroupedNumber(r)), r);
    channels->addItem("Mono", 1);
    channels->addItem("Stereo", 2);
    for (int b : kBits)
        bits->addItem(QString("%1 bit").arg(b), b);
    // The range test relies on libsndfile's PCM subtypes being numbered contiguously from PCM_S8
    // to PCM_U8.
    const bool pcm = subtype >= SF_FORMAT_PCM_S8 && subtype <= SF_FORMAT_PCM_U8;
    // A codec entry with data 0 stands for PCM, whose width is chosen in the bits box.
    SelectData(codec, pcm ? 0 : subtype);
    SelectData(rate, current.sampleRate);
    SelectData(channels, current.channels);
    // A non-PCM format has no width here, so the box starts at 16 bits.
    SelectData(bits, pcm ? WavSubtypeBits(current.sndfileFormat) : 16);
    QObject::connect(codec, &QComboBox::currentIndexChanged, bits, [codec, bits] { bits->setEnabled(codec->currentData().toInt() == 0); });
    // The connection reacts only to later changes, so the starting state is set here.
    bits->setEnabled(codec->currentData().toInt() == 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow("Codec:", codec);
    form->addRow("Sample rate:", rate);
    form->addRow("Channels:", channels);
    form->addRow("Bits:", bits);
    form->addRow(buttons);
    // The dialog lives on the stack; its child widgets are deleted with it on every return.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    int chosenSubtype = codec->currentData().toInt();
    if (chosenSubtype == 0) {
        // For example, 24 in the bits box gives whatever subtype PcmWavSubtype maps 24 to.
        chosenSubtype = PcmWavSubtype(bits->currentData().toInt());
    }
    return WavOutput{SF_FORMAT_WAV | chosenSubtype, rate->currentData().toInt(), channels->currentData().toInt()};
}

void InstallWavFormatDialog()
{
    WavFormatChooser::SetDialog(ShowWavFormatDialog);
}
