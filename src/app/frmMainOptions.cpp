// The main window's display, its skin frame, the equalizer panel's hand-over
// to the player, and the Options menu with the default options kept in
// Options.dat. The menus show one OptionsValue (options_), the panel the
// bands; ShownOptions reads them together, ShowOptions puts one back, and
// the file holds a copy taken by "Save as Default".

#include "app/frmMain.h"

#include "common/records/OptionsRecord.h"
#include "common/skin/MainLayout.h"
#include "platform/controls/AudioDisplay2.h"
#include "platform/controls/Equalizer2.h"
#include "platform/devices/AudioPlayer2.h"
#include "player/DisplayOptions.h"

#include <QAction>
#include <QCursor>
#include <QRegion>

namespace {
constexpr int UseDefaultOnStartup = 12;
// The play modes' entries stand at their modes' own numbers.
constexpr int FirstPlayMode = OptionsValue::Continuous;
constexpr int LastPlayMode = OptionsValue::Repeat;
constexpr int FftResolutionEntry = 1;

// The part of the display that the frame pieces of a layout leave in view,
// in the display's own pixels.
QRegion DisplayOpenings(MainSheet::FrameLayout layout)
{
    const SkinPoint place = MainLayout::DisplayPlace[layout];
    QRegion shown(place.x, place.y, MainLayout::DisplayWidth, MainLayout::DisplayHeight);
    for (const MainSheet::FramePiece& piece : MainSheet::FramePieces[layout])
        shown -= QRect(piece.place.x, piece.place.y, piece.source.w, piece.source.h);
    return shown.translated(-place.x, -place.y);
}
}

void frmMain::buildDisplayAndOptions()
{
    AudioDisplay1 = new AudioDisplay2(this);
    AudioDisplay1->setObjectName(QStringLiteral("AudioDisplay1"));
    const SkinPoint start = MainLayout::DisplayPlace[MainSheet::FftFrame];
    AudioDisplay1->setGeometry(start.x, start.y, MainLayout::DisplayWidth, MainLayout::DisplayHeight);
    connect(AudioDisplay1, &AudioDisplay2::GotFocus, this,
            [this] { PopUpMenu(Menus.mnuOptions, mapFromGlobal(QCursor::pos())); });

    // The pieces lie over the display, which shows through their opening.
    for (int i = 0; i < 5; ++i) {
        auto* piece = new ImageControl(this);
        piece->setObjectName(QStringLiteral("PictureClp(%1)").arg(i));
        connect(piece, &ImageControl::mouseDown, this, [this, piece](Qt::MouseButton, QPointF pos) {
            PopUpMenu(Menus.mnuOptions, piece->mapTo(this, pos.toPoint()));
        });
        // Leaving the focus elsewhere lets the next click on the display
        // gain it again, and so pop the menu.
        connect(piece, &ImageControl::mouseMove, this, [this](Qt::MouseButtons, QPointF) { FocusPlaylist(); });
        PictureClp[static_cast<size_t>(i)] = piece;
    }

    for (int i = 0; i < DisplayTypeCount; ++i)
        connect(Menus.mOptions1[i], &QAction::triggered, this, [this, i] { mOptions1_Click(i); });
    for (int j = 0; j < FftResolutionCount; ++j)
        connect(Menus.mOptions2[j], &QAction::triggered, this, [this, j] { mOptions2_Click(j); });
    for (int k : {3, 4, 5, 8, 9, 10})
        connect(Menus.mOptions[k], &QAction::triggered, this, [this, k] { mOptions_Click(k); });
    // "Use Default on Startup" is checkable: the menu flips its tick itself.
    connect(Menus.mOptions[UseDefaultOnStartup], &QAction::triggered, this,
            [this](bool ticked) { options_.StartupDefault = ticked ? -1 : 0; });

    connect(Equalizer21, &Equalizer2::BandsChange, this, [this] { Equalizer21_BandChange(); });
}

void frmMain::mOptions_Click(int Index)
{
    switch (Index) {
    case 3:
    case 4:
    case 5:
        // Clearing the mode first makes the handler run in full for the mode already chosen.
        options_.PlayMode = 0;
        ImageRepeatModeBut_Click(static_cast<int16_t>(Index - FirstPlayMode));
        break;
    case 8:
        Initialize();
        break;
    case 9:
        SaveGetOptions(false, false);
        break;
    case 10:
        SaveGetOptions(true, false);
        break;
    default:
        break;
    }
}

void frmMain::mOptions1_Click(int Index)
{
    if (Index < 0 || Index >= DisplayTypeCount)
        return;
    options_.DisplayType = static_cast<uint8_t>(Index);
    showOptionTicks();
    AudioDisplay1->SetDisplayType(Index);
    if (AudioPlayer)
        AudioPlayer->SetTimerInterval(DisplayTimerInterval(Index));
    PutPicClip();
}

void frmMain::mOptions2_Click(int Index)
{
    if (Index < 0 || Index >= FftResolutionCount)
        return;
    options_.FFTResolution = static_cast<uint8_t>(Index);
    showOptionTicks();
    AudioDisplay1->SetFFTSize(Menus.mOptions2[Index]->text().toInt());
}

void frmMain::PutPicClip()
{
    const MainSheet::FrameLayout layout = DisplayFrameLayout(options_.DisplayType);
    const SkinPoint place = MainLayout::DisplayPlace[layout];
    AudioDisplay1->move(place.x, place.y);
    AudioDisplay1->SetVisibleArea(DisplayOpenings(layout));
    AudioDisplay1->SetBackColor(layout == MainSheet::LevelBarsFrame ? QColor(20, 20, 20) : QColor(Qt::black));
    for (int i = 0; i < 5; ++i) {
        const MainSheet::FramePiece& piece = MainSheet::FramePieces[layout][i];
        ImageControl* box = PictureClp[static_cast<size_t>(i)];
        if (piece.source.w == 0) {
            box->hide();
            continue;
        }
        GetPicClip(piece.source.x, piece.source.y, piece.source.w, piece.source.h, box, piece.place.x, piece.place.y);
        box->show();
        box->raise();
    }
}

void frmMain::Initialize()
{
    ShowOptions(InitialOptions);
}

OptionsValue frmMain::ShownOptions(const OptionsValue& kept) const
{
    OptionsValue options = options_;
    // With no mode shown (a stored index that names none), the kept one stays.
    if (!options_.HasPlayMode())
        options.PlayMode = kept.PlayMode;
    for (int band = 1; band <= EqualizerBands::Count; ++band)
        options.EqualizerBands[static_cast<size_t>(band - 1)] = Equalizer21->Band(band);
    return options;
}

void frmMain::showOptionTicks()
{
    for (int i = 0; i < DisplayTypeCount; ++i)
        Menus.mOptions1[i]->setChecked(i == options_.DisplayType);
    Menus.mOptions[FftResolutionEntry]->setEnabled(options_.DisplayType != 0);  // Level Bars have no resolution
    for (int j = 0; j < FftResolutionCount; ++j)
        Menus.mOptions2[j]->setChecked(j == options_.FFTResolution);
    for (int k = FirstPlayMode; k <= LastPlayMode; ++k)
        Menus.mOptions[k]->setChecked(k == options_.PlayMode);
    Menus.mOptions[UseDefaultOnStartup]->setChecked(options_.UsesDefaultOnStartup());
}

void frmMain::ShowOptions(const OptionsValue& options)
{
    // The menu's own handlers, so the display, the player and the play-mode
    // images follow the value; an index that names no entry leaves its step undone.
    mOptions1_Click(options.DisplayType);
    mOptions2_Click(options.FFTResolution);
    options_.StartupDefault = options.UsesDefaultOnStartup() ? -1 : 0;
    if (options.HasPlayMode()) {
        mOptions_Click(options.PlayMode);
    } else {
        // No mode chosen: no image shows one, and playback runs on as Continuous.
        options_.PlayMode = options.PlayMode;
        for (ImageControl* image : ImageRepeatModeBut)
            image->clearPicture();
    }
    showOptionTicks();
    // The panel hands all twelve to the player in one change event.
    for (int band = 1; band <= EqualizerBands::Count; ++band)
        Equalizer21->SetBand(band, options.EqualizerBands[static_cast<size_t>(band - 1)]);
}

void frmMain::SaveGetOptions(bool Save, bool Setup)
{
    if (Save) {
        UpdateOptionsFile([this](OptionsRecord& record) { record.Options = ShownOptions(record.Options); });
        return;
    }
    const OptionsFile file = ReadOptionsFile();
    // At start-up the Initialize state comes first, so that whatever the
    // record leaves undone (no file, the flag unticked or damaged, an index
    // naming no entry) the menus, the display and the player agree.
    if (Setup || !file.exists)
        Initialize();
    if (!file.exists || (Setup && !file.record.Options.UsesDefaultOnStartup()))
        return;
    ShowOptions(file.record.Options);
}

void frmMain::Equalizer21_BandChange()
{
    if (!AudioPlayer)
        return;
    // The player takes a thirteenth value, which stays 0.
    std::array<float, EqualizerBands::Count + 1> bands{};
    for (int band = 1; band <= EqualizerBands::Count; ++band)
        bands[static_cast<size_t>(band - 1)] = Equalizer21->Band(band);
    AudioPlayer->SetEqualizerEnabled(true);
    AudioPlayer->SetEqualizer(bands);
}
