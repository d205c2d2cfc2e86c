// The converter window's twelve outputs and its options panel.

#include "converter/ConverterfrmDialog.h"

#include "common/skin/ConverterLayout.h"
#include "converter/ConverterfrmMP3.h"
#include "converter/ConverterfrmOgg.h"
#include "converter/FormatBox.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/ImageControl.h"
#include "player/frmWAV.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace L = ConverterLayout;

namespace {

// Turns a skin rectangle into a QRect.
QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }

// Makes a format box as a child of the panel, placed at a skin rectangle.
FormatStringBox* formatBox(QWidget* panel, const SkinRect& place)
{
    auto* box = new FormatStringBox(panel);
    box->setGeometry(toRect(place));
    return box;
}

}

// Builds one picture and one check per output, with each check drawn from outputs_ at once, so the
// window opens showing the stored choices.
void ConverterfrmDialog::buildOutputs()
{
    for (int i = 0; i < OutputCount; ++i) {
        const SkinRect place = L::ImageOut(i);
        ImageOut[i] = new ImageControl(this);
        ImageOut[i]->setGeometry(toRect(place));
        ImageOut[i]->setToolTip(QString::fromLatin1(OutputChoices[i].toolTip));
        ImageCheckOut[i] = new ImageControl(this);
        ImageCheckOut[i]->setGeometry(toRect(L::CheckIn(place)));
        ImageCheckOut[i]->setPicture(ImageCheck00[outputs_.checked(i) ? 0 : 1]);
        // As with the inputs, a click applies mode 0 and a double-click applies mode 1.
        for (ImageControl* target : {ImageOut[i], ImageCheckOut[i]}) {
            target->setTakesDoubleClicks(true);
            connect(target, &ImageControl::clicked, this, [this, i] { SetCheckOut(i, 0); });
            connect(target, &ImageControl::doubleClicked, this, [this, i] { SetCheckOut(i, 1); });
        }
    }
    connect(ImageOptions, &ImageControl::clicked, this, &ConverterfrmDialog::ImageOptions_Click);
}

// Builds the options panel hidden, and ImageOptions_Click shows it; its rate, channel and bit
// choices feed the format boxes through RefreshFormatStrings.
void ConverterfrmDialog::buildPanel()
{
    PictureSet = new ImageControl(this);
    PictureSet->setGeometry(toRect(L::PictureSet));
    PictureSet->setPicture(QPixmap(QStringLiteral(":/skin/converter-panel.png")));
    PictureSet->hide();
    QPalette ink = PictureSet->palette();
    ink.setColor(QPalette::WindowText, SkinRgbs::Text.as<QColor>());
    PictureSet->setPalette(ink);

    // One group per choice keeps that choice's buttons exclusive within the panel.
    auto* rates = new QButtonGroup(PictureSet);
    for (int i = 0; i < int(FrequencyChoices.size()); ++i) {
        // The second caption carries a blank of its own.
        const QString caption = QString::number(FrequencyChoices[i]) + (i == 1 ? QStringLiteral(" ") : QString());
        opFreq[i] = new QRadioButton(caption, PictureSet);
        opFreq[i]->setGeometry(toRect(L::opFreq(i)));
        rates->addButton(opFreq[i]);
        connect(opFreq[i], &QRadioButton::clicked, this, [this, i] { opFreq_Click(i); });
    }
    // The seventh rate starts checked; this sets only the button and leaves Frequency as it is.
    opFreq[6]->setChecked(true);
    // The channels are a choice of their own (their frame).
    auto* frame1 = new QButtonGroup(PictureSet);
    // The buttons sit at indexes 1 and 2, so the index is the channel count that opChannels_Click
    // stores: 1 for mono, 2 for stereo.
    for (int i = 1; i <= 2; ++i) {
        opChannels[i] = new QRadioButton(i == 1 ? QStringLiteral("Mono") : QStringLiteral("Stereo"), PictureSet);
        frame1->addButton(opChannels[i]);
        opChannels[i]->setGeometry(toRect(L::opChannels[i]));
        connect(opChannels[i], &QRadioButton::clicked, this, [this, i] { opChannels_Click(i); });
    }
    opChannels[2]->setChecked(true);

    cmbG723Bits = new QComboBox(PictureSet);
    cmbG723Bits->setGeometry(toRect(L::cmbG723Bits));
    cmbG723Bits->addItems({QStringLiteral("3 bit"), QStringLiteral("5 bit")});
    cmbG726Bits = new QComboBox(PictureSet);
    cmbG726Bits->setGeometry(toRect(L::cmbG726Bits));
    cmbG726Bits->addItems({QStringLiteral("2 bit"), QStringLiteral("3 bi"), QStringLiteral("4 bit"), QStringLiteral("5 bit")});
    // Every choice counts, also of the item already shown.
    connect(cmbG723Bits, &QComboBox::activated, this, &ConverterfrmDialog::cmbG723Bits_Click);
    connect(cmbG726Bits, &QComboBox::activated, this, &ConverterfrmDialog::cmbG726Bits_Click);

    udWMAProfile = new QSpinBox(PictureSet);
    udWMAProfile->setGeometry(toRect(L::udWMAProfile));
    udWMAProfile->setRange(0, 51);
    udWMAProfile->setValue(39);
    // The spin box's inner line edit, kept so that the profile text itself can be reached.
    txtWMAProfile = udWMAProfile->findChild<QLineEdit*>();
    connect(udWMAProfile, &QSpinBox::valueChanged, this, &ConverterfrmDialog::udWMAProfile_Change);

    for (int i = 0; i < 3; ++i) {
        ImageSet[i] = new ImageControl(PictureSet);
        ImageSet[i]->setGeometry(toRect(L::LeftButton(i)));
        ImageSet[i]->setToolTip(QString::fromLatin1(L::ImageSetWord[i]));
        connect(ImageSet[i], &ImageControl::clicked, this, [this, i] { ImageSet_Click(i); });
    }
    ImageSetdown = new ImageControl(PictureSet);
    ImageSetdown->setGeometry(toRect(L::ImageSetdown));
    connect(ImageSetdown, &ImageControl::clicked, this, &ConverterfrmDialog::ImageSetdown_Click);

    txtMP3FormatString = formatBox(PictureSet, L::LeftBox(0));
    txtOGGFormatString = formatBox(PictureSet, L::LeftBox(1));
    Text1 = formatBox(PictureSet, L::LeftBox(2));
    txtWMAFormatString = formatBox(PictureSet, L::LeftBox(3));
    // Pointers to the eight right-hand fields, so one loop can create them: rows 0 to 5 go to the
    // right boxes, and rows 6 and 7 (G.723, G.726) go to the boxes beside the bit lists.
    FormatStringBox** right[] = {&txtADPCMFormatString, &txtGSMFormatString,  &txtDSPFormatString,
                                 &txtVOXFormatString,   &txtULAWFormatString, &txtMP2FormatString,
                                 &txtG723FormatString,  &txtG726FormatString};
    for (int row = 0; row < 8; ++row)
        *right[row] = formatBox(PictureSet, row < 6 ? L::RightBox(row) : L::BitListBox(row - 6));
}

// Applies a click or double-click to output Index and redraws its check; unlike the inputs,
// nothing is rebuilt.
void ConverterfrmDialog::SetCheckOut(int Index, int Mode)
{
    outputs_.apply(Index, Mode);
    ImageCheckOut[Index]->setPicture(ImageCheck00[outputs_.checked(Index) ? 0 : 1]);
}

void ConverterfrmDialog::RefreshFormatStrings()
{
    // Recomputes the eight formats that follow the panel's rate, channels and bits; the MP3, Ogg,
    // ACM and WMA boxes are set by their own dialogs and handlers instead.
    const PanelFormatStrings s = ApplyPanelFormats(*FileW, Panel());
    txtADPCMFormatString->setText(s.ADPCM);
    txtGSMFormatString->setText(s.GSM);
    txtDSPFormatString->setText(s.DSP);
    txtVOXFormatString->setText(s.VOX);
    txtULAWFormatString->setText(s.ULAW);
    txtMP2FormatString->setText(s.MP2);
    txtG723FormatString->setText(s.G723);
    txtG726FormatString->setText(s.G726);
}

void ConverterfrmDialog::ImageOptions_Click()
{
    // Toggles the panel; each showing moves it back to its skin place and raises it above the
    // other controls.
    if (PictureSet->isVisible()) {
        PictureSet->hide();
        return;
    }
    PictureSet->move(L::PictureSet.x, L::PictureSet.y);
    PictureSet->raise();
    PictureSet->show();
}

void ConverterfrmDialog::ImageSetdown_Click()
{
    PictureSet->hide();
}

void ConverterfrmDialog::opFreq_Click(int Index)
{
    // Takes the rate of the clicked button, logs it as an event row with icon 2, then recomputes
    // the formats.
    Frequency = FrequencyChoices[Index];
    AddEvent(FrequencyEventText(Frequency), 2);
    RefreshFormatStrings();
}

void ConverterfrmDialog::opChannels_Click(int Index)
{
    Channels = Index;
    AddEvent(ChannelsEventText(Channels), 2);
    RefreshFormatStrings();
}

void ConverterfrmDialog::cmbG723Bits_Click()
{
    // Index 0 gives 3 bits, and any other index gives 5.
    G723Bits = cmbG723Bits->currentIndex() == 0 ? 3 : 5;
    RefreshFormatStrings();
    AddEvent(QStringLiteral("Set G.723 Format parameters "), 2);
}

void ConverterfrmDialog::cmbG726Bits_Click()
{
    // The index maps onto 2 to 5 bits: index 2, for example, gives 4.
    G726Bits = cmbG726Bits->currentIndex() + 2;
    RefreshFormatStrings();
    AddEvent(QStringLiteral("Set G.726 Format parameters "), 2);
}

int ConverterfrmDialog::WmaProfile() const
{
    return udWMAProfile->value();
}

void ConverterfrmDialog::udWMAProfile_Change()
{
    // Sets the writer's WMA format from the spinner and shows the writer's format string at once,
    // so the box shows what the writer took.
    FileW->SetFormatWMA(udWMAProfile->value());
    txtWMAFormatString->setText(FileW->FormatString());
    AddEvent(QStringLiteral("Set WMA Format parameters "), 2);
}

void ConverterfrmDialog::ImageSet_Click(int Index)
{
    // Button 0 opens the MP3 dialog, 1 the Ogg dialog, and any other index the template chooser
    // for an ACM format.
    if (Index == 0) {
        // Modal, so the event is logged only after the dialog closes.
        ConverterfrmMP3(*this).exec();
        AddEvent(QStringLiteral("Set MP3 Format parameters "), 2);
    } else if (Index == 1) {
        ConverterfrmOgg(*this).exec();
        AddEvent(QStringLiteral("Set Ogg Vorbis Format parameters "), 2);
    } else {
        // The recorder's template dialog: a cancel gives an empty name.
        const QString chosen = ChooseTemplateWav(this);
        if (chosen.isEmpty())
            return;
        ACMFileName = chosen;
        // The template file's format goes to the writer, and the writer's format text goes to the
        // ACM box.
        FileW->SetFormatFromFile(ACMFileName);
        Text1->setText(FileW->FormatString());
        AddEvent(QStringLiteral("Set ACM Format parameters "), 2);
    }
}
