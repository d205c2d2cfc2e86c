// The five record format dialogs: what each applies to the file object and
// shows in the set-up dialog's format box.

#include "platform/audio/AudioFile2.h"
#include "platform/audio/WavFormatChooser.h"
#include "platform/ui/ScriptedUi.h"
#include "player/RecordFileTypes.h"
#include "player/RecordFormatDialogs.h"
#include "player/frmG726.h"
#include "player/frmMP3.h"
#include "player/frmRAW.h"
#include "player/frmVOX.h"
#include "player/frmWAV.h"

#include "support/QtPrinters.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Finds a radio button by object name among all the dialog's descendants; findChild gives null
// when no child has that name.
QRadioButton* option(QWidget* dialog, const char* name)
{
    return dialog->findChild<QRadioButton*>(QString::fromLatin1(name));
}

// Runs action on the modal dialog once it is shown.
void whenModal(std::function<void(QWidget*)> action)
{
    // ShowRecordFormatDialog runs the dialog modally and returns only once it closes, so the
    // clicks must come from a timer on its event loop. When no modal widget is active yet, the
    // timer is set again, so the action runs once, on the first modal widget found.
    QTimer::singleShot(10, [action] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else
            whenModal(action);
    });
}

}

TEST(RecordFormatDialogsTest, OkAppliesTheChosenFormatAndShowsItsText)
{
    struct Case {
        const char* what;
        int16_t type;
        // Object names of the radio buttons clicked, in this order, before OK.
        std::vector<const char*> clicks;
        AudioFormatInfo expected;  // the fields compared below
    };
    // A zero bits or bit rate marks a field left unchecked by the two ifs after the call.
    auto info = [](AudioCodec codec, int rate, int channels, int bits, int bitRate = 0) {
        AudioFormatInfo f;
        f.codec = codec;
        f.sampleRate = rate;
        f.channels = channels;
        f.bitsPerSample = bits;
        f.bitRate = bitRate;
        return f;
    };
    // In the chosen MP3 case, F6, P1 and MP10 must end at 22,050 Hz, mono and 24 kbps, going by
    // the expected values.
    const Case cases[] = {
        {"MP3 defaults", RecordFileType::Mp3, {}, info(AudioCodec::MpegLayer3, 44100, 2, 0, 128000)},
        {"MP3 chosen", RecordFileType::Mp3, {"F6", "P1", "MP10"}, info(AudioCodec::MpegLayer3, 22050, 1, 0, 24000)},
        {"VOX 8000", RecordFileType::Vox, {"F1"}, info(AudioCodec::OkiAdpcm, 8000, 1, 4)},
        // A .vox is read back at 8,000 Hz whatever it was written at.
        {"VOX 44100", RecordFileType::Vox, {"F7"}, info(AudioCodec::OkiAdpcm, 8000, 1, 4)},
        {"RAW defaults", RecordFileType::Raw, {}, info(AudioCodec::Pcm, 44100, 2, 16)},
        {"RAW A-law mono", RecordFileType::Raw, {"C2", "P1"}, info(AudioCodec::ALaw, 44100, 1, 8)},
        {"RAW mu-law 6000", RecordFileType::Raw, {"C3", "F9"}, info(AudioCodec::MuLaw, 6000, 2, 8)},
        {"G.726 3 bit", RecordFileType::G726, {"Option1_1"}, info(AudioCodec::G726, 8000, 1, 3, 24000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioFile2 file;
        ASSERT_EQ(SetDefaultRecordFormat(file, c.type), 0);
        QLineEdit text4(QStringLiteral("before"));
        // Registered before the dialog opens. ImageCMD0 is pressed here to accept, while the next
        // test presses ImageCMD1 to cancel.
        whenModal([&](QWidget* dialog) {
            for (const char* name : c.clicks)
                option(dialog, name)->click();
            dialog->findChild<QPushButton*>(QStringLiteral("ImageCMD0"))->click();
        });
        // Blocks until the timer's click closes the dialog; text4 should then hold the format
        // text.
        ShowRecordFormatDialog(c.type, file, text4, nullptr);
        const AudioFormatInfo got = file.CurrentFormat();
        EXPECT_EQ(got.codec, c.expected.codec);
        EXPECT_EQ(got.sampleRate, c.expected.sampleRate);
        EXPECT_EQ(got.channels, c.expected.channels);
        // MP3 cases give 0 bits, and the VOX and RAW cases give 0 bit rate, so those fields are
        // skipped.
        if (c.expected.bitsPerSample) {
            EXPECT_EQ(got.bitsPerSample, c.expected.bitsPerSample);
        }
        if (c.expected.bitRate) {
            EXPECT_EQ(got.bitRate, c.expected.bitRate);
        }
        EXPECT_FALSE(file.FormatString().isEmpty());
        // Exact equality shows that OK wrote the file's own format text into the box, replacing
        // "before".
        EXPECT_EQ(text4.text(), file.FormatString());
    }
}

TEST(RecordFormatDialogsTest, CancelAppliesNothingAndEveryOpeningStartsFromTheDefaults)
{
    AudioFile2 file;
    ASSERT_EQ(SetDefaultRecordFormat(file, RecordFileType::Vox), 0);
    const QString before = file.FormatString();
    QLineEdit text4(QStringLiteral("kept"));
    // Two openings: the second proves that the first opening's F1 click, which was cancelled, was
    // not kept, since the dialog must again open on F7.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        bool defaultsShown = false;
        whenModal([&](QWidget* dialog) {
            defaultsShown = option(dialog, "F7")->isChecked() && !option(dialog, "F1")->isChecked();
            option(dialog, "F1")->click();
            dialog->findChild<QPushButton*>(QStringLiteral("ImageCMD1"))->click();
        });
        ShowRecordFormatDialog(RecordFileType::Vox, file, text4, nullptr);
        EXPECT_TRUE(defaultsShown);
        // After Cancel, neither the file's format nor the box may change; 8,000 Hz is the VOX
        // starting rate.
        EXPECT_EQ(file.FormatString(), before);
        EXPECT_EQ(file.SampleRate(), 8000);
        EXPECT_EQ(text4.text(), QStringLiteral("kept"));
    }
}

TEST(RecordFormatDialogsTest, G726OpensOnFourBitsAndTheOthersOnTheirDefaults)
{
    AudioFile2 file;
    QLineEdit text4;
    frmG726 g726(file, text4, nullptr);
    EXPECT_EQ(g726.windowTitle(), QStringLiteral("Set CCUIT G.726 Format"));
    // 4 bit is the G.726 default; Option1_1 is the 3 bit choice used in the first test.
    EXPECT_TRUE(option(&g726, "Option1_2")->isChecked());
    EXPECT_EQ(option(&g726, "Option1_2")->text(), QStringLiteral("4 bit (32 kbps)"));
    frmMP3 mp3(file, text4, nullptr);
    EXPECT_TRUE(option(&mp3, "F7")->isChecked() && option(&mp3, "P2")->isChecked() && option(&mp3, "Mp7")->isChecked());
    frmRAW raw(file, text4, nullptr);
    EXPECT_TRUE(option(&raw, "C1")->isChecked());
    EXPECT_EQ(option(&raw, "C2")->text(), QStringLiteral("8-bit A-Law "));
    EXPECT_EQ(option(&raw, "F5")->text(), QStringLiteral("11025 "));
    frmVOX vox(file, text4, nullptr);
    EXPECT_EQ(vox.windowTitle(), QStringLiteral("Set VOX Format"));
    EXPECT_EQ(vox.ImageCMD.at(0)->text(), QStringLiteral("Ok"));
    EXPECT_EQ(vox.ImageCMD.at(1)->text(), QStringLiteral("Cancel"));
}

TEST(RecordFormatDialogsTest, WavButtonsApplyAtOnceAndARefusedFormatKeepsTheText)
{
    // While ui exists, message boxes are recorded in ui.messages() instead of waiting for a user;
    // the checks below rely on this.
    ScriptedUi ui;
    AudioFile2 file;
    QLineEdit text4(QStringLiteral("start"));
    frmWAV dialog(file, text4, nullptr);
    // Going by the click comments below: 0 takes a sample file's format, 1 GSM, 2 PCM, 3 the
    // format chooser, 4 ADPCM and 5 DSP.
    ASSERT_EQ(dialog.ImageCMD.size(), 6u);

    // GSM 6.10 is 8,000 Hz only: at the default 44,100 Hz it is refused.
    dialog.ImageCMD[1]->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Format Parametr not valid"));
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::None);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Tunemill"));
    EXPECT_EQ(text4.text(), QStringLiteral("start"));

    // P1 and F2 choose mono at 16,000 Hz, as the checks after the PCM click show.
    option(&dialog, "P1")->click();
    option(&dialog, "F2")->click();
    dialog.ImageCMD[2]->click();  // PCM
    EXPECT_EQ(file.CurrentFormat().codec, AudioCodec::Pcm);
    EXPECT_EQ(file.SampleRate(), 16000);
    EXPECT_EQ(file.Channels(), 1);
    EXPECT_EQ(text4.text(), file.FormatString());

    // F1 sets 8,000 Hz, the rate GSM 6.10 accepts, so this time GSM is applied.
    option(&dialog, "F1")->click();
    dialog.ImageCMD[1]->click();  // GSM at 8,000 Hz
    EXPECT_EQ(file.CurrentFormat().codec, AudioCodec::Gsm610);
    EXPECT_EQ(text4.text(), file.FormatString());
    dialog.ImageCMD[4]->click();  // ADPCM
    EXPECT_EQ(file.CurrentFormat().codec, AudioCodec::ImaAdpcm);
    EXPECT_EQ(text4.text(), file.FormatString());
    dialog.ImageCMD[5]->click();  // DSP
    EXPECT_EQ(file.CurrentFormat().codec, AudioCodec::G721);
    EXPECT_EQ(text4.text(), file.FormatString());
    // The count staying at one shows that none of GSM, ADPCM or DSP was refused after the rate
    // change.
    EXPECT_EQ(ui.messages().size(), 1) << "no further message";

    // The chooser returns 24-bit PCM WAV at 48,000 Hz, stereo, instead of asking. The script is
    // cleared right after so it does not reach later tests.
    WavFormatChooser::SetScript([](const WavOutput&) {
        return std::optional<WavOutput>(WavOutput{SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2});
    });
    dialog.ImageCMD[3]->click();  // From Menu
    WavFormatChooser::SetScript({});
    EXPECT_EQ(file.BitsPerSample(), 24);
    EXPECT_EQ(text4.text(), file.FormatString());
}

TEST(RecordFormatDialogsTest, LikeSampleTakesTheTemplatesFormatAndACancelChangesNothing)
{
    ScriptedUi ui;
    AudioFile2 file;
    QLineEdit text4(QStringLiteral("start"));
    frmWAV dialog(file, text4, nullptr);
    const QString before = file.FormatString();

    // The next file dialog is answered with Cancel, so Like Sample must change nothing.
    ui.queueFileCancel();
    dialog.ImageCMD[0]->click();
    EXPECT_EQ(file.FormatString(), before);
    EXPECT_EQ(text4.text(), QStringLiteral("start"));

    ASSERT_TRUE(WriteMonoWav(HomeFile("template.wav"), std::vector<short>(800, 100), 11025));
    // The next file dialog picks template.wav from the home folder, written mono at 11,025 Hz just
    // above.
    ui.queueFiles(HomeFile(""), {QStringLiteral("template.wav")});
    dialog.ImageCMD[0]->click();
    EXPECT_EQ(file.SampleRate(), 11025);
    EXPECT_EQ(file.Channels(), 1);
    EXPECT_EQ(text4.text(), file.FormatString());

    // One file dialog per click. The first must be an open dialog with a pipe-separated WAV
    // filter, an existing file required and no preset name.
    ASSERT_EQ(ui.fileDialogs().size(), 2);
    const FileDialogRequest& request = ui.fileDialogs()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filter, QStringLiteral("Wav files (*.wav)|*.wav|"));
    EXPECT_TRUE(request.flags & FileDialogFlags::FileMustExist);
    EXPECT_TRUE(request.fileName.isEmpty());
}
