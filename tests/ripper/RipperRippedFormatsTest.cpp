// The MP3, Ogg Vorbis and WMA option dialogs driven through their controls,
// then a track ripped through the window: the "Set format " row after each
// dialog and the headers the encoder wrote into the ripped file.

#include "RipperFixture.h"

#include "platform/controls/ImageControl.h"
#include "platform/controls/UpDown.h"
#include "ripper/RipfrmMP3.h"
#include "ripper/RipfrmOgg.h"
#include "ripper/RipfrmWMA.h"
#include "support/EncodedHeaders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <set>
#include <tuple>

namespace {

// The window's format buttons and command 7, which opens the options of the
// format chosen.
constexpr int kMp3Button = 1;
constexpr int kWmaButton = 2;
constexpr int kOggButton = 3;
// Command 7 opens the dialog of whichever format ImageOpt_Click chose last, so each test picks its
// format first.
constexpr int kFormatOptions = 7;

// Rips the disc's first track into folder; the ripped file's bytes.
QByteArray RipFirstTrack(RipfrmMain& w, const QString& folder, const QString& extension)
{
    // Each rip goes to its own folder, so a file from an earlier case cannot pass for this one.
    w.txtOutputDirectory->setText(qEnvironmentVariable("TUNEMILL_HOME") + "/" + folder);
    w.ImageCMDButton_Click(0);
    // EXPECT is used, not ASSERT, because gtest's ASSERT macros need a void function. After a
    // timeout the file check still reports.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Ripping(); }, 30000));
    QFile file(w.txtOutputDirectory->text() + "/Session1_Track1" + extension);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// A second and a half of CD audio: some sixty MP3 frames at 44,100 Hz.
TestCdImage OneTrackDisc()
{
    // 113 sectors at 75 per second is about 1.5 s: 113 * 588 = 66,444 samples, about 58 frames of
    // 1,152 samples.
    return TestCdImage{{{113}}, {}};
}

struct Mp3Case {
    const char* name;
    std::function<void(RipfrmMP3&)> choose;  // before Ok
    const char* formatText;
    // The version is 1, 2 or 25 for MPEG 2.5, as the cases use it.
    int version, rate;
    int mode;                   // 0 stereo, 1 joint, 2 dual, 3 mono
    int minKbps, maxKbps;       // of every audio frame; equal for a constant bit rate
    bool protection = false;
    int emphasis = 0;           // the header's two bits
    // An empty word means the first frame carries neither tag.
    const char* tagWord = "";   // LAME's first frame: "Xing", "Info" or none
};

void Expect(const Mp3Case& c, const QByteArray& mp3)
{
    EXPECT_EQ(LameTagWord(mp3), QByteArray(c.tagWord));
    const std::vector<FrameHeader> frames = AudioFrameHeaders(mp3);
    // More than ten frames rules out a file holding little beyond a tag frame.
    ASSERT_GT(frames.size(), 10u);
    // The first frame that differs, not all sixty.
    const auto chosen = std::make_tuple(c.version, 3, c.rate, c.mode, c.protection, c.emphasis);
    std::set<int> rates;
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameHeader& f = frames[i];
        rates.insert(f.kbps);
        const auto written = std::make_tuple(f.version, f.layer, f.rate, f.mode, f.protection, f.emphasis);
        // Only the first differing frame is reported. The break also stops collecting bit rates,
        // which matters only once a frame has already failed.
        if (written != chosen) {
            EXPECT_EQ(written, chosen) << "frame " << i << ": version, layer, rate, mode, CRC, emphasis";
            break;
        }
    }
    // std::set is ordered, so begin() is the lowest bit rate seen and rbegin() the highest.
    EXPECT_GE(*rates.begin(), c.minKbps);
    EXPECT_LE(*rates.rbegin(), c.maxKbps);
    // VBR and ABR frames change their bit rate with the music.
    if (c.minKbps != c.maxKbps) {
        EXPECT_GT(rates.size(), 1u);
    }
}

void OnTab(RipfrmMP3& d, Mp3Tab tab)
{
    // Some cases set General-page controls before changing page, which this helper leaves to the
    // caller.
    d.tabMP3->setCurrentIndex(tab);
}

}

TEST_F(RipperTest, EachMp3DialogChoiceIsInTheNextRippedFilesFrames)
{
    setDrives({image("Disc", OneTrackDisc())});
    auto w = open();
    // MP3 is chosen so that command 7 opens RipfrmMP3.
    w->ImageOpt_Click(kMp3Button);

    // The slider steps match the expected texts: 6 gives 64, 11 gives 192 and 3 gives 96 kbit/s.
    // Frequency indices 4, 6 and 8 give 22,050, 32,000 and 48,000 Hz.
    const Mp3Case cases[] = {
        {"Ok at once: Fast Standard", [](RipfrmMP3&) {}, "MPEG 1 Layer 3, 44,100 Hz, VBR, Joint Stereo", 1, 44100, 1,
         8, 320, false, 0, "Xing"},
        {"Insane", [](RipfrmMP3& d) { d.opAltPreset[5]->click(); },
         "MPEG 1 Layer 3, 44,100 Hz, 320 kbps, Joint Stereo", 1, 44100, 1, 320, 320, false, 0, "Info"},
        {"Preset Phone",
         [](RipfrmMP3& d) {
             OnTab(d, Mp3TabPreset);
             d.opPreset[1]->click();
         },
         "MPEG 2.5 Layer 3, 8,000 Hz, 16 kbps, Mono", 25, 8000, 3, 16, 16},  // too short a frame for LAME's tag
        {"General: 22,050 Hz mono 64 kbit/s",
         [](RipfrmMP3& d) {
             OnTab(d, Mp3TabGeneral);
             d.cmbFrequency->setCurrentIndex(4);
             d.cmbChMode->setCurrentIndex(0);
             d.sldrBitrate->setValue(6);
         },
         "MPEG 2 Layer 3, 22,050 Hz, 64 kbps, Mono", 2, 22050, 3, 64, 64, false, 0, "Info"},
        {"General: 48,000 Hz stereo 192 kbit/s",
         [](RipfrmMP3& d) {
             OnTab(d, Mp3TabGeneral);
             d.cmbFrequency->setCurrentIndex(8);
             d.cmbChMode->setCurrentIndex(1);
             d.sldrBitrate->setValue(11);
         },
         "MPEG 1 Layer 3, 48,000 Hz, 192 kbps, Stereo", 1, 48000, 0, 192, 192, false, 0, "Info"},
        {"Expert: CRC, 50/15 us, dual channels at 32,000 Hz",
         [](RipfrmMP3& d) {
             d.cmbFrequency->setCurrentIndex(6);
             d.cmbChMode->setCurrentIndex(4);
             OnTab(d, Mp3TabExpert);
             d.chErrorProtection->click();
             // Emphasis index 1 gives header bits 1. Index 2, below, gives bits 3.
             d.cmbEmphasis->setCurrentIndex(1);
         },
         "MPEG 1 Layer 3, 32,000 Hz, 128 kbps, Dual Channel", 1, 32000, 2, 128, 128, true, 1, "Info"},
        {"Expert: CRC, CCITT J.17, forced joint stereo",
         [](RipfrmMP3& d) {
             d.cmbChMode->setCurrentIndex(3);
             OnTab(d, Mp3TabExpert);
             d.chErrorProtection->click();
             d.cmbEmphasis->setCurrentIndex(2);
         },
         "MPEG 1 Layer 3, 44,100 Hz, 128 kbps, Joint Stereo", 1, 44100, 1, 128, 128, true, 3, "Info"},
        // With VBR and ABR the bit-rate slider gives the floor.
        {"VBR new, 64 kbit/s enforced to 160 kbit/s",
         [](RipfrmMP3& d) {
             d.sldrBitrate->setValue(6);
             OnTab(d, Mp3TabVbr);
             d.cmbVBRCodingMethod->setCurrentIndex(3);
             // The method-change handler is called by hand after the index is set.
             d.cmbVBRCodingMethod_Click();
             d.sldrVbrBitrate->setValue(10);
             d.udVbrQuality->setValue(6);
             // With the floor enforced, no frame goes below the slider's 64 kbit/s. The VBR
             // slider's step 10 caps frames at 160.
             d.chStrictlyEnforceMinBitrate->click();
         },
         "MPEG 1 Layer 3, 44,100 Hz, VBR, Joint Stereo", 1, 44100, 1, 64, 160, false, 0, "Xing"},
        {"ABR 96 kbit/s without a VBR header",
         [](RipfrmMP3& d) {
             d.sldrBitrate->setValue(3);
             OnTab(d, Mp3TabVbr);
             d.cmbVBRCodingMethod->setCurrentIndex(5);
             d.cmbVBRCodingMethod_Click();
             d.udAbrBitrate->setValue(96);
             // This click clears the VBR header, so the case expects no tag word and frames
             // anywhere from 8 to 320.
             d.chWriteVBRHeader->click();
         },
         "MPEG 1 Layer 3, 44,100 Hz, VBR, Joint Stereo", 1, 44100, 1, 8, 320},
        {"Command line",
         [](RipfrmMP3& d) {
             OnTab(d, Mp3TabCommandLine);
             // LAME's -p turns on CRC and -t writes no tag frame. The case expects protection and
             // an empty tag word.
             d.txtCommLine->setPlainText("-b 96 -m s --resample 48 -p -t");
         },
         "MPEG 1 Layer 3, 48,000 Hz, 96 kbps, Stereo", 1, 48000, 0, 96, 96, true},
    };
    int folder = 0;
    for (const Mp3Case& c : cases) {
        SCOPED_TRACE(c.name);
        whileOpen<RipfrmMP3>([&] { w->ImageCMDButton_Click(kFormatOptions); }, [&](RipfrmMP3& d) {
            c.choose(d);
            Click(d.ImageCMD[0]);
        });
        EXPECT_EQ(eventTexts(*w).last(), QStringLiteral("Set format ") + c.formatText);
        // ++folder gives folders 1, 2 and so on, one per case.
        Expect(c, RipFirstTrack(*w, QString::number(++folder), ".mp3"));
    }

    // Settings the encoder refuses: Ok still closes, and the next rip keeps
    // the last format.
    const Mp3Case& last = cases[std::size(cases) - 1];
    whileOpen<RipfrmMP3>([&] { w->ImageCMDButton_Click(kFormatOptions); }, [](RipfrmMP3& d) {
        OnTab(d, Mp3TabGeneral);
        d.cmbFrequency->setCurrentIndex(0);
        d.sldrBitrate->setValue(14);
        Click(d.ImageCMD[0]);
    });
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().at(0).text, "Incorrect format");
    // No new "Set format " row follows the refusal, so the last row is still the command line's.
    EXPECT_EQ(eventTexts(*w).last(), QStringLiteral("Set format ") + last.formatText);
    Expect(last, RipFirstTrack(*w, "refused", ".mp3"));
}

namespace {

struct OggCase {
    const char* name;
    std::function<void(RipfrmOgg&)> choose;  // before Ok
    const char* formatText;
    int rate, channels;
    int nominalLow, nominalHigh;  // bit/s; equal unless the quality decides
    int minimum, maximum;         // bit/s, 0 for unset
};

// Unset limits are 0 or -1 in the header, as libvorbis writes them.
void ExpectLimit(int header, int expected)
{
    // Only a set limit is matched exactly. An unset one may be 0 or -1.
    if (expected > 0)
        EXPECT_EQ(header, expected);
    else
        EXPECT_LE(header, 0);
}

void Expect(const OggCase& c, const QByteArray& ogg)
{
    const auto h = FirstVorbisIdHeader(ogg);
    // The check stops here when no header is found, so h is never dereferenced empty.
    ASSERT_TRUE(h);
    EXPECT_EQ(h->rate, c.rate);
    EXPECT_EQ(h->channels, c.channels);
    EXPECT_GE(h->nominalBitrate, c.nominalLow);
    EXPECT_LE(h->nominalBitrate, c.nominalHigh);
    ExpectLimit(h->minimumBitrate, c.minimum);
    ExpectLimit(h->maximumBitrate, c.maximum);
}

}

TEST_F(RipperTest, EachOggDialogChoiceIsInTheNextRippedFilesIdentificationHeader)
{
    setDrives({image("Disc", OneTrackDisc())});
    auto w = open();
    w->ImageOpt_Click(kOggButton);

    const OggCase cases[] = {
        {"Ok at once", [](RipfrmOgg&) {}, "Ogg Vorbis, 44,100 Hz, 128 kbps, Stereo", 44100, 2, 128000, 128000, 0, 0},
        {"8,000 Hz mono at 24 kbit/s",
         [](RipfrmOgg& d) {
             d.cmbFrequency->setCurrentIndex(0);
             d.cmbChMode->setCurrentIndex(0);
             d.sldrBitrate->setValue(2);
         },
         "Ogg Vorbis, 8,000 Hz, 24 kbps, Mono", 8000, 1, 24000, 24000, 0, 0},
        {"VBR 96 to 192 kbit/s around 128",
         [](RipfrmOgg& d) {
             d.chVbr->click();
             // Steps 7 and 11 give minimum 96 and maximum 192 kbit/s. The nominal rate stays at
             // 128.
             d.sldrMinBitrate->setValue(7);
             d.sldrMaxBitrate->setValue(11);
         },
         "Ogg Vorbis, 44,100 Hz, VBR, Stereo", 44100, 2, 128000, 128000, 96000, 192000},
        // libvorbis's own bit rates for stereo at 44,100 Hz: about 96 kbit/s
        // at quality 2, 112 at 3.
        {"quality 2.5 over VBR",
         [](RipfrmOgg& d) {
             d.chVbr->click();
             // The bit-rate slider is moved to 14 with quality on. The expected nominal rate still
             // comes from quality 2.5 alone.
             d.sldrBitrate->setValue(14);
             d.chQuality->click();
             // Slider value 250 shows as "Quality 2.50".
             d.sldrQuality->setValue(250);
         },
         "Ogg Vorbis, 44,100 Hz, Quality 2.50, Stereo", 44100, 2, 96000, 112000, 0, 0},
    };
    int folder = 0;
    for (const OggCase& c : cases) {
        SCOPED_TRACE(c.name);
        whileOpen<RipfrmOgg>([&] { w->ImageCMDButton_Click(kFormatOptions); }, [&](RipfrmOgg& d) {
            c.choose(d);
            Click(d.ImageCMD[0]);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(eventTexts(*w).last(), QStringLiteral("Set format ") + c.formatText);
        Expect(c, RipFirstTrack(*w, QString::number(++folder), ".ogg"));
    }

    // A bit rate the encoder cannot make at the rate: the dialog stays open
    // and the next rip keeps the last format.
    const OggCase& last = cases[std::size(cases) - 1];
    whileOpen<RipfrmOgg>([&] { w->ImageCMDButton_Click(kFormatOptions); }, [](RipfrmOgg& d) {
        d.cmbFrequency->setCurrentIndex(0);
        d.sldrBitrate->setValue(14);
        Click(d.ImageCMD[0]);
        // The refused format leaves the dialog open. Command 1 then closes it so whileOpen can
        // return.
        EXPECT_TRUE(d.isVisible());
        Click(d.ImageCMD[1]);
    });
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().at(0).text, "Incorrect format");
    EXPECT_EQ(eventTexts(*w).last(), QStringLiteral("Set format ") + last.formatText);
    Expect(last, RipFirstTrack(*w, "refused", ".ogg"));
}

namespace {

struct WmaCase {
    const char* name;
    std::function<void(RipfrmWMA&)> act;  // closes the dialog
    const char* formatText;
    int rate, channels, kbps;
};

}

TEST_F(RipperTest, EachWmaDialogProfileIsInTheNextRippedFilesAsfHeader)
{
    setDrives({image("Disc", OneTrackDisc())});
    auto w = open();
    w->ImageOpt_Click(kWmaButton);
    // The sign of count picks the direction, and its absolute value gives the number of steps.
    const auto steps = [](RipfrmWMA& d, int count) {
        for (int i = 0; i < std::abs(count); ++i)
            count > 0 ? d.udWMAProfile->stepUp() : d.udWMAProfile->stepDown();
    };

    // Each opening starts at profile 10, so the cases trace as 10, 10 + 2 = 12, 12 applied and 15
    // cancelled, 10 - 11 held at 0, and 10 + 38 held at 47.
    const WmaCase cases[] = {
        {"Ok at once: profile 10", [](RipfrmWMA& d) { Click(d.ImageCMD[0]); },
         "Windows Media Audio V2, 22,050 Hz, 40 kbps, Stereo", 22050, 2, 40},
        {"up to 12, Ok",
         [&](RipfrmWMA& d) {
             steps(d, 2);
             Click(d.ImageCMD[0]);
         },
         "Windows Media Audio V2, 22,050 Hz, 48 kbps, Mono", 22050, 1, 48},
        {"12 applied, 15, Cancel",
         [&](RipfrmWMA& d) {
             steps(d, 2);
             Click(d.ImageCMD[2]);
             steps(d, 3);
             Click(d.ImageCMD[1]);
         },
         "Windows Media Audio V2, 22,050 Hz, 48 kbps, Mono", 22050, 1, 48},
        {"below 0, Ok",
         [&](RipfrmWMA& d) {
             steps(d, -11);
             Click(d.ImageCMD[0]);
         },
         "Windows Media Audio V2, 8,000 Hz, 24 kbps, Mono", 8000, 1, 24},
        {"above 47, Ok",
         [&](RipfrmWMA& d) {
             steps(d, 38);
             Click(d.ImageCMD[0]);
         },
         "Windows Media Audio V2, 48,000 Hz, 256 kbps, Stereo", 48000, 2, 256},
    };
    int folder = 0;
    QByteArray wma;
    for (const WmaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's action closes the dialog itself, so it is passed straight to whileOpen.
        whileOpen<RipfrmWMA>([&] { w->ImageCMDButton_Click(kFormatOptions); }, c.act);
        EXPECT_EQ(eventTexts(*w).last(), QStringLiteral("Set format ") + c.formatText);
        wma = RipFirstTrack(*w, QString::number(++folder), ".wma");
        const auto h = AsfAudioStreamHeader(wma);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->formatTag, 0x0161);  // WMA version 2
        EXPECT_EQ(h->rate, c.rate);
        EXPECT_EQ(h->channels, c.channels);
        // Bytes per second times 8 is bits per second: 40 kbit/s is 5,000 bytes per second.
        EXPECT_EQ(h->bytesPerSecond * 8, c.kbps * 1000);
        EXPECT_EQ(h->maximumBitrate, c.kbps * 1000);
    }
    // A cut header is none, never a read past the bytes.
    for (const qsizetype cut : {qsizetype(0), qsizetype(29), qsizetype(100), qsizetype(400)})
        EXPECT_FALSE(AsfAudioStreamHeader(wma.left(cut))) << cut;
}
