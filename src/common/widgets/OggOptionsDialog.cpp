/*
 * Builds the Ogg Vorbis dialog's controls and keeps its public state in step with them. The scroll
 * handlers copy each slider's bit rate or quality level into the members and the captions. The
 * check box handlers grey out the controls of the modes not chosen. ApplyOggOptions turns the
 * members, plus the frequency and channel combos, into a format for the writer. LoadOptions must
 * run after construction, because the constructor leaves the members at their defaults and the
 * sliders at position zero.
 */
#include "common/widgets/OggOptionsDialog.h"

#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinColours.h"
#include "common/widgets/SliderTip.h"
#include "platform/audio/AudioFile2.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Captions read as prefix, number and " kbit", for example "Current min bitrate: 128 kbit".
constexpr char NominalPrefix[] = "Current nominal bitrate: ";
constexpr char MinPrefix[] = "Current min bitrate: ";
constexpr char MaxPrefix[] = "Current max bitrate: ";
// The position of 128 kbit/s, where every bit-rate slider starts.
constexpr int StartStep = 9;

// One page step is a whole quality level (100) on the 0 to 1000 quality slider, and one position
// on any slider whose maximum is below 100.
QSlider* slider(int maximum, QWidget* parent)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(0, maximum);
    s->setPageStep(maximum >= 100 ? 100 : 1);
    return s;
}

}

OggOptionsDialog::OggOptionsDialog(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Ogg Vorbis Option"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    UseSkinDialog(this);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* rates = new QGroupBox(QStringLiteral("Sampling Frequency"), this);
    cmbFrequency = new QComboBox(rates);
    // Each item carries its rate in hertz as data, which ApplyOggOptions reads back. LoadOptions
    // uses FrequencyItemOf's index as the combo index, so the items must keep the table's order.
    for (const FrequencyItem& item : FrequencyItems)
        cmbFrequency->addItem(QString::fromLatin1(item.text), item.hz);
    (new QVBoxLayout(rates))->addWidget(cmbFrequency);
    top->addWidget(rates);
    auto* modes = new QGroupBox(QStringLiteral("Channels Mode"), this);
    cmbChMode = new QComboBox(modes);
    // Index 0 is one channel and index 1 is two; ApplyOggOptions takes index plus one as the
    // channel count.
    cmbChMode->addItems({QStringLiteral("Mono"), QStringLiteral("Stereo")});
    (new QVBoxLayout(modes))->addWidget(cmbChMode);
    top->addWidget(modes);
    layout->addLayout(top);

    auto* option = new QGroupBox(QStringLiteral("Option"), this);
    auto* optionGrid = new QGridLayout(option);
    lblBitrate = new QLabel(option);
    sldrBitrate = slider(int(BitrateSteps.size()) - 1, option);
    chVbr = new QCheckBox(QStringLiteral("VBR Enabled"), option);
    chQuality = new QCheckBox(QStringLiteral("Quality Enabled"), option);
    optionGrid->addWidget(lblBitrate, 0, 0, 1, 2);
    optionGrid->addWidget(sldrBitrate, 1, 0, 1, 2);
    optionGrid->addWidget(chVbr, 2, 0);
    optionGrid->addWidget(chQuality, 2, 1);
    layout->addWidget(option);

    frmVbr = new QGroupBox(QStringLiteral("VBR"), this);
    auto* vbr = new QVBoxLayout(frmVbr);
    lblMinBitrate = new QLabel(frmVbr);
    sldrMinBitrate = slider(int(BitrateSteps.size()) - 1, frmVbr);
    lblMaxBitrate = new QLabel(frmVbr);
    sldrMaxBitrate = slider(int(BitrateSteps.size()) - 1, frmVbr);
    for (QWidget* w : {static_cast<QWidget*>(lblMinBitrate), static_cast<QWidget*>(sldrMinBitrate),
                       static_cast<QWidget*>(lblMaxBitrate), static_cast<QWidget*>(sldrMaxBitrate)})
        vbr->addWidget(w);
    layout->addWidget(frmVbr);

    frmQuality = new QGroupBox(QStringLiteral("Quality (Compression)"), this);
    // The quality level times 100, so 0 to 1000 covers levels 0 to 10.
    sldrQuality = slider(1000, frmQuality);
    (new QVBoxLayout(frmQuality))->addWidget(sldrQuality);
    layout->addWidget(frmQuality);

    // Clicks on the three buttons all reach ImageCMD_Click with 0, 1 or 2.
    ImageCMD = AddOptionDialogButtons(this, layout, [this](int i) { ImageCMD_Click(i); });
    // Together with the fixed-size window hint, this keeps the dialog at its layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // valueChanged also fires when code calls setValue, which is why LoadOptions blocks these
    // signals while it places the sliders.
    connect(sldrBitrate, &QSlider::valueChanged, this, &OggOptionsDialog::sldrBitrate_Scroll);
    connect(sldrMinBitrate, &QSlider::valueChanged, this, &OggOptionsDialog::sldrMinBitrate_Scroll);
    connect(sldrMaxBitrate, &QSlider::valueChanged, this, &OggOptionsDialog::sldrMaxBitrate_Scroll);
    connect(sldrQuality, &QSlider::valueChanged, this, &OggOptionsDialog::sldrQuality_Scroll);
    connect(chVbr, &QCheckBox::clicked, this, &OggOptionsDialog::chVbr_Click);
    connect(chQuality, &QCheckBox::clicked, this, &OggOptionsDialog::chQuality_Click);
}

void OggOptionsDialog::LoadOptions(int frequency, int channels)
{
    // A rate not in the list gives a negative index, and the combo stays on its current item.
    const int item = FrequencyItemOf(frequency);
    if (item >= 0)
        cmbFrequency->setCurrentIndex(item);
    // Any count but 1 shows Stereo.
    cmbChMode->setCurrentIndex(channels == 1 ? 0 : 1);

    // A fresh OggOptionValues gives the starting values, so no earlier choice survives a reload.
    const OggOptionValues start;
    Bitrate = start.Bitrate;
    MinBitrate = start.MinBitrate;
    MaxBitrate = start.MaxBitrate;
    VbrEnabled = start.VbrEnabled;
    Quality = start.Quality;
    QualityEnabled = start.QualityEnabled;

    // While the signals are blocked the scroll handlers stay quiet, so the members keep the start
    // values and the captions are written here instead. The blockers last until the function ends,
    // which covers the quality slider too.
    const QSignalBlocker b1(sldrBitrate), b2(sldrMinBitrate), b3(sldrMaxBitrate), b4(sldrQuality);
    sldrBitrate->setValue(StartStep);
    showRate(lblBitrate, NominalPrefix, Bitrate);
    sldrMinBitrate->setValue(StartStep);
    showRate(lblMinBitrate, MinPrefix, MinBitrate);
    sldrMaxBitrate->setValue(StartStep);
    showRate(lblMaxBitrate, MaxPrefix, MaxBitrate);

    // setChecked emits no clicked signal, so each handler is called directly to set the enabled
    // states. chQuality_Click comes last because its unchecked path calls chVbr_Click again and so
    // decides the final look.
    chVbr->setChecked(false);
    chVbr_Click();
    chQuality->setChecked(false);
    chQuality_Click();
    // Quality already holds the start value, so nothing is lost while the signal is blocked.
    sldrQuality->setValue(Quality);
}

void OggOptionsDialog::showRate(QLabel* label, const char* prefix, int kbps)
{
    label->setText(QString::fromLatin1(prefix) + QString::number(kbps) + QStringLiteral(" kbit"));
}

void OggOptionsDialog::sldrBitrate_Scroll()
{
    // The position is an index into BitrateSteps, which is why the slider's maximum is the table's
    // last index.
    Bitrate = int16_t(BitrateSteps[sldrBitrate->value()]);
    showRate(lblBitrate, NominalPrefix, Bitrate);
    SetSliderTip(sldrBitrate, QString::number(Bitrate));
}

void OggOptionsDialog::sldrMinBitrate_Scroll()
{
    MinBitrate = int16_t(BitrateSteps[sldrMinBitrate->value()]);
    showRate(lblMinBitrate, MinPrefix, MinBitrate);
    SetSliderTip(sldrMinBitrate, QString::number(MinBitrate));
}

void OggOptionsDialog::sldrMaxBitrate_Scroll()
{
    MaxBitrate = int16_t(BitrateSteps[sldrMaxBitrate->value()]);
    showRate(lblMaxBitrate, MaxPrefix, MaxBitrate);
    SetSliderTip(sldrMaxBitrate, QString::number(MaxBitrate));
}

void OggOptionsDialog::sldrQuality_Scroll()
{
    // The slider's 0 to 1000 range fits int16_t unchanged.
    Quality = int16_t(sldrQuality->value());
    // The level as a decimal number with the user's separator ("2.5", "3").
    SetSliderTip(sldrQuality, QLocale().toString(Quality / 100.0));
}

void OggOptionsDialog::chQuality_Click()
{
    // Quality mode greys every bit-rate control, the VBR check box included, and opens only the
    // quality frame and slider.
    if (chQuality->isChecked()) {
        for (QWidget* w : {static_cast<QWidget*>(chVbr), static_cast<QWidget*>(frmVbr),
                           static_cast<QWidget*>(sldrBitrate), static_cast<QWidget*>(sldrMinBitrate),
                           static_cast<QWidget*>(sldrMaxBitrate), static_cast<QWidget*>(lblBitrate),
                           static_cast<QWidget*>(lblMinBitrate), static_cast<QWidget*>(lblMaxBitrate)})
            w->setEnabled(false);
        frmQuality->setEnabled(true);
        sldrQuality->setEnabled(true);
    } else {
        // Leaving quality mode greys the VBR frame and the quality slider and reopens the nominal
        // rate and the VBR check box. chVbr_Click then reopens the VBR frame if VBR is ticked.
        frmVbr->setEnabled(false);
        sldrQuality->setEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(chVbr), static_cast<QWidget*>(lblBitrate),
                           static_cast<QWidget*>(sldrBitrate)})
            w->setEnabled(true);
        chVbr_Click();
    }
    QualityEnabled = chQuality->isChecked();
}

void OggOptionsDialog::chVbr_Click()
{
    // With VBR on, the VBR frame opens; with it off, the quality frame greys. In both cases the
    // min and max sliders and captions follow the box.
    const bool on = chVbr->isChecked();
    if (on)
        frmVbr->setEnabled(true);
    else
        frmQuality->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(sldrMinBitrate), static_cast<QWidget*>(sldrMaxBitrate),
                       static_cast<QWidget*>(lblMinBitrate), static_cast<QWidget*>(lblMaxBitrate)})
        w->setEnabled(on);
    VbrEnabled = on;
}

OggOptionValues OggOptionsDialog::values() const
{
    // Returns the members as the handlers last set them; the controls are not read.
    return {Bitrate, MinBitrate, MaxBitrate, VbrEnabled, QualityEnabled, Quality};
}

bool OggOptionsDialog::ApplyOggOptions()
{
    // The rate comes from the item's data, and the channel count from the index plus one (Mono 1,
    // Stereo 2).
    const int frequency = cmbFrequency->currentData().toInt();
    const int channels = cmbChMode->currentIndex() + 1;
    const OggFormatRequest f = OggFormatFor(values(), frequency, channels);
    AudioFile2& writer = Target();
    // Only a request marked checked is tested with the writer first. A refused one shows
    // "Incorrect format" and returns before SetFormatOggVorbis, so the writer keeps its format.
    if (f.checked && !writer.IsAvailableFormatOggVorbis(f.sampleRate, f.channels, f.nominalKbps, f.minKbps, f.maxKbps)) {
        MsgBox(QStringLiteral("Incorrect format"), MsgButtons::Ok, MsgIcon::Critical, QString(), this);
        return false;
    }
    writer.SetFormatOggVorbis(f.sampleRate, f.channels, f.nominalKbps, f.minKbps, f.maxKbps, f.quality);
    // Runs only after a successful set, so a derived dialog can show the new format.
    FormatApplied();
    return true;
}

void OggOptionsDialog::ImageCMD_Click(int Index)
{
    // Cancel closes without applying. Ok and Apply both apply, but only Ok closes, and only when
    // the writer took the format, so a refused format keeps the dialog open.
    if (Index == 1) {
        reject();
        return;
    }
    const bool set = ApplyOggOptions();
    if (Index == 0 && set)
        accept();
}
