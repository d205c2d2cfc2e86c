// The converter's twelve outputs and the options panel.

#include "ConverterFixture.h"

#include "common/records/EncoderOptionTables.h"
#include "common/skin/ConverterLayout.h"
#include "converter/FormatBox.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/MP3LameSettings.h"
#include "platform/controls/ImageControl.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "support/ToneSignals.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <sndfile.h>

TEST_F(ConverterTest, OutputClicksToggleAndDoubleClicksChoose)
{
    auto w = open();
    // The output image toggles the output on, and its check image toggles it off.
    Click(w->ImageOut[OutOGG]);
    EXPECT_TRUE(w->OutputChosen(OutOGG));
    EXPECT_EQ(w->ImageCheckOutMark(OutOGG), "1");
    Click(w->ImageCheckOut[OutOGG]);
    EXPECT_FALSE(w->OutputChosen(OutOGG));
    DoubleClick(w->ImageOut[OutOGG]);  // cleared: chosen
    EXPECT_TRUE(w->OutputChosen(OutOGG));
    DoubleClick(w->ImageOut[OutOGG]);  // chosen: cleared and chosen again
    EXPECT_TRUE(w->OutputChosen(OutOGG));
    EXPECT_TRUE(w->OutputChosen(OutWMA));
    EXPECT_FALSE(w->OutputChosen(OutMP3));
}

TEST_F(ConverterTest, RateAndChannelChoicesRefreshTheBoxesAndLogTheirRows)
{
    auto w = open();
    Click(w->ImageOptions);
    struct Case {
        int option;
        const char* rate;
        const char* event;
        bool mp2;
        const char* mp2Kbps;
    };
    // At 8,000 Hz the MP2 box is empty. The empty kbps text of that case matches any box, so only
    // the emptiness is checked there.
    const Case cases[] = {
        {0, "8,000 Hz", "Set Frequency:  8000 Hz", false, ""},
        {3, "22,050 Hz", "Set Frequency:  22050 Hz", true, "160 kbps"},
        {6, "44,100 Hz", "Set Frequency:  44100 Hz", true, "192 kbps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        QTest::mouseClick(w->opFreq[c.option], Qt::LeftButton, {}, QPoint(6, 9));
        EXPECT_EQ(eventTexts(*w).last(), c.event);
        EXPECT_TRUE(w->txtADPCMFormatString->text().contains(c.rate));
        EXPECT_TRUE(w->txtULAWFormatString->text().contains(c.rate));
        EXPECT_EQ(w->txtMP2FormatString->text().isEmpty(), !c.mp2);
        EXPECT_TRUE(w->txtMP2FormatString->text().contains(c.mp2Kbps));
        // The GSM, VOX, G.723 and G.726 boxes show 8,000 Hz whatever rate the panel holds.
        for (const FormatStringBox* box : {w->txtGSMFormatString, w->txtVOXFormatString, w->txtG723FormatString,
                               w->txtG726FormatString})
            EXPECT_TRUE(box->text().contains("8,000 Hz")) << box->text().toStdString();
        EXPECT_FALSE(w->txtDSPFormatString->text().isEmpty());
    }
    QTest::mouseClick(w->opChannels[1], Qt::LeftButton, {}, QPoint(6, 9));
    EXPECT_EQ(w->Channels, 1);
    EXPECT_EQ(eventTexts(*w).last(), "Set Mono");
    EXPECT_TRUE(w->txtADPCMFormatString->text().contains("Mono")) << w->txtADPCMFormatString->text().toStdString();
    EXPECT_EQ(eventIcons(*w).last(), 2);
}

TEST_F(ConverterTest, BitListsAndTheWmaProfileSetTheirValues)
{
    auto w = open();
    // The bit list only takes effect through its click handler. G.726 index 0 is 2 bits and index
    // 1 is 3 bits, while G.723 index 0 is already 3 bits.
    w->cmbG726Bits->setCurrentIndex(0);
    w->cmbG726Bits_Click();
    EXPECT_EQ(w->G726Bits, 2);
    EXPECT_EQ(w->cmbG726Bits->itemText(1), "3 bi");
    w->cmbG726Bits->setCurrentIndex(1);
    w->cmbG726Bits_Click();
    EXPECT_EQ(w->G726Bits, 3);
    w->cmbG723Bits->setCurrentIndex(0);
    w->cmbG723Bits_Click();
    EXPECT_EQ(w->G723Bits, 3);
    EXPECT_EQ(eventTexts(*w).last(), "Set G.723 Format parameters ");

    const QString before = w->txtWMAFormatString->text();
    w->udWMAProfile->setValue(10);
    EXPECT_EQ(w->WmaProfile(), 10);
    EXPECT_EQ(w->txtWMAProfile->text(), "10");
    EXPECT_NE(w->txtWMAFormatString->text(), before);
    EXPECT_EQ(eventTexts(*w).last(), "Set WMA Format parameters ");
    // The spin box clamps 99 to its maximum of 51.
    w->udWMAProfile->setValue(99);
    EXPECT_EQ(w->WmaProfile(), 51);
}

TEST_F(ConverterTest, ThePanelOpensAndClosesAndTakesATemplate)
{
    auto w = open();
    Click(w->ImageOptions);
    EXPECT_TRUE(w->PictureSet->isVisible());
    EXPECT_EQ(w->PictureSet->pos(), QPoint(2, 25));
    Click(w->ImageOptions);
    EXPECT_FALSE(w->PictureSet->isVisible());
    Click(w->ImageOptions);
    Click(w->ImageSetdown);
    EXPECT_FALSE(w->PictureSet->isVisible());

    // Cancelled: nothing changes.
    const int rowsBefore = int(eventTexts(*w).size());
    // Option button 2 opens the template file dialog. No file is queued, so it is cancelled and
    // nothing changes, not even the event log.
    w->ImageSet_Click(2);
    EXPECT_EQ(w->ACMFileName, "");
    EXPECT_EQ(w->Text1->text(), "");
    EXPECT_EQ(eventTexts(*w).size(), rowsBefore);
    EXPECT_TRUE(ui.fileDialogs().last().filter.startsWith("Wav files (*.wav)|*.wav"));
    EXPECT_EQ(ui.fileDialogs().last().title, "");

    // A file that is no WAV: chosen, but no format to show.
    ASSERT_TRUE(WriteWholeFile(HomeFile("fake.wav"), "not a wav"));
    ui.queueFiles(QFileInfo(HomeFile("fake.wav")).path(), {"fake.wav"});
    // A file is taken as chosen even when it cannot be read as WAV, which leaves the format box
    // empty.
    w->ImageSet_Click(2);
    EXPECT_EQ(w->ACMFileName, HomeFile("fake.wav"));
    EXPECT_EQ(w->Text1->text(), "");

    // 800 mono samples at 11025 Hz, which the box then shows as "11,025 Hz".
    ASSERT_TRUE(WriteMonoWav(HomeFile("voice.wav"), std::vector<short>(800, 100), 11025));
    ui.queueFiles(QFileInfo(HomeFile("voice.wav")).path(), {"voice.wav"});
    w->ImageSet_Click(2);
    EXPECT_EQ(w->ACMFileName, HomeFile("voice.wav"));
    EXPECT_TRUE(w->Text1->text().contains("11,025 Hz")) << w->Text1->text().toStdString();
    EXPECT_EQ(eventTexts(*w).last(), "Set ACM Format parameters ");
}

TEST_F(ConverterTest, TheEncoderOptionButtonsOpenTheirDialogsAndLog)
{
    auto w = open();
    for (int i = 0; i < 2; ++i) {
        QString opened;
        // Runs once the modal dialog's event loop has started. It records which dialog is active
        // and rejects it, so ImageSet_Click can return.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->objectName();
                dialog->reject();
            }
        });
        w->ImageSet_Click(i);
        EXPECT_EQ(opened, i == 0 ? "ConverterfrmMP3" : "ConverterfrmOgg");
    }
    // mid(2) skips the two rows that were already there, leaving one row per button.
    EXPECT_EQ(eventTexts(*w).mid(2),
              QStringList({"Set MP3 Format parameters ", "Set Ogg Vorbis Format parameters "}));
}

namespace L = ConverterLayout;

namespace {

// The boxes of the panel by name, and what each was seen to show.
struct ShownTexts {
    // Each box is paired with its name, seen holds the texts already measured for each box so each
    // one is measured once, and cut collects the texts that overflowed.
    QList<std::pair<const char*, const FormatStringBox*>> boxes;
    QStringList cut;
    QHash<QString, QSet<QString>> seen;

    // Notes what every box shows now: a text that needs more room than its
    // box gives it (wider or more lines) is cut.
    void look()
    {
        for (const auto& [name, box] : boxes) {
            const QString text = box->text();
            // Empty texts are skipped, so a box that is cleared, as the MP2 box is at 8,000 Hz,
            // never counts as seen.
            if (text.isEmpty() || seen[name].contains(text))
                continue;
            seen[name].insert(text);
            const QRect room = box->contentsRect();
            // Lays the text out with word wrap inside the box's contents rect. A result that
            // reaches outside it needs more width or more lines than the box has.
            const QRect needed =
                box->fontMetrics().boundingRect(room, int(box->alignment()) | Qt::TextWordWrap, text);
            if (!room.contains(needed))
                cut << QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                           .arg(name, text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height());
        }
    }
};

}

TEST_F(ConverterTest, EveryFormatTextThePanelCanShowStandsWholeInItsBox)
{
    auto w = open();
    Click(w->ImageOptions);
    ShownTexts shown;
    shown.boxes = {{"MP3", w->txtMP3FormatString},   {"OGG", w->txtOGGFormatString},
                   {"template", w->Text1},           {"WMA", w->txtWMAFormatString},
                   {"ADPCM", w->txtADPCMFormatString}, {"GSM", w->txtGSMFormatString},
                   {"DSP", w->txtDSPFormatString},   {"VOX", w->txtVOXFormatString},
                   {"A-LAW", w->txtULAWFormatString}, {"MP2", w->txtMP2FormatString},
                   {"G.723", w->txtG723FormatString}, {"G.726", w->txtG726FormatString}};

    // The panel's own choices: every rate, both channel counts, every bit depth.
    for (int rate = 0; rate < int(FrequencyChoices.size()); ++rate) {
        QTest::mouseClick(w->opFreq[rate], Qt::LeftButton, {}, QPoint(6, 9));
        for (int channels = 1; channels <= 2; ++channels) {
            QTest::mouseClick(w->opChannels[channels], Qt::LeftButton, {}, QPoint(6, 9));
            for (int bits = 0; bits < w->cmbG726Bits->count(); ++bits) {
                w->cmbG726Bits->setCurrentIndex(bits);
                w->cmbG726Bits_Click();
                // The G.723 index is taken modulo its own count, in case its list is shorter than
                // the G.726 one.
                w->cmbG723Bits->setCurrentIndex(bits % w->cmbG723Bits->count());
                w->cmbG723Bits_Click();
                shown.look();
            }
        }
    }
    for (int profile = w->udWMAProfile->minimum(); profile <= w->udWMAProfile->maximum(); ++profile) {
        w->udWMAProfile->setValue(profile);
        shown.look();
    }

    // What the MP3 and Ogg Vorbis dialogs can set: every rate and bit rate
    // of their lists, each channel mode, variable rates and qualities.
    AudioFile2& writer = *w->FileW;
    for (const FrequencyItem& rate : FrequencyItems) {
        for (const int kbps : BitrateSteps) {
            for (const int mode : {0, 1, 2, 3, 4}) {
                for (const int vbr : {-1, 0, 4}) {
                    MP3LameSettings mp3;
                    mp3.Frequency = rate.hz;
                    mp3.Bitrate = kbps;
                    mp3.Channels = mode == 0 ? 1 : 2;
                    // Mode 0 stands for mono with one channel, and std::max turns its ChannelMode
                    // into 1. Modes 1 to 4 are stereo with that channel mode.
                    mp3.ChannelMode = int16_t(std::max(mode, 1));
                    mp3.VBRMethod = int16_t(vbr);
                    mp3.ABRBitrate = int16_t(kbps);
                    writer.SetFormatMP3Lame(mp3);
                    w->txtMP3FormatString->setText(writer.FormatString());
                    writer.SetFormatMP2(mp3.Frequency, mp3.Bitrate, Mp2ModeFor(mp3));
                    w->txtMP2FormatString->setText(writer.FormatString());
                    shown.look();
                }
            }
            for (const int channels : {1, 2}) {
                writer.SetFormatOggVorbis(rate.hz, channels, kbps, 0, 0, -1);
                w->txtOGGFormatString->setText(writer.FormatString());
                shown.look();
            }
        }
        for (const int quality : {0, 555, 1000}) {
            writer.SetFormatOggVorbis(rate.hz, 2, 128, 0, 0, quality);
            w->txtOGGFormatString->setText(writer.FormatString());
            shown.look();
        }
    }

    // Template WAV files of the kinds a user may pick.
    struct Template {
        const char* name;
        int subtype;
        int rate;
        int channels;
    };
    const Template templates[] = {
        {"u8.wav", SF_FORMAT_PCM_U8, 11025, 1},        {"pcm24.wav", SF_FORMAT_PCM_24, 48000, 2},
        {"float.wav", SF_FORMAT_FLOAT, 96000, 2},      {"ima.wav", SF_FORMAT_IMA_ADPCM, 22050, 2},
        {"ms.wav", SF_FORMAT_MS_ADPCM, 44100, 2},      {"gsm.wav", SF_FORMAT_GSM610, 8000, 1},
        {"alaw.wav", SF_FORMAT_ALAW, 8000, 1},
    };
    for (const Template& t : templates) {
        // Each template tone lasts a tenth of a second, rate / 10 frames, for example 4410 frames
        // at 44100 Hz.
        ASSERT_TRUE(WriteWav(HomeFile(t.name), MakeTone(440, -6, t.rate / 10, t.rate, t.channels), t.subtype))
            << t.name;
        ui.queueFiles(QFileInfo(HomeFile(t.name)).path(), {t.name});
        w->ImageSet_Click(2);
        EXPECT_FALSE(w->Text1->text().isEmpty()) << t.name;
        shown.look();
    }

    // On failure the message lists every cut text with the size it needs and the size it has.
    EXPECT_TRUE(shown.cut.isEmpty()) << shown.cut.join('\n').toStdString();
    // Each box must have shown at least one text, so none goes unchecked.
    for (const auto& [name, box] : shown.boxes)
        EXPECT_FALSE(shown.seen[name].isEmpty()) << name;
    // Texts too long for one line were among them, where the boxes have two.
    for (const auto& [name, box] : shown.boxes) {
        // The box is copied into the capture because a C++17 lambda cannot capture a structured
        // binding.
        const auto wider = [box = box](const QString& text) {
            return box->fontMetrics().horizontalAdvance(text) > box->contentsRect().width();
        };
        const QSet<QString>& texts = shown.seen[name];
        // A box taller than one line must have shown a text wider than itself, so its second line
        // was actually used by the checks.
        if (box->height() > L::LineBoxHeight)
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), wider)) << name;
    }
}
