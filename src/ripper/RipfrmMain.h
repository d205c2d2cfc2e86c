#pragma once
// The CD ripper window: finds the drives, reads the disc of the chosen one,
// lists its tracks, looks the album up, grabs the checked tracks into files
// of the chosen format and folder, and is the hub of its dialogs, which reach
// its objects through the public members below.
//
// The grabber and its settings object are members named as the grabber's
// interface names them, so inside this class their types are spelt
// ::AudioCDGrabber2 and ::FreeDBInfo.
//
// Busy: a refresh, a FreeDB query or a rip. While busy the window refuses to
// close (kept as state here, never read from the controls), and a media change
// that arrives during a rip, a preview or a refresh is held and handled once
// when it ends.
//
// Handlers live in files by subject: RipfrmMain.cpp (load, drives, disc,
// closing), RipfrmMainTracks.cpp (the track list), RipfrmMainCommands.cpp
// (menus and command buttons), RipfrmMainOutput.cpp (format and folder),
// RipfrmMainSkin.cpp (face, hover looks, keys, drag), RipfrmMainGrab.cpp (the
// rip and the tags) and RipfrmMainFreeDB.cpp (the album look-up).

#include "common/widgets/SkinnedWindow.h"
#include "common/widgets/WindowPaintPace.h"
#include "ripper/RipIcons.h"
#include "ripper/RipJob.h"
#include "platform/controls/PictureClip.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class AudioCDGrabber2;
class AudioFile2;
class AudioInformation2;
class AudioPlayer2;
class EventsPanel;
class FreeDBInfo;
class ImageControl;
class PlayerFeed;
class PlaylistRows;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QRadioButton;
class ReportListView;
class RipfrmPlayTrack;
class RipfrmScan;

class RipfrmMain : public QDialog, public JobQuestions, public RipTagging {
    Q_OBJECT
public:
    // Nothing is handed over: rows and handOver are taken as every tool
    // window takes them and not read.
    RipfrmMain(const PlaylistRows& rows, uint8_t handOver, QWidget* owner);
    ~RipfrmMain() override;

    // ---- Objects the dialogs reach --------------------------------------
    std::unique_ptr<::AudioCDGrabber2> AudioCDGrabber2;
    std::unique_ptr<::FreeDBInfo> FreeDBInfo;
    // A placeholder from the load until the first activation, then the
    // grabber's OutputFile, whose formats the format dialogs set.
    AudioFile2* AudioFile = nullptr;
    std::unique_ptr<AudioPlayer2> AudioPlayer;
    // Answers AudioPlayer's requests from the open preview's track.
    std::unique_ptr<PlayerFeed> PreviewFeed;
    std::unique_ptr<AudioInformation2> AudioInformation1;
    // 0 any source, 1 the FreeDB server only, 2 the local album file.
    int32_t AlbumInfoSource = 0;

    // Event numbers of InsertItem (EventIcon's).
    int16_t picAction = RipIcons::picAction;
    int16_t picInfo = RipIcons::picInfo;
    int16_t picAsteric = RipIcons::picAsteric;
    int16_t picError = RipIcons::picError;
    int16_t picCancel = RipIcons::picCancel;

    // ---- Window state (flags -1 true, 0 false) ---------------------------
    int16_t flgInitDrives = 0;
    int16_t flgFreeDB = 0;
    uint8_t OutFormat = 1;  // 1 WAV, 2 MP3, 3 WMA, 4 OGG
    int16_t flgGrabbing = 0;
    int16_t flgRefreshing = 0;

    // ---- Window, drives and disc ----------------------------------------
    void Form_Load();
    // Runs while flgInitDrives is set: lists the drives and chooses MP3.
    void Form_Activate();
    void Form_Unload();
    void driveCombo_Click();
    void RefreshDiscInfo();
    void AudioCDGrabber2_MediaChange();
    void EnableControls(bool enabled);
    void InsertItem(const QString& Text, int16_t NIcon);
    // Panels 1 (disc) and 2 (activity) of the status strip, with their labels.
    void SetDiscText(const QString& text);
    void SetActivityText(const QString& text);
    QString DiscText() const { return stBarDVDWriter[1]; }
    QString ActivityText() const { return stBarDVDWriter[2]; }

    // Busy state, set by the rip and the query as they start and end. The end
    // of a rip or a preview handles a media change held meanwhile.
    bool Busy() const { return ripping_ || querying_ || flgRefreshing != 0; }
    bool Ripping() const { return ripping_; }
    bool Querying() const { return querying_; }
    bool Previewing() const { return previewing_; }
    void SetRipping(bool ripping);
    void SetQuerying(bool querying);
    void SetPreviewing(bool previewing);

    // ---- Menus and commands ---------------------------------------------
    void mnuDrive_Click(int Index);
    void mnuOptions_Click(int Index);
    void ImageCMDButton_Click(int Index);
    void ImageMenu_Click(int Index, QPoint globalPos);
    // Command 3 and the double click: the preview of the current track.
    void PlayCurrentTrack();
    // Shows a dialog of the ripper modally, owned by this window.
    int ShowDialog(QDialog& dialog);
    // Logs "Set format " and the output file's format string.
    void LogOutputFormat();

    // ---- Track list -----------------------------------------------------
    // Stop at the first failing grabber call, with its text in error.
    bool FillTrackList(QString& error);
    bool SelectListedTrack(QString& error);
    void InsertTrackInfoToTrackListView(int16_t IndSession, int16_t IndTrack);
    void TrackListView_ItemClick(int position);
    void TrackListView_ItemCheck(int position);
    void TrackListView_DblClick();
    void CheckAllAudioTracks();
    void UncheckAllTracks();
    // The selected row (1-based), 0 for none.
    int SelectedTrackRow() const;

    // ---- Output format and folder ---------------------------------------
    void ImageOpt_Click(int Index);
    void SetOutFormat(uint8_t code);
    void ImagePath_Click();
    // "GET" fills the folder box from Conpath.dat, "SAVE" stores it there.
    void SaveGetRipPath(const QString& mode);

    // ---- Skin -----------------------------------------------------------
    void GetImageClip(int X, int Y, ImageControl* ImageBox, int L, int T);
    void ReturnButton();
    void ImageQuit_Click();
    // Pops menu up at a global point (a hook the tests watch).
    void PopUpMenu(QMenu* menu, QPoint globalPos);
    // The hover latches: the hovered menu and command button + 1 (0 none; the
    // command latch keeps its number when the look is withdrawn), and the
    // folder button's flag.
    uint8_t UpMenuButton() const { return hoverMenu_->value(); }
    uint8_t UpCommandButton() const { return hoverCommand_->value(); }
    bool UpImagePath() const { return hoverPath_->value() != 0; }
    WindowDrag Drag{this};

    // ---- Rip and tags (RipfrmMainGrab.cpp) -------------------------------
    // The rip is a RipJob: GrabCheckedTracks starts it and returns; its end
    // restores the idle window. The window answers its questions.
    void RipCheckedTracks_Click();  // command 0
    void CancelRip_Click();         // command 5
    void GrabCheckedTracks();
    // The job follows the grabber's progress and retries itself; the window
    // only repaints on a retry.
    void AudioCDGrabber2_GrabRetry(int16_t retry, int32_t sector);
    // The rip has the tags written into each track's output on its worker.
    std::function<TagSaveResult(int output)> PrepareTags(const QString& trackName,
                                                                   const QString& fileName) override;
    // The ordinal of the track in work among the rip's checked rows.
    int16_t CurGrab() const;
    int16_t flgScratchNotice = 0;
    int16_t flgCancel = 0;
    // The rip's questions: the overwrite question, and the scratched-disc
    // notice, which then opens the grab options (once per opening).
    MsgResult ask(const JobQuestion& question) override;
    void ScratchedDiscNotice();

    // ---- Album look-up (RipfrmMainFreeDB.cpp) ----------------------------
    void chkFreedbInfo_Click();
    void mnuFreeDBOptions_Click();
    void SaveAlbumInfo_Click();     // command 6
    void AudioCDGrabber2_FreeDBQueryStatus(int32_t status);
    void EndFreeDBQuery();

    // ---- Preview player events, passed on to an open preview --------------
    // (its requests for blocks are answered by PreviewFeed)
    void AudioPlayer_EndPlay();
    void AudioPlayer_Timer(int32_t CurrentSamples, int32_t LevelLeft, int32_t LevelRight);
    QPointer<RipfrmPlayTrack> PlayTrack;

    // ---- Controls -------------------------------------------------------
    ImageControl* LabelTitle;
    ImageControl* ImageQuit;
    std::array<ImageControl*, 2> ImageMenu{};
    QComboBox* driveCombo;
    QLineEdit* txtAlbum;
    QLineEdit* txtArtist;
    QLineEdit* txtGenre;
    QLineEdit* txtYear;
    QCheckBox* chkFreedbInfo;
    ReportListView* TrackListView;
    std::array<QLabel*, 4> LabelListView{};
    std::array<QLabel*, 3> LabelSta{};  // 1 the disc text, 2 the activity text
    std::array<QString, 3> stBarDVDWriter;  // the hidden status bar's panels
    std::array<ImageControl*, 8> ImageCMDButton{};
    std::array<ImageControl*, 4> ImageOpt{};
    QRadioButton* optWAV;
    QRadioButton* optMP3;
    QRadioButton* optWMA;
    QRadioButton* optOGG;
    QLineEdit* txtOutputDirectory;
    ImageControl* ImagePath;
    // Set by the rip, never shown: the activity text shows the progress.
    QProgressBar* progress;
    EventsPanel* viewEvent;

    QMenu* mnuOptions;
    QVector<QAction*> mnuOptionsItems;  // 0-5, 2 the separator
    QMenu* mnuDrive;
    QVector<QAction*> mnuDriveItems;    // 0-5, 3 the separator

    PictureClip PictureClip1;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFace();
    void buildAlbum();
    void buildTrackList();
    void buildOutput();
    void buildMenus();
    void connectSkin();
    void connectGrabber();
    void scanFailed();
    void enableDriveChoice();
    void hoverButton(HoverFlag& row, int index);
    bool hotKey(QKeyEvent* event);
    void queueActivation();
    void handleHeldMediaChange();

    std::unique_ptr<HoverFlag> hoverMenu_;
    std::unique_ptr<HoverFlag> hoverCommand_;
    std::unique_ptr<HoverFlag> hoverPath_;

    void ripFinished(int result, const QString& text);
    std::unique_ptr<RipJob> ripJob_;
    // While a rip runs, the window's changes are painted together a few
    // times a second: a fast drive ends a track every few milliseconds.
    WindowPaintPace ripPaints_{this};

    std::unique_ptr<AudioFile2> placeholderFile_;
    RipfrmScan* scan_ = nullptr;
    bool ripping_ = false;
    bool querying_ = false;
    bool previewing_ = false;
    bool mediaChangeHeld_ = false;
    bool activationQueued_ = false;
    bool unloaded_ = false;
};
