#pragma once
// The CD burner's window: the ordered track list of an audio CD (taken from
// the playlist rows handed over, added by the file dialog or dropped), the
// write mode, the disc and space status, the skin with its menus and keys,
// and the one CD writer that its dialogs reach through it. The rules live in
// plain code beside it (BurnTracks.h, DiscStatusTexts.h); the handlers stay
// thin.
//
// Made anew at each opening. It is the only place that hands tracks to the
// writer: every change of the list ends with RefreshTrackList, which gives
// the writer the listed files in list order.

#include "burner/BurnTracks.h"
#include "burner/DiscStatusTexts.h"
#include "common/widgets/SkinnedWindow.h"
#include "platform/controls/PictureClip.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class AudioCDWriter2;
class CDfrmWrite;
class ImageControl;
class PlaylistRows;
class QAction;
class QLabel;
class QMenu;
class QRadioButton;
class ReportListView;

class CDWriterMain : public QDialog, public BurnTrackEntries {
    Q_OBJECT
public:
    // rows: the main window's playlist, read once while loading; handOver:
    // the BurnFrom code the main window stored.
    CDWriterMain(const PlaylistRows& rows, uint8_t handOver, QWidget* owner);
    ~CDWriterMain() override;

    // ---- Public state ---------------------------------------------------
    std::unique_ptr<AudioCDWriter2> AudioCDWriter1;
    // -1 after any ErrorEx of the writer; cleared before the bus scan and by
    // the dialogs around their operations.
    int16_t error = 0;
    // -1 after every progress event; the erase dialog clears it once shown.
    int16_t OperationProgress = 0;
    // The last percentage an erase reported.
    int16_t eraseProgress = 0;
    // -1 while the last disc read was a CD-R or CD-RW.
    int16_t DiscWritable = 0;
    double ATIPSizeMB = 702;
    // The write dialog while it is open (WriteDisc sets it); write progress
    // goes there, and is dropped while it is closed.
    CDfrmWrite* WriteDialog = nullptr;

    // ---- Window and track list ------------------------------------------
    void BurnFilefromPayList();
    void RefreshTrackList();
    void AddFilefromDialog();
    void ListView1_OLEDragDrop(const QStringList& paths);
    // -1: the user refused to go on past 650 MB; 0: go on.
    int16_t CheckOverCD();
    void ListUpDown(int16_t up);
    void SwapListViewItem(int16_t i, int16_t j);
    void ImageCMD_Click(int Index);
    void ImageOpt_Click(int Index);
    void RemoveTracks();
    void ClearTracks();
    void Form_Unload();
    // The write mode now chosen: 0 track, 1 session, 2 disc at once.
    int ChosenWriteMode() const;

    // ---- Disc and space status (CDWriterMainStatus.cpp) -------------------
    void RefreshDiskInfo();
    void RefreshCDSpaceInfo();
    void CalcCD_ATIPSize();
    void GetSta();
    void AudioCDWriter1_ErrorEx(int32_t errCode, const QString& errDescr);
    void AudioCDWriter1_OperationProgress(int16_t percent);
    void AudioCDWriter1_MediaChange();
    // Panels 1 to 5 at 0 to 4: the status bar that is never shown; LabelSta
    // shows them.
    std::array<QString, 5> stBarAudioWriter;

    // ---- Operations of the dialogs (CDfrmWrite.cpp, CDfrmErase.cpp) -----
    // Rebuilds the list and opens the write dialog while the disc counts as writable.
    void WriteDisc();
    // Opens the erase dialog while the disc counts as writable.
    void EraseDisc();
    // While a write runs (also one its closed dialog left running) the
    // window stays: releasing the writer would abort the write and spoil
    // the disc. Says so and gives true then.
    bool RefuseCloseWhileWriting();

    // ---- Skin (CDWriterMainSkin.cpp) --------------------------------------
    void GetImageClip(int x, int y, ImageControl* image, int left = -1, int top = -1);
    void ReturnButton();
    // Pops a menu with its top left corner at a point of the window.
    void PopUpMenu(QMenu* menu, QPoint windowPoint);

    // ---- Controls -------------------------------------------------------
    ImageControl* LabelTitle;
    ImageControl* LabelQuit;
    std::array<ImageControl*, 4> ImageMenu{};
    std::array<QLabel*, 3> LabelListview{};
    ReportListView* ListView1;
    std::array<ImageControl*, 6> ImageCMD{};
    std::array<ImageControl*, 3> ImageOpt{};
    QRadioButton* optTrackAtOnce;
    QRadioButton* optSessionAtOnce;
    QRadioButton* optDiscAtOnce;
    std::array<QLabel*, 5> LabelSta{};
    QWidget* shpDiscSize;
    QWidget* shpUsedSize;
    QWidget* shpEstWriteSize;
    QWidget* shpLine650Mb;
    QWidget* shpLine702Mb;

    QMenu* mnuFile;
    QMenu* mnuCDRecorder;
    QMenu* mnuCD;
    QMenu* mnuWrite;
    QAction* mnuAdd;
    QAction* mnuExit;
    QAction* mnuChooseRecorder;
    QAction* mnuSetBurnMethod;
    QAction* mnuCloseTray;
    QAction* mnuLockTray;
    QAction* mnuUnlockTray;
    QAction* mnuDiscInfo;
    QAction* mnuRefresh;
    QAction* mnuErase;
    QAction* mnuEject;
    QAction* mnuStartWrite;

    // ---- Skin state -----------------------------------------------------
    PictureClip PictureClip1;
    // 1 + the index of the hovered menu-bar image and command image; 0 none.
    uint8_t UpMenu() const;
    uint8_t UpCommand() const;
    WindowDrag Drag{this};

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void Form_Load();
    void buildFace();
    void buildList();
    void buildStatus();
    void buildMenus();
    void connectSkin();
    bool keyPreview(QEvent* event);
    void showChosenMode(int Index, SkinPoint look);
    DiscFacts discFacts() const;
    void showPanels(const DiscPanels& panels);
    void menuCommand(QAction* action);

    const PlaylistRows& rows_;
    uint8_t handOver_ = 0;
    DiscPanels shown_;
    TrackMeasures trackMeasures_;
    std::unique_ptr<HoverFlag> hoverMenu_;
    std::unique_ptr<HoverFlag> hoverCommand_;
    bool unloaded_ = false;
};
