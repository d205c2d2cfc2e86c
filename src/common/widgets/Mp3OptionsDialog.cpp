/*
 * Builds the modal LAME encoder options dialog as seven tabs whose controls are kept in members,
 * and moves values between those controls and the shared MP3LameSettings. Loading passes the
 * settings through Mp3ControlsFromSettings into showControls, with the sliders' signals blocked so
 * no drag handler runs; reading goes through ShownControls into PutMp3Controls. ApplyShowingTab
 * writes what the current tab stands for: a preset, an alt preset, the command-line text, or the
 * control values. The check boxes and the coding method enable their dependent controls through
 * their click handlers, which loading also calls. The quality slider writes Settings().Quality as
 * soon as it moves.
 */
#include "common/widgets/Mp3OptionsDialog.h"

#include "common/widgets/FramedDialogKit.h"
#include "common/widgets/SkinColours.h"
#include "common/widgets/SliderTip.h"
#include "platform/audio/MP3LameSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QSlider* stepSlider(int maximum, QWidget* parent)
{
    // Range 0..maximum with a page step of 1, so a click beside the handle moves a single step.
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, maximum);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

// An up-down with its text box: the box shows and feeds the up-down's value.
QSpinBox* upDown(int maximum, int step, QLineEdit*& box, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(0, maximum);
    spin->setSingleStep(step);
    spin->setMinimumWidth(90);
    // This is the spin box's own line edit, reached through findChild because QAbstractSpinBox
    // keeps lineEdit() protected; box hands it to the caller.
    box = spin->findChild<QLineEdit*>();
    return spin;
}

QComboBox* dropDownList(const QStringList& items, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->addItems(items);
    return list;
}

// A slider between two end labels ("poor" ... "good").
QWidget* sliderWithEnds(QSlider* slider, const QString& left, const QString& right, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(left, row));
    layout->addWidget(slider, 1);
    layout->addWidget(new QLabel(right, row));
    // Moves the slider into the row, whatever parent it was made with, so it lays out between the
    // two end labels.
    slider->setParent(row);
    return row;
}

}

Mp3OptionsDialog::Mp3OptionsDialog(const Mp3DialogTexts& texts, QWidget* owner) : QDialog(owner), texts_(texts)
{
    setWindowTitle(QStringLiteral("MP3 Lame 3.91 Encoder Option"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    UseSkinDialog(this);

    tabMP3 = new QTabWidget(this);
    // All seven captions in view: the dialog is as wide as its tab row.
    tabMP3->setUsesScrollButtons(false);
    tabMP3->addTab(buildGeneral(), QStringLiteral("General"));
    tabMP3->addTab(buildFiltering(), QStringLiteral("Filtering"));
    tabMP3->addTab(buildVbr(), QStringLiteral("VBR"));
    tabMP3->addTab(buildExpert(), QStringLiteral("Expert"));
    tabMP3->addTab(buildPresets(), QStringLiteral("Preset"));
    tabMP3->addTab(buildAltPresets(), QStringLiteral("Alt-Preset"));
    txtCommLine = new QPlainTextEdit(tabMP3);
    txtCommLine->setTabChangesFocus(true);
    tabMP3->addTab(txtCommLine, QStringLiteral("Command Line"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabMP3);
    // ImageCMD keeps the three buttons in Ok, Cancel, Apply order; a click on button i reaches
    // ImageCMD_Click(i).
    ImageCMD = AddOptionDialogButtons(this, layout, [this](int i) { ImageCMD_Click(i); });
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* Mp3OptionsDialog::buildGeneral()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    auto* rates = new QGroupBox(QStringLiteral("Sampling Frequency"), page);
    cmbFrequency = new QComboBox(rates);
    for (const FrequencyItem& item : FrequencyItems)
        cmbFrequency->addItem(QString::fromLatin1(item.text), item.hz);
    (new QVBoxLayout(rates))->addWidget(cmbFrequency);
    grid->addWidget(rates, 0, 0);

    auto* modes = new QGroupBox(QStringLiteral("Channels Mode"), page);
    cmbChMode = dropDownList({QStringLiteral("Mono"), QStringLiteral("Stereo"), QStringLiteral("Joint Stereo"),
                              QStringLiteral("Forced Joint Stereo"), QStringLiteral("Dual Channels")},
                             modes);
    (new QVBoxLayout(modes))->addWidget(cmbChMode);
    grid->addWidget(modes, 0, 1);

    frmBitrate = new QGroupBox(QStringLiteral("Bitrate"), page);
    // The slider's position is an index into BitrateSteps, from 0 to its last entry;
    // sldrBitrate_Scroll turns it into kilobits.
    sldrBitrate = stepSlider(int(BitrateSteps.size()) - 1, frmBitrate);
    (new QVBoxLayout(frmBitrate))
        ->addWidget(sliderWithEnds(sldrBitrate, QStringLiteral("poor"), QStringLiteral("good"), frmBitrate));
    grid->addWidget(frmBitrate, 1, 0, 1, 2);
    connect(sldrBitrate, &QSlider::valueChanged, this, &Mp3OptionsDialog::sldrBitrate_Scroll);

    auto* quality = new QGroupBox(QStringLiteral("Encoder Quality"), page);
    // Ten positions, 0 to 9, each written unchanged to Settings().Quality by sldrQuality_Scroll.
    sldrQuality = stepSlider(9, quality);
    (new QVBoxLayout(quality))
        ->addWidget(sliderWithEnds(sldrQuality, QStringLiteral("better"), QStringLiteral("faster"), quality));
    grid->addWidget(quality, 2, 0, 1, 2);
    connect(sldrQuality, &QSlider::valueChanged, this, &Mp3OptionsDialog::sldrQuality_Scroll);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* Mp3OptionsDialog::buildFiltering()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Holds references to the member pointers, so the one loop below assigns the high-pass members
    // on its first pass and the low-pass members on its second.
    struct Filter {
        const char* frame;
        const char* check;
        const char* width;
        QCheckBox*& box;
        QSpinBox*& frequency;
        QLineEdit*& frequencyText;
        QLabel*& widthLabel;
        QSpinBox*& widthUpDown;
        QLineEdit*& widthText;
    };
    Filter filters[] = {
        {"HighPass Filter", "Highpass filtering frequency (in Hz):", "Width of Highpass filter (in Hz):", chHFilt,
         udHFiltF, tHFiltF, lblHFiltW, udHFiltW, tHFiltW},
        {"LowPass Filter", "Lowpass filtering frequency (in Hz):", "Width of Lowpass filter (in Hz):", chLFilt,
         udLFiltF, tLFiltF, lblLFiltW, udLFiltW, tLFiltW},
    };
    for (Filter& f : filters) {
        auto* frame = new QGroupBox(QString::fromLatin1(f.frame), page);
        auto* grid = new QGridLayout(frame);
        f.box = new QCheckBox(QString::fromLatin1(f.check), frame);
        // Frequency and width each run from 0 to 48000 Hz in steps of 10.
        f.frequency = upDown(48000, 10, f.frequencyText, frame);
        f.widthLabel = new QLabel(QString::fromLatin1(f.width), frame);
        f.widthUpDown = upDown(48000, 10, f.widthText, frame);
        grid->addWidget(f.box, 0, 0);
        grid->addWidget(f.frequency, 0, 1);
        grid->addWidget(f.widthLabel, 1, 0);
        grid->addWidget(f.widthUpDown, 1, 1);
        layout->addWidget(frame);
    }
    layout->addStretch(1);
    // clicked comes only from the user, never from setChecked, which is why showControls calls
    // both handlers itself after checking the boxes.
    connect(chHFilt, &QCheckBox::clicked, this, &Mp3OptionsDialog::chHFilt_Click);
    connect(chLFilt, &QCheckBox::clicked, this, &Mp3OptionsDialog::chLFilt_Click);
    return page;
}

QWidget* Mp3OptionsDialog::buildVbr()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Coding Method:"), page), 0, 0);
    cmbVBRCodingMethod = dropDownList({QStringLiteral("None"), QStringLiteral("Default"), QStringLiteral("Old"),
                                       QStringLiteral("New"), QStringLiteral("MTRH"), QStringLiteral("ABR")},
                                      page);
    grid->addWidget(cmbVBRCodingMethod, 0, 1);
    // Every choice counts, also of the method already shown.
    connect(cmbVBRCodingMethod, &QComboBox::activated, this, &Mp3OptionsDialog::cmbVBRCodingMethod_Click);

    frmVbrBitrate = new QGroupBox(QStringLiteral("Maximum VBR Bitrate"), page);
    // The same BitrateSteps index as the General page's slider.
    sldrVbrBitrate = stepSlider(int(BitrateSteps.size()) - 1, frmVbrBitrate);
    lblVbrBitrate = new QLabel(frmVbrBitrate);
    auto* vbrRate = new QVBoxLayout(frmVbrBitrate);
    vbrRate->addWidget(sldrVbrBitrate);
    vbrRate->addWidget(lblVbrBitrate);
    grid->addWidget(frmVbrBitrate, 1, 0, 1, 2);
    connect(sldrVbrBitrate, &QSlider::valueChanged, this, &Mp3OptionsDialog::sldrVbrBitrate_Scroll);

    frmVbrAdvanced = new QGroupBox(QStringLiteral("Advanced"), page);
    chWriteVBRHeader = new QCheckBox(QStringLiteral("Write VBR Header"), frmVbrAdvanced);
    chStrictlyEnforceMinBitrate = new QCheckBox(QStringLiteral("Strictly enforce minimum bitrate"), frmVbrAdvanced);
    auto* advanced = new QVBoxLayout(frmVbrAdvanced);
    advanced->addWidget(chWriteVBRHeader);
    advanced->addWidget(chStrictlyEnforceMinBitrate);
    grid->addWidget(frmVbrAdvanced, 2, 0, 1, 2);

    lblVbrQuality = new QLabel(QStringLiteral("VBR Quality:"), page);
    udVbrQuality = upDown(9, 1, txtVbrQuality, page);
    grid->addWidget(lblVbrQuality, 3, 0);
    grid->addWidget(udVbrQuality, 3, 1);
    lblAbrBitrate = new QLabel(QStringLiteral("Targed bitrate for ABR:"), page);
    udAbrBitrate = upDown(320, 1, txtAbrBitrate, page);
    grid->addWidget(lblAbrBitrate, 4, 0);
    grid->addWidget(udAbrBitrate, 4, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* Mp3OptionsDialog::buildExpert()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Pointers to the member pointers pair each caption with its member; box i lands on grid row
    // i, across both columns.
    QCheckBox** boxes[] = {&chErrorProtection, &chStrictlyISOCompliance, &chBlockType, &chShortBlocks, &chBitReservoir};
    const char* captions[] = {"include CRC -Checksums", "comply as much as possible to ISO MPEG spec",
                              "allow block types to differ between channels", "short blocks", "bit reservoir"};
    for (int i = 0; i < 5; ++i) {
        *boxes[i] = new QCheckBox(QString::fromLatin1(captions[i]), page);
        grid->addWidget(*boxes[i], i, 0, 1, 2);
    }
    grid->addWidget(new QLabel(QStringLiteral("ATH Control:"), page), 5, 0);
    cmbATHControl = dropDownList({QStringLiteral("default"), QStringLiteral("only"), QStringLiteral("disabled"),
                                  QStringLiteral("only for short blocks")},
                                 page);
    grid->addWidget(cmbATHControl, 5, 1);
    // The emphasis caption comes from texts_, like the caption of the fourth alt preset.
    grid->addWidget(new QLabel(QString::fromLatin1(texts_.emphasisLabel), page), 6, 0);
    cmbEmphasis = dropDownList(
        {QStringLiteral("default"), QStringLiteral("0/15 microseconds"), QStringLiteral("citt j.17")}, page);
    grid->addWidget(cmbEmphasis, 6, 1);
    grid->setRowStretch(7, 1);
    return page;
}

QWidget* Mp3OptionsDialog::buildPresets()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const char* captions[] = {"Phone", "SW", "AM", "FM", "Voice", "Radio", "Tape", "HiFi", "CD", "Studio", "R3Mix"};
    // opPreset is filled from index 1 to 11 with index 0 unused, so the index is the preset
    // number. The first six fill column 0; i=7 (Tape) lands at row 0, column 1.
    for (int i = 1; i <= 11; ++i) {
        opPreset[i] = new QRadioButton(QString::fromLatin1(captions[i - 1]), page);
        grid->addWidget(opPreset[i], (i - 1) % 6, (i - 1) / 6);
        // Each button stores its own number in Preset; ApplyShowingTab applies it only while this
        // tab is shown.
        connect(opPreset[i], &QRadioButton::clicked, this, [this, i] { opPreset_Click(i); });
    }
    // setChecked emits no clicked, so LoadOptions sets Preset to 1 itself.
    opPreset[1]->setChecked(true);
    grid->setRowStretch(6, 1);
    return page;
}

QWidget* Mp3OptionsDialog::buildAltPresets()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const char* captions[] = {"Fast Standard", "Standard", "Fast Extreme", texts_.extremeCaption, "Insane"};
    // Numbered 1 to 5 like the presets; AltPreset takes the number of the button clicked.
    for (int i = 1; i <= 5; ++i) {
        opAltPreset[i] = new QRadioButton(QString::fromLatin1(captions[i - 1]), page);
        layout->addWidget(opAltPreset[i]);
        connect(opAltPreset[i], &QRadioButton::clicked, this, [this, i] { opAltPreset_Click(i); });
    }
    opAltPreset[1]->setChecked(true);
    layout->addStretch(1);
    return page;
}

void Mp3OptionsDialog::LoadOptions()
{
    // Both numbers go back to 1, the button each page checks when it is built.
    Preset = 1;
    AltPreset = 1;
    ShowMP3Options();
    // Opens on the tab that texts_ names, an index into the seven tabs.
    tabMP3->setCurrentIndex(texts_.openingTab);
}

void Mp3OptionsDialog::ShowMP3Options()
{
    const MP3LameSettings& s = Settings();
    // The control values come from the settings together with the controls' present values.
    // Because the slider signals are blocked while they load, no scroll handler writes the
    // bit-rate captions, so they are written here with the load suffix.
    showControls(Mp3ControlsFromSettings(s, ShownControls()));
    // The captions name the bit rates held, also one the sliders cannot show.
    showBitrateCaption(s.Bitrate);
    showVbrBitrateCaption(s.MaxVBRBitrate);
}

void Mp3OptionsDialog::showControls(const Mp3ControlValues& c)
{
    // Loading moves the sliders without a scroll: nothing is put or shown
    // as a drag would.
    const QSignalBlocker b1(sldrBitrate), b2(sldrVbrBitrate), b3(sldrQuality);
    // The blockers last until this function returns. The quality slider is among them, so loading
    // writes no Quality back to the settings.
    cmbFrequency->setCurrentIndex(c.frequencyIndex);
    sldrQuality->setValue(c.qualityPosition);
    sldrBitrate->setValue(c.bitrateStep);
    sldrVbrBitrate->setValue(c.vbrBitrateStep);
    udVbrQuality->setValue(c.vbrQuality);
    cmbVBRCodingMethod->setCurrentIndex(c.codingMethodIndex);
    // The coding method is set before its handler runs so the enables follow the loaded method.
    // setCurrentIndex emits no activated, hence the direct call.
    cmbVBRCodingMethod_Click();
    udAbrBitrate->setValue(c.abrBitrate);
    cmbChMode->setCurrentIndex(c.channelModeIndex);
    chWriteVBRHeader->setChecked(c.writeVbrHeader);
    chStrictlyEnforceMinBitrate->setChecked(c.enforceMinBitrate);
    chHFilt->setChecked(c.highpassChecked);
    udHFiltF->setValue(c.highpassFrequency);
    udHFiltW->setValue(c.highpassWidth);
    // Each box is checked and its values are set before its handler enables or disables them.
    chHFilt_Click();
    chLFilt->setChecked(c.lowpassChecked);
    udLFiltF->setValue(c.lowpassFrequency);
    udLFiltW->setValue(c.lowpassWidth);
    chLFilt_Click();
    cmbATHControl->setCurrentIndex(c.athIndex);
    cmbEmphasis->setCurrentIndex(c.emphasisIndex);
    chErrorProtection->setChecked(c.errorProtection);
    chBlockType->setChecked(c.differentBlockTypes);
    chBitReservoir->setChecked(c.bitReservoir);
    chShortBlocks->setChecked(c.shortBlocks);
    chStrictlyISOCompliance->setChecked(c.isoCompliance);
}

// Reads every control into one record, field for field the inverse of showControls. The filter
// values are read even while their boxes are unchecked.
Mp3ControlValues Mp3OptionsDialog::ShownControls() const
{
    Mp3ControlValues c;
    c.frequencyIndex = cmbFrequency->currentIndex();
    c.channelModeIndex = cmbChMode->currentIndex();
    c.bitrateStep = sldrBitrate->value();
    c.qualityPosition = sldrQuality->value();
    c.highpassChecked = chHFilt->isChecked();
    c.highpassFrequency = udHFiltF->value();
    c.highpassWidth = udHFiltW->value();
    c.lowpassChecked = chLFilt->isChecked();
    c.lowpassFrequency = udLFiltF->value();
    c.lowpassWidth = udLFiltW->value();
    c.codingMethodIndex = cmbVBRCodingMethod->currentIndex();
    c.vbrBitrateStep = sldrVbrBitrate->value();
    c.vbrQuality = udVbrQuality->value();
    c.abrBitrate = udAbrBitrate->value();
    c.athIndex = cmbATHControl->currentIndex();
    c.emphasisIndex = cmbEmphasis->currentIndex();
    c.writeVbrHeader = chWriteVBRHeader->isChecked();
    c.enforceMinBitrate = chStrictlyEnforceMinBitrate->isChecked();
    c.errorProtection = chErrorProtection->isChecked();
    c.differentBlockTypes = chBlockType->isChecked();
    c.bitReservoir = chBitReservoir->isChecked();
    c.shortBlocks = chShortBlocks->isChecked();
    c.isoCompliance = chStrictlyISOCompliance->isChecked();
    return c;
}

void Mp3OptionsDialog::ApplyShowingTab()
{
    MP3LameSettings& s = Settings();
    // The shown tab decides what applying means. The preset and alt-preset tabs apply the number
    // last clicked, and the command-line tab applies its text.
    switch (tabMP3->currentIndex()) {
    case Mp3TabPreset:
        s.ApplyPreset(Preset);
        break;
    case Mp3TabAltPreset:
        s.ApplyAltPreset(AltPreset);
        break;
    case Mp3TabCommandLine:
        // Data only: the settings parse the text, nothing runs it.
        s.ApplyCommandLine(txtCommLine->toPlainText());
        break;
    default:
        // Any other tab puts the controls of every page and returns; the controls already show the
        // result, so no reload follows.
        PutMp3Controls(ShownControls(), s);
        if (texts_.applyPutsQuality)
            s.Quality = int16_t(sldrQuality->value());
        return;
    }
    // After a preset or a parsed command line, the controls are reloaded to show the settings that
    // resulted.
    ShowMP3Options();
}

void Mp3OptionsDialog::ImageCMD_Click(int Index)
{
    // Button 1 (Cancel) closes without applying. Button 0 (Ok) applies and closes with accept, and
    // button 2 (Apply) applies and leaves the dialog open.
    if (Index == 1) {
        reject();
        return;
    }
    ApplyMP3Options();
    if (Index == 0)
        accept();
}

void Mp3OptionsDialog::opPreset_Click(int Index)
{
    // The number waits here until ApplyShowingTab applies it.
    Preset = int16_t(Index);
}

void Mp3OptionsDialog::opAltPreset_Click(int Index)
{
    AltPreset = int16_t(Index);
}

void Mp3OptionsDialog::showBitrateCaption(int kbps)
{
    // The caption for loaded values is the prefix, the kilobits held, then the load suffix; a drag
    // writes the scroll suffix instead.
    frmBitrate->setTitle(QString::fromLatin1(texts_.bitratePrefix) + QString::number(kbps) +
                         QString::fromLatin1(texts_.loadSuffix));
}

void Mp3OptionsDialog::showVbrBitrateCaption(int kbps)
{
    lblVbrBitrate->setText(QString::fromLatin1(texts_.bitratePrefix) + QString::number(kbps) +
                           QString::fromLatin1(texts_.loadSuffix));
}

void Mp3OptionsDialog::sldrBitrate_Scroll()
{
    // Turns the slider position into kilobits (position 0 gives BitrateSteps[0]) and shows it both
    // in the frame title and as the slider's tip.
    const int kbps = BitrateSteps[sldrBitrate->value()];
    frmBitrate->setTitle(QString::fromLatin1(texts_.bitratePrefix) + QString::number(kbps) +
                         QString::fromLatin1(texts_.scrollSuffix));
    SetSliderTip(sldrBitrate, QString::number(kbps));
}

void Mp3OptionsDialog::sldrVbrBitrate_Scroll()
{
    // The same as sldrBitrate_Scroll, for the label under the VBR slider.
    const int kbps = BitrateSteps[sldrVbrBitrate->value()];
    lblVbrBitrate->setText(QString::fromLatin1(texts_.bitratePrefix) + QString::number(kbps) +
                           QString::fromLatin1(texts_.scrollSuffix));
    SetSliderTip(sldrVbrBitrate, QString::number(kbps));
}

void Mp3OptionsDialog::sldrQuality_Scroll()
{
    // Writes the quality to the settings at once, before Ok or Apply; loading blocks this signal.
    Settings().Quality = int16_t(sldrQuality->value());
}

void Mp3OptionsDialog::chHFilt_Click()
{
    // The check box itself stays enabled; only the frequency, the width and the width's caption
    // follow it.
    const bool on = chHFilt->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(udHFiltF), static_cast<QWidget*>(udHFiltW),
                       static_cast<QWidget*>(lblHFiltW)})
        w->setEnabled(on);
}

void Mp3OptionsDialog::chLFilt_Click()
{
    const bool on = chLFilt->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(udLFiltF), static_cast<QWidget*>(udLFiltW),
                       static_cast<QWidget*>(lblLFiltW)})
        w->setEnabled(on);
}

void Mp3OptionsDialog::cmbVBRCodingMethod_Click()
{
    // Mp3VbrEnablesFor maps the method index to three switches: the quality up-down with its
    // caption, the ABR target with its caption, and the whole maximum-bitrate and advanced group.
    const Mp3VbrEnables on = Mp3VbrEnablesFor(cmbVBRCodingMethod->currentIndex());
    for (QWidget* w : {static_cast<QWidget*>(lblVbrQuality), static_cast<QWidget*>(udVbrQuality)})
        w->setEnabled(on.vbrQuality);
    for (QWidget* w : {static_cast<QWidget*>(lblAbrBitrate), static_cast<QWidget*>(udAbrBitrate)})
        w->setEnabled(on.abrBitrate);
    for (QWidget* w : {static_cast<QWidget*>(frmVbrBitrate), static_cast<QWidget*>(frmVbrAdvanced),
                       static_cast<QWidget*>(lblVbrBitrate), static_cast<QWidget*>(sldrVbrBitrate),
                       static_cast<QWidget*>(chWriteVBRHeader), static_cast<QWidget*>(chStrictlyEnforceMinBitrate)})
        w->setEnabled(on.vbrFrames);
}
