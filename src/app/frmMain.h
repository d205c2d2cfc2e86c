#pragma once
// The main window and the program's hub: its load handler is the start-up,
// its unload handler the shut-down. It owns the audio components, the
// playlist rows (ListViewPlaylist) and the transport. The handlers stay thin:
// the player's states are PlaybackEngine's, the play order PlayOrder.h's,
// the row texts RowTexts.h's and RowCells.h's, the knob SeekBar's. The skin,
// menus, hot keys and transport looks are MainShell's.

#include "app/MainShell.h"
#include "common/records/AppGlobals.h"
#include "common/records/OptionsRecord.h"
#include "platform/controls/ReportListView.h"
#include "platform/ui/SingleInstance.h"
#include "playlist/AddBatch.h"
#include "playlist/PlaylistSaves.h"
#include "playlist/AddPlan.h"
#include "playlist/RowTexts.h"
#include "player/SeekBar.h"
#include "player/VolumeKnob.h"

#include <QHash>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

class AudioFile2;
class AudioInformation2;
class AudioDisplay2;
class AudioPlayer2;
class AudioRecord2;
class AudioPlayerPort;
class Equalizer2;
class ListViewMarks;
class PlaybackEngine;
class PlayerFeed;
class ProbePool;
class SerialWorker;
class WaitCursor;
class QLabel;
class QTimer;
class MainPlaylistRows;
struct PlaylistReading;

class frmMain : public MainShell {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The start-up. False when the process is to end at once (a second
    // instance, or no to the device question); nothing was saved then.
    bool Form_Load();
    // The shut-down: releases the components and saves Default.kvp.
    void Form_Unload();
    // True from the start-up until the automatic update check, which runs
    // once the window shows, has ended.
    bool UpdateCheckPending() const { return updateCheckPending_; }
    // Waits until the sweep of killed jobs' leftovers, which the start-up
    // leaves to a worker once the window shows, has ended.
    void WaitForLeftoverSweep();

    // ---- Player ---------------------------------------------------------
    void StartFilePlay() override;
    // Queues the next block through the player's feed (feed_).
    void FeedFileBuffer();
    void StopFilePlay();
    void PauseFilePlay() override;
    void SetStepLine(uint8_t mmod);
    bool Playing() const;
    bool Paused() const;
    // True while a drop of the knob seeks on the player's worker.
    bool SeekRunning() const;
    const QString& LastStartedPath() const;
    // True while the seek knob slides home.
    bool KnobSliding() const;

    // ---- Recorder (frmMainRecorder.cpp) -----------------------------------
    // The Record action: target file, set-up dialog, then the recording.
    void StartFileRecord();
    // Ends a recording: the recorder stops and the file is closed.
    void StopFileRecord();
    // The chosen path (FileType then set from its filter), or "".
    QString GetRecordFileName(const QString& Title);

    // ---- Transport ------------------------------------------------------
    void ImagePlayButton_Click(int Index) override;
    void SetPlayButtonTrueFalse(int16_t Index, bool TrueFalse);
    void SetButton(bool mmod);
    void SetPreNextButton();
    void ImageRepeatModeBut_Click(int16_t Index);

    // ---- Playlist rows --------------------------------------------------
    // Folder ends in "/". Probes an audio file into a new row, or hands a
    // playlist file to its reader.
    void AddFiletoList(const QString& sPath, const QString& sFile);
    // Adds the files as AddFiletoList adds each in turn, in one go: each is
    // probed or read in the order given, then their rows go in together, the
    // totals grow by them, the list sorts once and the view follows once.
    // The probes run on worker threads while the window goes on painting; the
    // rows, the messages and then `then` follow once the last probe is back,
    // at once when there is nothing to probe. An add asked for meanwhile
    // waits for the one before it. A file whose probe takes longer than the
    // time limit is left out and named in one message after the rows.
    void AddFilestoList(const QList<ChosenFile>& files, std::function<void()> then = {});
    // True while an add waits for its probes, or for the save of the default
    // playlist that follows the rows of probed files.
    bool AddingFiles() const { return !adds_.empty() || defaultSaves_.pending() > 0; }
    // The probe and its time limit for both ways of adding (tests).
    void SetFileProbe(FileProbe probe, int timeLimitMs);
    void AddFiletoListfromList(const QString& sPath, const QString& sFile, const QString& Title,
                               int32_t Ser, int64_t FLong);
    // TTime, Formatinfo, Title and FileLong (kilobytes) of an audio file.
    void GetMusicInfo(const QString& File, QString& TTime, QString& Formatinfo, QString& Title,
                      int32_t& FileLong);
    void DelFilefromList();
    void GetFileLong();
    void DispSelTotalTime();
    void ClearAllBold();
    int16_t FindSel();
    int16_t FindNextSel();
    int16_t FindLastSel();
    // The full path of a row: its folder followed by its file name.
    QString RowPath(int position) const;

    // ---- Routines whose full behaviour belongs to other parts of the window
    void OpenSavePlayList(const QString& mmod, bool Default);
    void OrderList(int16_t Index);
    void SetPlaylistItem(int16_t Index);
    void PutPicClip();
    void SaveGetOptions(bool Save, bool Setup);
    void ClearTimer();
    void SetTimeDisplay(int32_t sss);
    void DispKhz(bool Ok);
    void MoveValumeButton(int16_t Button, double X, double Y);
    void MoveScrollBar();

    // ---- Playlist panel: buttons, scroll strip, menus (frmMainPanel.cpp),
    // moving rows and sorting (frmMainRowOrder.cpp)
    // Up -1 moves the selected rows up one place, any other value down.
    void ListUpDown(int16_t Up);
    void SwapListViewItem(int I, int J);
    void UpImageListCmd(int16_t Index);
    void EditTags();
    void ImageListCmd_Click(int16_t Index);
    void ImageListUpDn_Click(int16_t Index);
    void mnfile_Click(int16_t Index);
    void mnpop_Click(int16_t Index);
    void mBurn_Click(int16_t Index);
    void mConvert_Click(int16_t Index);
    // ---- Display, equalizer and options (frmMainOptions.cpp) -------------
    void mOptions_Click(int Index);
    void mOptions1_Click(int Index);
    void mOptions2_Click(int Index);
    void Initialize();
    // The options the menus and the panel show; with no play mode shown, kept's stays.
    OptionsValue ShownOptions(const OptionsValue& kept) const;
    void ShowOptions(const OptionsValue& options);
    // Ticks the Options menu's entries as options_ says.
    void showOptionTicks();
    void Equalizer21_BandChange();
    // ---- Time and format read-outs (frmMainReadouts.cpp) -----------------
    void DispTimerData(int16_t Index, uint8_t Num);
    void DispTimerData1(int16_t Index, uint8_t Num);
    // ---- Volume knob and level lights (frmMainVolume.cpp) ----------------
    void SetValData(int32_t devVolumeData);
    void ImageVol_Click(int Index);
    // ---- Visible playlist columns (frmMainColumns.cpp) -------------------
    void SetPopplaylistitem();
    void mnplaylistitem_Click(int Index);

    // ---- Components and public state ------------------------------------
    std::unique_ptr<AudioPlayer2> AudioPlayer;
    std::unique_ptr<AudioFile2> AudioFile;
    std::unique_ptr<AudioInformation2> AudioInformation;
    std::unique_ptr<AudioRecord2> AudioRecord;
    int16_t flgRecord = 0;  // -1 while a recording runs
    int16_t FileType = 1;
    int16_t CountSrc = 0;
    QString HelpFile;

    // ---- Controls -------------------------------------------------------
    ReportListView* ListViewPlaylist;
    // The playlist's own scroll strip with its arrows and thumb.
    ImageControl* PictureScroll;
    std::array<ImageControl*, 2> ImageListUpDn{};
    ImageControl* PictureListBut;
    Equalizer2* Equalizer21;  // shown in place of the playlist by the switch
    std::array<ImageControl*, 3> ImageRepeatModeBut{};
    ImageControl* PictureStepLine2;
    ImageControl* PictureStepLine1;
    ImageControl* PictureStep;
    ImageControl* PictureSelToal;
    QLabel* LabelTemp;
    AudioDisplay2* AudioDisplay1;
    std::array<ImageControl*, 5> PictureClp{};  // the frame around the display
    std::array<ImageControl*, 4> ImageData{};   // minutes and seconds
    std::array<ImageControl*, 2> ImageData1{};  // sixtieths
    ImageControl* Image44100;
    ImageControl* ImageKBPS;
    ImageControl* ImageVolumeButtonB;  // the dial
    ImageControl* ImageVolumeButtonA;  // the knob
    std::array<ImageControl*, 4> ImageVol{};  // level lights and presets

    // The seek knob's handlers (X in pixels inside the knob).
    void PictureStep_MouseDown(Qt::MouseButton Button);
    void PictureStep_MouseMove(Qt::MouseButtons Button, double X);
    void PictureStep_MouseUp(Qt::MouseButton Button);
    const SeekBar& seekBar() const { return seekBar_; }

    // The shell's hooks into the playlist panel.
    void DeleteKeyUp() override;
    QList<QWidget*> PlaylistViewControls() const override;
    QWidget* EqualizerPanel() const override;
    void FocusPlaylist() override;
    void RepaintScrollThumb() override;
    QList<QWidget*> MoreHandCursorControls() const override;
    const PlaylistRows& ToolWindowRows() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildPlaylistPanel();
    void buildDisplayAndOptions();
    void buildReadouts();
    void buildVolumeDial();
    void connectColumnMenus();
    void composeCell(ImageControl* target, int cellX, int maskY, int glyphY, int w, int h);
    void connectPlayer();
    void connectRecorder();
    void AudioRecord_EndArrayRecord(int32_t nBlock);
    void AudioRecord_Timer(int32_t CurrentSamples, int32_t LevelLeft, int32_t LevelRight);
    // The recorder's input went away: the recording ends as the Stop action
    // ends it, and the user is told once.
    void AudioRecord_InputLost();
    void chooseOutputDevice();
    void runLiveUpdateRule();
    void runAutomaticUpdateCheck();
    void showPlayingTitle(const QString& fileName);
    void showKnob();
    void stepKnobHome();
    // The default playlist read into the list (PlaylistReadingRows.h).
    void readPlaylistInto(const QString& path, bool clear);
    // probesLook: after the first file found, audio files are looked for by
    // their probes rather than here.
    AddPlan planOfAdd(const QList<ChosenFile>& files, std::unique_ptr<WaitCursor>& hourglass, bool probesLook);
    void planFile(const ChosenFile& file, AddPlan& plan, std::unique_ptr<WaitCursor>& hourglass, bool probesLook);
    // Writes the waiting adds' chosen files into their plans, in order, for
    // one slice of time; what is left follows in the next turns.
    void planAdds();
    ProbedFacts probeInTurn(const QString& path);
    void configureProbes();
    void startNextAdd();
    // late: the rows go in after the command's turn (the probes' answer, or
    // a plan that took turns of its own).
    void finishAdd(const QList<ProbeOutcome>& outcomes, bool late);
    void replayAdd(AddPlan&& plan, const QList<ProbeOutcome>& outcomes);
    void dropPendingAdds();
    void commitBatch(AddBatch& batch);
    PlaylistSums sumsOfRows() const;
    void showSums(const PlaylistSums& sums);
    void writeSortKeys(int16_t Index);
    void AudioPlayer_Timer(int32_t CurrentSamples);
    void AudioPlayer_EndPlay();
    void ListViewPlaylist_ItemClick(int position);
    void ListViewPlaylist_Click();
    void ListViewPlaylist_DblClick();
    void ListViewPlaylist_OLEDragDrop(const QStringList& paths);
    void connectPlaylistPanel();
    void ListViewPlaylist_MouseDown(Qt::MouseButton Button, QPoint pos);
    void ListViewPlaylist_MouseMove();
    void PictureListBut_MouseMove(Qt::MouseButtons Button, double Y);
    void PictureScroll_MouseUp(double y);
    void dragThumbBy(double dy);
    bool shuffleOn() const;
    bool repeatOn() const;

    // The options the Options menu shows (the bands live in the equalizer
    // panel): the menus' handlers change it, and its ticks follow it.
    OptionsValue options_ = InitialOptions;

    SingleInstanceLock instanceLock_{InstanceLockPath()};
    std::unique_ptr<AudioPlayerPort> playerPort_;
    std::unique_ptr<PlaybackEngine> engine_;
    // Answers the player's requests from engine_; declared after it, so it goes first.
    std::unique_ptr<PlayerFeed> feed_;
    std::unique_ptr<ListViewMarks> marks_;
    std::unique_ptr<MainPlaylistRows> rows_;
    SeekBar seekBar_;
    VolumeKnob volumeKnob_;
    // Adds waiting for their plans or their probes, the first one probing.
    struct PendingAdd {
        QList<ChosenFile> files;
        qsizetype planned = 0;  // files written into plan so far
        // The plan took more than the turn of the command.
        bool plannedLate = false;
        AddPlan plan;
        std::unique_ptr<WaitCursor> hourglass;
        std::function<void()> then;
        bool isPlanned() const { return planned == files.size(); }
    };
    std::deque<PendingAdd> adds_;
    bool planTurnPosted_ = false;
    bool replayingAdd_ = false;
    std::unique_ptr<ProbePool> probes_;
    // Sweeps the temporary and program folders for what killed jobs left,
    // beside the shown window: only entries whose owner has ended go, so it
    // never races the window's own saves.
    std::unique_ptr<SerialWorker> leftoverSweep_;
    // The default playlist's saves; the one after the rows of probed files
    // goes to the worker, so that the disk's wait does not stop the window.
    PlaylistSaves defaultSaves_;
    bool saveAfterProbes_ = false;
    FileProbe fileProbe_;  // null: the program's own
    int probeTimeLimitMs_ = ProbeTimeLimitMs;
    bool StepDragging = false;
    QTimer* knobHome_;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool updateCheckPending_ = false;
    int16_t previousDragRow_ = 1;
    bool selectionHintSet_ = false;
    float selectionHintTime_ = 0;  // seconds since midnight
    // What each read-out cell was last composed from: a cell asked for the
    // same picture again is left alone, so the time read-out repaints only
    // the digits that change; and each picture a cell has shown, so that a
    // digit coming back is not composed again.
    struct ComposedCell {
        int cellX, maskY, glyphY, w, h;
        bool operator==(const ComposedCell&) const = default;
    };
    QHash<const ImageControl*, ComposedCell> composedCells_;
    // Keyed by the cell's place and what it is composed from.
    std::map<std::array<int, 7>, QPixmap> composedPictures_;
};

// The program's one main window (set while it exists).
extern frmMain* MainForm;
