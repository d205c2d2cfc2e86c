// The recorder's set-up dialog and its advanced dialog, on the null device's
// virtual mixer.

#include "platform/audio/AudioFile2.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/devices/VirtualMixer.h"
#include "platform/ui/Twips.h"
#include "player/RecordFileTypes.h"
#include "player/frmAdv.h"
#include "player/frmRecord.h"

#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

std::vector<VirtualMixerLine> namedLines(int count)
{
    std::vector<VirtualMixerLine> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({.name = QStringLiteral("Line %1").arg(i)});
    return lines;
}

// One recorder, file object and the main window's three numbers.
struct SetupFixture {
    AudioRecord2 record;
    AudioFile2 file;
    int16_t fileType = RecordFileType::Wav;
    int16_t flgRecord = 0;
    int16_t countSrc = 0;
    // The dialog writes countSrc and flgRecord back into these fields, as the checks of f.countSrc
    // and f.flgRecord show.
    RecorderShared shared() { return {record, file, fileType, flgRecord, countSrc}; }
};

}

TEST(RecorderSetupTest, MixerColumnsFollowTheDevicesLinesUpToEight)
{
    struct Case {
        int lines;
        int16_t countSrc;
        int frameHeightTwips;
        int dialogHeightTwips;
    };
    // countSrc ends as the index of the last column shown: -1 with no lines, 2 for three lines,
    // and 7 for twelve, since at most eight columns show. With no lines, the frame shrinks to
    // nothing and the dialog to 960 twips.
    for (const Case c : {Case{0, -1, 0, 960}, Case{3, 2, 4080, 5085}, Case{12, 7, 4080, 5085}}) {
        SCOPED_TRACE(c.lines);
        VirtualMixer::Shape(namedLines(c.lines));
        SetupFixture f;
        frmRecord dialog(f.shared(), nullptr);
        ASSERT_TRUE(dialog.Form_Load());
        EXPECT_EQ(f.countSrc, c.countSrc);
        // The dialog's sizes in twips are the least it takes; the font may ask more.
        EXPECT_GE(dialog.Frame14->height(), TwipsToPixelsY(c.frameHeightTwips));
        EXPECT_GE(dialog.height(), TwipsToPixelsY(c.dialogHeightTwips));
        EXPECT_GE(dialog.width(), TwipsToPixelsX(11730));
        // Column checks apply only when at least one line shows.
        if (c.countSrc >= 0) {
            EXPECT_TRUE(dialog.rect().contains(dialog.Frame14->geometry()));
            // As wide as its lines' columns, each at least its width in twips.
            EXPECT_GE(dialog.Frame14->width(), (c.countSrc + 1) * TwipsToPixelsX(1260));
            // The last line's select box must end inside the frame, so no column is cut off.
            const QWidget* lastColumn = dialog.chSelect[static_cast<size_t>(c.countSrc)];
            EXPECT_LE(lastColumn->geometry().right(), dialog.Frame14->width());
        }
        // With three lines, the frame must stay within the left half of the dialog.
        if (c.countSrc == 2)
            EXPECT_LE(dialog.Frame14->width(), dialog.width() / 2) << "no empty frame past the last line";
        if (c.lines == 3) {
            // A few lines stand side by side from the left, not spread over the frame.
            EXPECT_LE(dialog.slVolume[1]->x() - dialog.slVolume[0]->x(), dialog.width() / 4);
            EXPECT_LE(dialog.slVolume[0]->x(), dialog.width() / 8);
        }
        // The read-only format box looks read-only.
        EXPECT_TRUE(dialog.Text4->isReadOnly());
        EXPECT_EQ(dialog.Text4->palette().color(QPalette::Base), dialog.palette().color(QPalette::Disabled, QPalette::Base));
        // Columns past countSrc stay hidden; each shown column is labelled with its line's name.
        for (int i = 0; i < frmRecord::MixerColumns; ++i) {
            const auto at = static_cast<size_t>(i);
            EXPECT_EQ(dialog.slVolume[at]->isVisibleTo(&dialog), i <= c.countSrc) << i;
            if (i <= c.countSrc)
                EXPECT_EQ(dialog.Label[at]->text(), QStringLiteral("Line %1").arg(i));
        }
        // With no lines, the current line is 0, hence the max with 0.
        EXPECT_EQ(f.record.Line(), std::max<int>(c.countSrc, 0)) << "the current line is left at the last shown";
        // The virtual mixer offers a single device to choose.
        EXPECT_EQ(dialog.DeviceCombo->count(), 1);
        // Loading leaves flgRecord at 0; OK sets it, as OkAndCancelSetTheFlag checks.
        EXPECT_EQ(f.flgRecord, 0);
    }
}

// Every text of the dialog whole and inside its box, at the default font and
// at 125 %, with long line names.
TEST(RecorderSetupTest, EveryLabelReadsWholeAtTheDefaultFontAndAt125Percent)
{
    // Three lines with long names, one with a select box and one with a balance, so those controls
    // show too.
    VirtualMixer::Shape({{.name = QStringLiteral("Master Capture")},
                         {.name = QStringLiteral("Front Microphone"), .hasSelect = true},
                         {.name = QStringLiteral("Line In"), .hasBalance = true}});
    const QFont normal = QApplication::font();
    for (const double scale : {1.0, 1.25}) {
        SCOPED_TRACE(scale);
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * scale);
        // The application font is set before the dialog is built, so its layout uses the scaled
        // size. It is restored after the loop so later tests start from the normal font.
        QApplication::setFont(font);
        SetupFixture f;
        frmRecord dialog(f.shared(), nullptr);
        ASSERT_TRUE(dialog.Form_Load());
        std::vector<QRect> topRow;
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            // Hidden widgets and any widget without a parent widget are skipped; each other widget
            // must lie inside its parent.
            if (!w->isVisibleTo(&dialog) || !w->parentWidget())
                continue;
            const QRect box = w->geometry();
            EXPECT_TRUE(w->parentWidget()->rect().contains(box)) << w->metaObject()->className();
            const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w);
            // A word-wrapped label can be narrower than its size hint by wrapping, so only
            // unwrapped labels and buttons must reach their size hint.
            if (text && !(qobject_cast<QLabel*>(w) && qobject_cast<QLabel*>(w)->wordWrap())) {
                EXPECT_GE(box.width(), w->sizeHint().width()) << w->property("text").toString().toStdString();
                EXPECT_GE(box.height(), w->sizeHint().height()) << w->property("text").toString().toStdString();
            }
            // Widgets placed straight on the dialog, Frame14 aside, are compared pair by pair
            // below and must not overlap.
            if (w->parentWidget() == &dialog && w != dialog.Frame14)
                topRow.push_back(box);
        }
        for (size_t i = 0; i < topRow.size(); ++i)
            for (size_t j = i + 1; j < topRow.size(); ++j)
                EXPECT_FALSE(topRow[i].intersects(topRow[j])) << i << " " << j;
    }
    QApplication::setFont(normal);
}

TEST(RecorderSetupTest, OpeningSetsTheTypesStartingFormatAndShowsItsText)
{
    struct Case {
        int16_t type;
        AudioCodec codec;
        int rate;
        int channels;
    };
    const Case cases[] = {
        {RecordFileType::Wav, AudioCodec::Pcm, 44100, 2},
        {RecordFileType::Mp3, AudioCodec::MpegLayer3, 44100, 2},
        {RecordFileType::Vox, AudioCodec::OkiAdpcm, 8000, 1},
        {RecordFileType::Raw, AudioCodec::Pcm, 44100, 2},
        {RecordFileType::G726, AudioCodec::G726, 8000, 1},
        {9, AudioCodec::Pcm, 44100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetupFixture f;
        f.fileType = c.type;
        frmRecord dialog(f.shared(), nullptr);
        ASSERT_TRUE(dialog.Form_Load());
        const AudioFormatInfo format = f.file.CurrentFormat();
        EXPECT_EQ(format.codec, c.codec);
        EXPECT_EQ(format.sampleRate, c.rate);
        EXPECT_EQ(format.channels, c.channels);
        EXPECT_FALSE(f.file.FormatString().isEmpty());
        EXPECT_EQ(dialog.Text4->text(), f.file.FormatString());
    }
    // The MP3 bit rate and the G.726 bit depth are checked separately, as Case has no fields for
    // them.
    SetupFixture mp3;
    mp3.fileType = RecordFileType::Mp3;
    frmRecord dialog(mp3.shared(), nullptr);
    ASSERT_TRUE(dialog.Form_Load());
    EXPECT_EQ(mp3.file.CurrentFormat().bitRate, 128000);
    SetupFixture g726;
    g726.fileType = RecordFileType::G726;
    frmRecord g726Dialog(g726.shared(), nullptr);
    ASSERT_TRUE(g726Dialog.Form_Load());
    EXPECT_EQ(g726.file.BitsPerSample(), 4);

    // After a VOX format (4-bit codewords) WAV and RAW still open, on 16 bits.
    for (int16_t type : {RecordFileType::Wav, RecordFileType::Raw}) {
        SCOPED_TRACE(type);
        SetupFixture f;
        // SetFormatVOX leaves the file on 4-bit codewords; opening as WAV or RAW must bring bits
        // per sample back to 16.
        ASSERT_EQ(f.file.SetFormatVOX(8000), 0);
        f.fileType = type;
        frmRecord afterVox(f.shared(), nullptr);
        ASSERT_TRUE(afterVox.Form_Load());
        EXPECT_EQ(f.file.BitsPerSample(), 16);
        EXPECT_EQ(afterVox.Text4->text(), f.file.FormatString());
    }
}

TEST(RecorderSetupTest, WithoutARecordingDeviceOnlyTheFormatShows)
{
    // With the audio device set to none, the dialog must be exactly 960 twips high with an empty
    // mixer frame, whatever countSrc held.
    qputenv("TUNEMILL_AUDIO", "none");
    SetupFixture f;
    f.countSrc = 5;
    frmRecord dialog(f.shared(), nullptr);
    ASSERT_TRUE(dialog.Form_Load());
    EXPECT_EQ(dialog.DeviceCombo->count(), 0);
    EXPECT_FALSE(dialog.Text4->text().isEmpty());
    EXPECT_EQ(dialog.height(), TwipsToPixelsY(960));
    EXPECT_EQ(dialog.Frame14->height(), 0);
}

TEST(RecorderSetupTest, LineControlsShowAndSetWhatTheMixerAccepts)
{
    // Line In has a volume of 32768 and a balance of 30; CD has no volume control and one advanced
    // control, Boost.
    VirtualMixer::Shape({
        {.name = "Line In", .volume = 32768, .hasBalance = true, .balance = 30},
        {.name = "CD", .hasVolume = false, .advanced = {{.name = "Boost", .value = true}}},
    });
    SetupFixture f;
    frmRecord dialog(f.shared(), nullptr);
    ASSERT_TRUE(dialog.Form_Load());
    dialog.show();
    QSlider* volume0 = dialog.slVolume[0];
    EXPECT_TRUE(volume0->isEnabled());
    EXPECT_FALSE(dialog.slVolume[1]->isEnabled());
    EXPECT_TRUE(dialog.slBalance[0]->isEnabled());
    EXPECT_FALSE(dialog.slBalance[1]->isEnabled());
    EXPECT_EQ(dialog.slBalance[0]->value(), 30);
    // Line In has no advanced controls, so its Advanced button is hidden, while CD's shows.
    EXPECT_TRUE(dialog.cmdAdvanced[0]->isHidden());
    EXPECT_FALSE(dialog.cmdAdvanced[1]->isHidden());

    // The keyboard moves a slider as a click does; the top is the loudest.
    QTest::keyClick(volume0, Qt::Key_Home);
    f.record.SetLine(0);
    EXPECT_EQ(f.record.LineVolume(), 65535);
    // Slider value 0 matches mixer volume 65535: the slider runs opposite to the volume.
    EXPECT_EQ(volume0->value(), 0);
    QTest::keyClick(volume0, Qt::Key_PageDown);
    f.record.SetLine(0);
    EXPECT_LT(f.record.LineVolume(), 65535);
    // After PageDown, the slider must show 65535 minus the volume the mixer reports, not the raw
    // keyboard step.
    EXPECT_EQ(volume0->value(), 65535 - f.record.LineVolume()) << "the slider shows what the mixer kept";
    // End moves the balance slider to its far end, which the mixer stores as 100.
    QTest::keyClick(dialog.slBalance[0], Qt::Key_End);
    f.record.SetLine(0);
    EXPECT_EQ(f.record.LineBalance(), 100);
}

TEST(RecorderSetupTest, AnExclusiveSelectShowsOnEveryBox)
{
    VirtualMixer::Shape(VirtualMixer::DefaultShape());
    SetupFixture f;
    frmRecord dialog(f.shared(), nullptr);
    ASSERT_TRUE(dialog.Form_Load());
    dialog.show();
    EXPECT_EQ(dialog.chSelect[0]->text(), QStringLiteral("Select All"));
    EXPECT_EQ(dialog.chSelect[1]->text(), QStringLiteral("Select"));
    EXPECT_TRUE(dialog.chSelect[0]->isChecked());
    EXPECT_FALSE(dialog.chSelect[1]->isChecked());
    f.record.SetLine(1);
    QTest::mouseClick(dialog.chSelect[1], Qt::LeftButton);
    EXPECT_FALSE(dialog.chSelect[0]->isChecked());
    EXPECT_TRUE(dialog.chSelect[1]->isChecked());
    EXPECT_EQ(f.record.Line(), 1) << "the line current before the click stays current";
}

TEST(RecorderSetupTest, OkAndCancelSetTheFlag)
{
    SetupFixture f;
    frmRecord dialog(f.shared(), nullptr);
    ASSERT_TRUE(dialog.Form_Load());
    // Both buttons act on one dialog: OK sets the flag to -1, and a later Cancel sets it back to
    // 0.
    dialog.OKButton->click();
    EXPECT_EQ(f.flgRecord, -1);
    dialog.CancelButton->click();
    EXPECT_EQ(f.flgRecord, 0);
}

TEST(RecorderSetupTest, AdvancedControlsShowAsCheckBoxOrSliderAndKeepTheirSign)
{
    // Mic has a boolean Boost and an integer Gain of -300, one of each kind of advanced control.
    VirtualMixer::Shape({{.name = "Mic",
                          .advanced = {{.name = "Boost", .value = false}, {.name = "Gain", .value = -300}}}});
    AudioRecord2 record;
    record.SetLine(0);
    frmAdv dialog(record, nullptr);
    dialog.show();
    // The title is the current line's name followed by Advanced Properties.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Mic: Advanced Properties"));
    ASSERT_EQ(dialog.Combo1->count(), 2);
    EXPECT_EQ(dialog.Combo1->itemText(1), QStringLiteral("Gain"));
    EXPECT_TRUE(dialog.Check1->isVisible());
    EXPECT_FALSE(dialog.Slider1->isVisible());
    // A boolean control shows as a check box in a 3,750-twip dialog; an integer one shows as a
    // slider in a 5,520-twip dialog.
    EXPECT_EQ(dialog.width(), TwipsToPixelsX(3750));
    QTest::mouseClick(dialog.Check1, Qt::LeftButton);
    // The click writes true to the mixer at once.
    EXPECT_EQ(record.AdvancedValue(0), QVariant(true));
    EXPECT_TRUE(dialog.Check1->isChecked());

    dialog.Combo1->setCurrentIndex(1);
    EXPECT_FALSE(dialog.Check1->isVisible());
    EXPECT_TRUE(dialog.Slider1->isVisible());
    // The slider shows Gain's magnitude, 300. Right raises it to 301 and the mixer gets -301, with
    // the sign kept.
    EXPECT_EQ(dialog.Slider1->value(), 300);
    EXPECT_EQ(dialog.width(), TwipsToPixelsX(5520));
    QTest::keyClick(dialog.Slider1, Qt::Key_Right);
    EXPECT_EQ(record.AdvancedValue(1), QVariant(-301));
    EXPECT_EQ(dialog.Slider1->value(), 301);
}
