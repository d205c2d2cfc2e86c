// The main window's display options, Options.dat, read-outs, volume dial and
// visible playlist columns, through the real window.

#include "app/frmMain.h"
#include "ShellFixture.h"
#include "common/records/CurPath.h"
#include "common/records/OptionsRecord.h"
#include "common/records/UpdateSettings.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/AudioDisplay2.h"
#include "platform/controls/Equalizer2.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/ui/ScriptedUi.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSlider>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Each test gets a fresh ScriptedUi and at most one main window at a time. Calling start() again
// stands for a restart of the program.
class OptionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before every test, so it is already in effect when the first start() loads a
        // window.
        SkipFirstRunLiveUpdate();
    }
    // A fresh start of the program (the old window, if any, shut down first).
    frmMain& start()
    {
        // The old window is destroyed before the new one is built, so the two never coexist. A new
        // load reads whatever the previous window left in Options.dat. Any reference returned by
        // an earlier start() dangles after this, so tests stop using it once they start again.
        form.reset();
        form = std::make_unique<frmMain>();
        // EXPECT, not ASSERT: gtest's ASSERT macros return from the function and cannot be used in
        // one that returns a value.
        EXPECT_TRUE(form->Form_Load());
        // Lets events posted during the load run before the test inspects the window. The
        // equalizer bands, for example, reach the player through such an event.
        QApplication::processEvents();
        return *form;
    }
    ScriptedUi ui;
    std::unique_ptr<frmMain> form;
};

// The bytes of Options.dat exactly as the window last wrote them.
QByteArray optionsBytes()
{
    return ReadWholeFile(OptionsFilePath());
}

// Reads a little-endian signed 16-bit value, so offset + 2 must lie inside bytes.
int16_t int16At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<qint16>(bytes.constData() + offset);
}

// Reads seven 2-byte flags starting at PlaylistItems.offset. -1 marks a shown column and 0 a
// hidden one: after File Name is shown, flag 5 becomes -1.
std::vector<int16_t> storedColumns(const QByteArray& bytes)
{
    std::vector<int16_t> flags;
    for (int i = 0; i < 7; ++i)
        flags.push_back(int16At(bytes, OptionsLayout::PlaylistItems.offset + 2 * i));
    return flags;
}

// Returns the index of the only checked entry in [first, last], -1 if none is checked, and -2 if
// more than one is. For example, only entry 2 of 0..4 checked gives 2. For mOptions the play-mode
// group is entries 3..5.
int ticked(const QVector<QAction*>& entries, int first = 0, int last = 4)
{
    int found = -1;
    for (int i = first; i <= last; ++i)
        if (entries[i]->isChecked()) {
            // A second tick returns at once, so a menu with two ticks can never match an expected
            // index.
            if (found >= 0)
                return -2;  // more than one
            found = i;
        }
    return found;
}

// Reads eight widths, one more than the seven stored flags. Every expectation in these tests has
// the eighth at 0.
std::vector<int> columnWidths(const frmMain& f)
{
    std::vector<int> widths;
    for (int c = 0; c < 8; ++c)
        widths.push_back(f.ListViewPlaylist->ColumnWidth(c));
    return widths;
}

// Checks the state Initialize leaves: display entry 2, resolution entry 2 (1024), play-mode entry
// 3, startup flag unticked, an 80 ms timer, the display at (167, 84), the fifth frame piece
// visible and all twelve bands flat. It serves both for a first start and for starts that must
// ignore the stored record.
void expectInitialized(frmMain& f)
{
    EXPECT_EQ(ticked(f.Menus.mOptions1), 2);
    EXPECT_EQ(ticked(f.Menus.mOptions2), 2);
    EXPECT_EQ(ticked(f.Menus.mOptions, 3, 5), 3);
    EXPECT_FALSE(f.Menus.mOptions[12]->isChecked());
    EXPECT_EQ(f.AudioDisplay1->DisplayType(), 2);
    // Entry 2 of the sizes 64, 256, 1024, 4096, 16384.
    EXPECT_EQ(f.AudioDisplay1->FFTSize(), 1024);
    EXPECT_EQ(f.AudioPlayer->TimerInterval(), 80);
    EXPECT_EQ(f.AudioDisplay1->pos(), QPoint(167, 84));
    EXPECT_TRUE(f.PictureClp[4]->isVisible());
    for (int band = 1; band <= 12; ++band)
        EXPECT_EQ(f.Equalizer21->Band(band), 0.0f);
}

// The five standard columns shown (-1) and File Name and the seventh column hidden (0).
const std::vector<int16_t> StandardColumns = {-1, -1, -1, -1, -1, 0, 0};

}

// A first start with no Options.dat writes a 69-byte record and shows the five standard columns.
// Their widths are 165, 38, 40, 47 and 70, which sum to 360.
TEST_F(OptionsWindowTest, FirstStartCreatesTheFileWithTheColumnsAndInitializes)
{
    frmMain& f = start();
    const QByteArray bytes = optionsBytes();
    ASSERT_EQ(bytes.size(), 69);
    // The stored prefix is all zeros, not Initialize's choices. Because its startup flag is 0
    // rather than -1, a later start does not apply it.
    EXPECT_EQ(bytes.left(OptionsLayout::PlaylistItems.offset), QByteArray(OptionsLayout::PlaylistItems.offset, '\0'));
    EXPECT_EQ(storedColumns(bytes), StandardColumns);
    EXPECT_EQ(int16At(bytes, OptionsLayout::LastFolderLength.offset), 0);
    EXPECT_EQ(columnWidths(f), (std::vector<int>{165, 38, 40, 47, 70, 0, 0, 0}));
    expectInitialized(f);
    EXPECT_TRUE(f.ImageRepeatModeBut[0]->hasPicture());
}

TEST_F(OptionsWindowTest, SaveAsDefaultStoresTheOptionsAndARestartBringsThemBack)
{
    {
        frmMain& f = start();
        CurPath = QStringLiteral("/music/older/");
        // Stores CurPath as the record's trailing folder text, which the check below finds at
        // LastFolderOffset.
        SaveGetCurPath(QStringLiteral("SAVE"));
        f.Menus.mnplaylistitem[5]->trigger();  // File Name shown
        f.Menus.mOptions1[1]->trigger();       // Analog
        f.Menus.mOptions2[3]->trigger();       // 4096
        f.Menus.mOptions[4]->trigger();        // Shuffle
        f.Equalizer21->SetBand(3, 6.5f);
        f.Equalizer21->SetBand(12, -4.0f);
        f.Menus.mOptions[12]->trigger();       // Use Default on Startup
        EXPECT_TRUE(f.Menus.mOptions[12]->isChecked());
        f.Menus.mOptions[10]->trigger();       // Save as Default

        const QByteArray bytes = optionsBytes();
        // Bytes 0 to 2 hold the entry indices: display 1 (Analog), resolution 3 (4096) and
        // play-mode entry 4.
        EXPECT_EQ(uint8_t(bytes[0]), 1);
        EXPECT_EQ(uint8_t(bytes[1]), 3);
        EXPECT_EQ(uint8_t(bytes[2]), 4);
        float band3;
        // Bands are 4-byte floats starting with band 1, so band 3 sits at +8. The bits are read
        // little-endian and copied into a float with memcpy to reinterpret them.
        const quint32 bits = qFromLittleEndian<quint32>(bytes.constData() + OptionsLayout::EqualizerBands.offset + 8);
        std::memcpy(&band3, &bits, 4);
        EXPECT_EQ(band3, 6.5f);
        // A ticked Use Default on Startup is stored as -1.
        EXPECT_EQ(int16At(bytes, OptionsLayout::StartupDefault.offset), -1);
        EXPECT_EQ(storedColumns(bytes), (std::vector<int16_t>{-1, -1, -1, -1, -1, -1, 0}));
        EXPECT_EQ(bytes.mid(OptionsLayout::LastFolderOffset), QByteArray("/music/older/"));
        // Initialize resets only the window in memory; the file keeps Analog. The restart below
        // showing Analog proves the values come from the file.
        f.Initialize();
        EXPECT_EQ(ticked(f.Menus.mOptions1), 2);
    }
    // The startup flag is -1, so this start applies the stored record, and the remembered folder
    // comes back as CurPath.
    frmMain& f = start();
    EXPECT_EQ(ticked(f.Menus.mOptions1), 1);
    EXPECT_EQ(f.AudioDisplay1->DisplayType(), 1);
    // Analog uses a 30 ms timer; the Initialize display uses 80 ms.
    EXPECT_EQ(f.AudioPlayer->TimerInterval(), 30);
    EXPECT_EQ(ticked(f.Menus.mOptions2), 3);
    EXPECT_EQ(f.AudioDisplay1->FFTSize(), 4096);
    EXPECT_EQ(ticked(f.Menus.mOptions, 3, 5), 4);
    EXPECT_TRUE(f.ImageRepeatModeBut[1]->hasPicture());
    EXPECT_TRUE(f.Menus.mOptions[12]->isChecked());
    EXPECT_EQ(f.Equalizer21->Band(3), 6.5f);
    EXPECT_EQ(f.Equalizer21->Band(12), -4.0f);
    // A shown File Name column is laid out 200 wide.
    EXPECT_EQ(f.ListViewPlaylist->ColumnWidth(5), 200);
    EXPECT_EQ(CurPath, "/music/older/");
    // The panel's bands reach the player through its change event.
    QApplication::processEvents();
    EXPECT_TRUE(f.AudioPlayer->EqualizerEnabled());
    // The player's equalizer array is zero-based: band 3 is [2] and band 12 is [11].
    EXPECT_EQ(f.AudioPlayer->Equalizer()[2], 6.5f);
    EXPECT_EQ(f.AudioPlayer->Equalizer()[11], -4.0f);
}

// The record is saved with display 4 and play-mode entry 5. With the startup flag off, a restart
// ignores it, and Use Default (mOptions[9]) applies it on demand.
TEST_F(OptionsWindowTest, WithoutTheStartupFlagARestartInitializesAndUseDefaultRestores)
{
    {
        frmMain& f = start();
        f.Menus.mOptions1[4]->trigger();
        f.Menus.mOptions[5]->trigger();
        f.Menus.mOptions[10]->trigger();
    }
    frmMain& f = start();
    expectInitialized(f);
    f.Menus.mOptions[9]->trigger();  // Use Default
    EXPECT_EQ(ticked(f.Menus.mOptions1), 4);
    EXPECT_EQ(ticked(f.Menus.mOptions, 3, 5), 5);
    // The stored flag is 0, so applying the record leaves the startup entry unticked.
    EXPECT_FALSE(f.Menus.mOptions[12]->isChecked());
}

// A fresh record is all zeros before the column flags. Use Default therefore applies display 0,
// resolution 0 (64) and play mode 0. That play mode is outside entries 3..5, so none is ticked and
// no repeat-mode image is drawn.
TEST_F(OptionsWindowTest, UseDefaultOnARecordOfZerosLeavesNoPlayModeTicked)
{
    frmMain& f = start();
    f.Menus.mOptions[9]->trigger();
    EXPECT_EQ(ticked(f.Menus.mOptions1), 0);
    EXPECT_EQ(f.AudioDisplay1->DisplayType(), 0);
    EXPECT_EQ(f.AudioPlayer->TimerInterval(), 30);
    EXPECT_EQ(f.AudioDisplay1->BackColor(), QColor(20, 20, 20));
    // Display 0 disables the resolution entry, uses a (20, 20, 20) background and hides the fifth
    // frame piece.
    EXPECT_FALSE(f.Menus.mOptions[1]->isEnabled());
    EXPECT_EQ(ticked(f.Menus.mOptions2), 0);
    EXPECT_EQ(f.AudioDisplay1->FFTSize(), 64);
    EXPECT_EQ(ticked(f.Menus.mOptions, 3, 5), -1);
    for (ImageControl* image : f.ImageRepeatModeBut)
        EXPECT_FALSE(image->hasPicture());
    EXPECT_FALSE(f.PictureClp[4]->isVisible());
    EXPECT_FALSE(f.Menus.mOptions[12]->isChecked());

    // Analog enables the resolution again, with 64 still chosen.
    f.Menus.mOptions1[1]->trigger();
    EXPECT_TRUE(f.Menus.mOptions[1]->isEnabled());
    EXPECT_EQ(ticked(f.Menus.mOptions2), 0);
    EXPECT_EQ(f.AudioDisplay1->FFTSize(), 64);
    // Choosing the mode already ticked leaves exactly it ticked.
    f.Menus.mOptions[3]->trigger();
    f.Menus.mOptions[3]->trigger();
    EXPECT_EQ(ticked(f.Menus.mOptions, 3, 5), 3);
}

TEST_F(OptionsWindowTest, ACorruptFileIsAppliedOnlyWhereItNamesAnEntry)
{
    // Three spare bytes after the fixed part hold the folder text "/a/".
    QByteArray bytes(OptionsLayout::FixedSize + 3, '\0');
    bytes[0] = char(9);    // no such display type
    bytes[1] = char(200);  // no such resolution
    bytes[2] = char(77);   // no such play mode
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    for (int i = 0; i < 12; ++i) {
        quint32 raw;
        // Odd bands get NaN and even bands get the largest float. Every band is expected to stay
        // 0, so neither value is applied.
        std::memcpy(&raw, i % 2 ? &nan : &huge, 4);
        qToLittleEndian<quint32>(raw, bytes.data() + OptionsLayout::EqualizerBands.offset + 4 * i);
    }
    qToLittleEndian<qint16>(-1, bytes.data() + OptionsLayout::StartupDefault.offset);
    // Only the first column flag is -1, so only Title is shown, 360 wide.
    qToLittleEndian<qint16>(-1, bytes.data() + OptionsLayout::PlaylistItems.offset);
    // The length field claims 0xFFFF bytes, but the file holds only three after the fixed part.
    // CurPath still comes out as "/a/".
    qToLittleEndian<quint16>(0xFFFF, bytes.data() + OptionsLayout::LastFolderLength.offset);
    bytes.replace(OptionsLayout::LastFolderOffset, 3, "/a/");
    ASSERT_TRUE(WriteWholeFile(OptionsFilePath(), bytes));

    frmMain& f = start();
    EXPECT_EQ(ticked(f.Menus.mOptions1), 2);  // the Initialize state stays
    EXPECT_EQ(ticked(f.Menus.mOptions2), 2);
    EXPECT_EQ(f.AudioDisplay1->DisplayType(), 2);
    EXPECT_EQ(f.AudioDisplay1->FFTSize(), 1024);
    EXPECT_EQ(f.AudioPlayer->TimerInterval(), 80);
    // Unlike display and resolution, the out-of-range play mode does not keep Initialize's entry
    // 3: none of entries 3..5 is ticked.
    EXPECT_EQ(ticked(f.Menus.mOptions, 3, 5), -1);
    for (int band = 1; band <= 12; ++band)
        EXPECT_EQ(f.Equalizer21->Band(band), 0.0f) << band;
    EXPECT_EQ(CurPath, "/a/");
    // Only Title was stored shown.
    EXPECT_EQ(columnWidths(f), (std::vector<int>{360, 0, 0, 0, 0, 0, 0, 0}));
}

// Any startup flag other than exactly -1 (positive, -2 or either 16-bit extreme) counts as
// unticked. A start then shows the Initialize state, while Use Default still applies the rest of
// the record.
TEST_F(OptionsWindowTest, AStartupFlagOtherThanMinusOneReadsAsUnticked)
{
    for (const int16_t flag : {int16_t(1), int16_t(2), int16_t(-2), int16_t(0x7FFF), int16_t(-0x8000)}) {
        QByteArray bytes(OptionsLayout::FixedSize, '\0');
        bytes[0] = char(4);  // FFT Kryptonite
        bytes[1] = char(4);  // 16384
        bytes[2] = char(5);  // Repeat
        qToLittleEndian<qint16>(flag, bytes.data() + OptionsLayout::StartupDefault.offset);
        for (int i = 0; i < 7; ++i)
            qToLittleEndian<qint16>(StandardColumns[i], bytes.data() + OptionsLayout::PlaylistItems.offset + 2 * i);
        ASSERT_TRUE(WriteWholeFile(OptionsFilePath(), bytes));

        frmMain& f = start();
        // Tags every failure in this pass with the flag being tried.
        SCOPED_TRACE(flag);
        expectInitialized(f);
        EXPECT_TRUE(f.ImageRepeatModeBut[0]->hasPicture());
        // "Use Default" applies the rest and leaves the flag unticked.
        f.Menus.mOptions[9]->trigger();
        EXPECT_EQ(ticked(f.Menus.mOptions1), 4);
        EXPECT_EQ(f.AudioDisplay1->FFTSize(), 16384);
        EXPECT_EQ(ticked(f.Menus.mOptions, 3, 5), 5);
        EXPECT_FALSE(f.Menus.mOptions[12]->isChecked());
        // The file is byte-for-byte unchanged after a load and Use Default, so neither rewrites
        // it.
        EXPECT_EQ(optionsBytes(), bytes) << "reading changes no byte";
    }
}

// Each display type sets its timer, position, background, resolution-entry state and fifth frame
// piece. Types 2 to 4 share one setting; 0 and 1 each differ.
TEST_F(OptionsWindowTest, EachDisplayTypeAndResolution)
{
    struct Case {
        int type;
        int interval;
        QPoint place;
        QColor back;
        bool resolutionEnabled;
        bool fifthPiece;
    };
    const Case cases[] = {
        {0, 30, {161, 91}, QColor(20, 20, 20), false, false},
        {1, 30, {172, 84}, Qt::black, true, true},
        {2, 80, {167, 84}, Qt::black, true, true},
        {3, 80, {167, 84}, Qt::black, true, true},
        {4, 80, {167, 84}, Qt::black, true, true},
    };
    frmMain& f = start();
    f.show();
    for (const Case& c : cases) {
        f.Menus.mOptions1[c.type]->trigger();
        EXPECT_EQ(ticked(f.Menus.mOptions1), c.type);
        EXPECT_EQ(f.AudioDisplay1->DisplayType(), c.type);
        EXPECT_EQ(f.AudioPlayer->TimerInterval(), c.interval) << c.type;
        EXPECT_EQ(f.AudioDisplay1->pos(), c.place) << c.type;
        EXPECT_EQ(f.AudioDisplay1->BackColor(), c.back) << c.type;
        EXPECT_EQ(f.Menus.mOptions[1]->isEnabled(), c.resolutionEnabled) << c.type;
        EXPECT_EQ(f.PictureClp[4]->isVisible(), c.fifthPiece) << c.type;
        // The first frame piece moves too: x 157 for type 0, 162 for Analog and 161 for the rest.
        EXPECT_EQ(f.PictureClp[0]->pos(), c.type == 0 ? QPoint(157, 77) : c.type == 1 ? QPoint(162, 77) : QPoint(161, 77));
    }
    // Entry j of the resolution menu maps to sizes[j].
    const int sizes[] = {64, 256, 1024, 4096, 16384};
    for (int j = 0; j < 5; ++j) {
        f.Menus.mOptions2[j]->trigger();
        EXPECT_EQ(ticked(f.Menus.mOptions2), j);
        EXPECT_EQ(f.AudioDisplay1->FFTSize(), sizes[j]);
    }
}

// The slider's maximum reaches the player as a positive gain in the zero-based slot [4] for band
// 5, equal to the panel's own value.
TEST_F(OptionsWindowTest, AMovedBandReachesThePlayer)
{
    frmMain& f = start();
    f.Equalizer21->show();
    QSlider* slider = f.Equalizer21->Slider(5);
    slider->setValue(slider->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(f.AudioPlayer->EqualizerEnabled());
    EXPECT_EQ(f.AudioPlayer->Equalizer()[4], f.Equalizer21->Band(5));
    EXPECT_GT(f.AudioPlayer->Equalizer()[4], 0.0f);
}

TEST_F(OptionsWindowTest, TimeDigitsPlayedLineAndFormatIndicators)
{
    frmMain& f = start();
    // After ClearTimer every cell shows 0.
    const QImage zeroLarge = f.ImageData[1]->picture().toImage();
    const QImage zeroSmall = f.ImageData1[1]->picture().toImage();
    ASSERT_FALSE(zeroLarge.isNull());

    // Nothing open: nothing is drawn and the knob stays.
    f.SetTimeDisplay(61991);
    EXPECT_EQ(f.ImageData[1]->picture().toImage(), zeroLarge);

    const QString wav44 = HomeFile("tone44.wav");
    WriteMonoWav(wav44, std::vector<short>(44100 * 10, 500), 44100);
    ASSERT_GE(f.AudioFile->OpenFile(wav44, 0, 1), 0);
    f.SetTimeDisplay(61991);  // 01:01, small 59
    // Each large digit cell is an 11 by 18 image.
    EXPECT_EQ(f.ImageData[0]->picture().toImage().size(), QSize(11, 18));
    EXPECT_NE(f.ImageData[1]->picture().toImage(), zeroLarge);
    EXPECT_NE(f.ImageData1[1]->picture().toImage(), zeroSmall);
    // ClearTimer redraws the zero digits exactly as they were after the load.
    f.ClearTimer();
    EXPECT_EQ(f.ImageData[1]->picture().toImage(), zeroLarge);

    // Half the duration: 85.5 pixels of played line.
    f.SetTimeDisplay(f.AudioFile->Duration() / 2);
    // The played width is kept as a fraction (85.5), not rounded to a pixel.
    EXPECT_DOUBLE_EQ(f.seekBar().playedWidth, 85.5);

    f.DispKhz(true);
    // isVisible is true only when the window itself is shown, so this accepts either case.
    // isHidden below checks the widget's own flag.
    EXPECT_TRUE(f.Image44100->isVisible() || !f.isVisible());
    EXPECT_FALSE(f.Image44100->isHidden());
    EXPECT_EQ(f.ImageKBPS->width(), 16);  // PCM has none of the listed rates
    const QImage rate44 = f.Image44100->picture().toImage();
    f.AudioFile->CloseFile();

    const QString wav22 = HomeFile("tone22.wav");
    WriteMonoWav(wav22, std::vector<short>(22050, 500), 22050);
    ASSERT_GE(f.AudioFile->OpenFile(wav22, 0, 1), 0);
    f.DispKhz(true);
    // A 22050 Hz file draws a different rate image than 44100 Hz.
    EXPECT_NE(f.Image44100->picture().toImage(), rate44);
    // DispKhz(false) hides both the rate and the bit-rate images.
    f.DispKhz(false);
    EXPECT_TRUE(f.Image44100->isHidden());
    EXPECT_TRUE(f.ImageKBPS->isHidden());
}

TEST_F(OptionsWindowTest, VolumeKnobPresetsAndLights)
{
    frmMain& f = start();
    f.show();
    auto lit = [&] {
        std::vector<bool> on;
        for (ImageControl* light : f.ImageVol)
            on.push_back(light->hasPicture());
        return on;
    };
    EXPECT_EQ(f.ImageVolumeButtonA->pos(), QPoint(236, 183));
    // At start three of the four lights are on and the player volume is 33323.
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(f.AudioPlayer->Volume(), 33323);

    // A press far from the knob (the 9 o'clock end) is refused.
    Press(f.ImageVolumeButtonB, {3, 28});
    EXPECT_EQ(f.ImageVolumeButtonA->pos(), QPoint(236, 183));
    EXPECT_EQ(f.AudioPlayer->Volume(), 33323);

    // A preset moves the knob but not the remembered place.
    Press(f.ImageVol[3]);
    Release(f.ImageVol[3]);
    // Preset 3 puts the knob at y 199, lights all four and sets the volume to 53800.
    EXPECT_EQ(f.ImageVolumeButtonA->pos(), QPoint(236, 199));
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(f.AudioPlayer->Volume(), 53800);
    // Calling the handler directly with index 0 lights one and sets 12800.
    f.ImageVol_Click(0);
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(f.AudioPlayer->Volume(), 12800);

    // Dragging from the knob works as on the dial, near the last dragged place.
    f.ImageVolumeButtonA->move(236, 183);
    MoveOver(f.ImageVolumeButtonA, {1, 1}, Qt::LeftButton);
    EXPECT_LE(std::abs(f.ImageVolumeButtonA->x() - 236), 15);
    EXPECT_GT(f.AudioPlayer->Volume(), 12800);
    EXPECT_LT(f.AudioPlayer->Volume(), 33323);

    // SetValData(9999) sets the player volume to 3333 and turns every light off.
    f.SetValData(9999);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(f.AudioPlayer->Volume(), 3333);
}

TEST_F(OptionsWindowTest, ColumnChoicesShowHideLayOutAndStore)
{
    frmMain& f = start();
    f.Menus.mnplaylistitem[1]->trigger();  // hide Duration
    EXPECT_FALSE(f.Menus.mnplaylistitem[1]->isChecked());
    // Hiding Duration frees its 38 px: Title grows by 15 (165 to 180) and Folder by 23 (70 to 93).
    // The shown widths sum to 360 before and after.
    EXPECT_EQ(columnWidths(f), (std::vector<int>{180, 0, 40, 47, 93, 0, 0, 0}));
    // The choice is written to the file at once, without Save as Default.
    EXPECT_EQ(storedColumns(optionsBytes()), (std::vector<int16_t>{-1, 0, -1, -1, -1, 0, 0}));

    // The pop-up's entry changes both menus' ticks.
    f.Menus.popplaylistitem[5]->trigger();  // show File Name
    EXPECT_TRUE(f.Menus.mnplaylistitem[5]->isChecked());
    EXPECT_TRUE(f.Menus.popplaylistitem[5]->isChecked());
    EXPECT_FALSE(f.Menus.popplaylistitem[1]->isChecked());
    EXPECT_EQ(f.ListViewPlaylist->ColumnWidth(5), 200);

    // Default: the five standard columns, File Name kept.
    f.Menus.mnplaylistitem[8]->trigger();
    // Default brings back the five standard widths and keeps File Name at 200.
    EXPECT_EQ(columnWidths(f), (std::vector<int>{165, 38, 40, 47, 70, 200, 0, 0}));
    EXPECT_EQ(storedColumns(optionsBytes()), (std::vector<int16_t>{-1, -1, -1, -1, -1, -1, 0}));

    // Everything hidden: every column 0 wide, the menus still work.
    for (int i = 0; i < 7; ++i)
        if (f.Menus.mnplaylistitem[i]->isChecked())
            f.mnplaylistitem_Click(i);
    EXPECT_EQ(columnWidths(f), std::vector<int>(8, 0));
    // Column 6 alone is laid out 400 wide.
    f.mnplaylistitem_Click(6);
    EXPECT_EQ(f.ListViewPlaylist->ColumnWidth(6), 400);

    // A restart lays out the stored choice.
    frmMain& again = start();
    EXPECT_EQ(columnWidths(again), (std::vector<int>{0, 0, 0, 0, 0, 0, 400, 0}));
}

TEST_F(OptionsWindowTest, AFileOfFiftyFourBytesHoldsNoColumnChoice)
{
    // 54 bytes end before the column flags. Byte 0 is kept (display 3), while the columns fall
    // back to the standard set and the file is rewritten at 69 bytes.
    QByteArray bytes(54, '\0');
    bytes[0] = char(3);
    ASSERT_TRUE(WriteWholeFile(OptionsFilePath(), bytes));
    frmMain& f = start();
    EXPECT_EQ(columnWidths(f), (std::vector<int>{165, 38, 40, 47, 70, 0, 0, 0}));
    const QByteArray after = optionsBytes();
    ASSERT_EQ(after.size(), 69);
    EXPECT_EQ(uint8_t(after[0]), 3);
    EXPECT_EQ(storedColumns(after), StandardColumns);
}

// Type is hidden in the window, yet with Options.dat deleted, both Save as Default and the folder
// save write the standard flags. The next start therefore lays out the standard widths.
TEST_F(OptionsWindowTest, ASaveOnAMissingFileStoresTheDefaultColumnsNeverNone)
{
    frmMain& f = start();
    f.Menus.mnplaylistitem[2]->trigger();  // hide Type
    ASSERT_TRUE(QFile::remove(OptionsFilePath()));
    f.Menus.mOptions[10]->trigger();
    EXPECT_EQ(storedColumns(optionsBytes()), StandardColumns);
    ASSERT_TRUE(QFile::remove(OptionsFilePath()));
    CurPath = QStringLiteral("/x/");
    SaveGetCurPath(QStringLiteral("SAVE"));
    EXPECT_EQ(storedColumns(optionsBytes()), StandardColumns);

    frmMain& again = start();
    EXPECT_EQ(columnWidths(again), (std::vector<int>{165, 38, 40, 47, 70, 0, 0, 0}));
}

TEST_F(OptionsWindowTest, TheDisplayAndItsFramePopTheOptionsMenu)
{
    frmMain& f = start();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Opened opened;
    // Records the name of the next pop-up menu and closes it, so Press below returns.
    CloseNextPopup(opened);
    Press(f.PictureClp[1], {3, 3}, Qt::RightButton);
    // A right press on a frame piece pops the Options menu.
    EXPECT_EQ(opened.name, "mnuOptions");

    // Moving over a piece hands the focus away, so a click on the display
    // gains it and pops the menu.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    MoveOver(f.PictureClp[1]);
    // The window becomes active again only once the closed pop-up's
    // deactivation has gone through, which a loaded machine can delay.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.PictureListBut->hasFocus(); }, 30000));
    Opened again;
    CloseNextPopup(again);
    // A left click on the display itself also pops the Options menu once the focus has left it.
    QTest::mouseClick(f.AudioDisplay1, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(again.name, "mnuOptions");
}
