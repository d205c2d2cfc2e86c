#pragma once
// The format converter's window: its state for the batch, the input list
// (from a folder, the playlist rows handed over, or drops) filtered by the
// eleven input types, the input and output folders kept in Conpath.dat, the
// twelve outputs with the options panel, and the skin. The rules live in
// plain code beside it (ConverterInputs.h, ConverterOutputs.h,
// common/records/ConPathRecord.h); the handlers stay thin.
//
// Made anew at each opening: every opening starts from the loading values.
// While a batch runs (the converting look) the window cannot be closed.

#include "common/widgets/SkinnedWindow.h"
#include "common/widgets/WindowPaintPace.h"
#include "converter/ConverterInputs.h"
#include "converter/ConverterOutputs.h"
#include "converter/ConverterState.h"
#include "converter/FormatBox.h"
#include "platform/ui/MsgBoxQuestions.h"
#include "platform/controls/PictureClip.h"

#include <QDialog>
#include <QPixmap>

#include <array>
#include <cstdint>
#include <memory>

class AudioFile2;
class ConversionJob;
class EventsPanel;
class ImageControl;
class MP3LameSettings;
class PlaylistRows;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class ReportBar;
class ReportListView;

class ConverterfrmDialog : public QDialog, public ConverterState {
    Q_OBJECT
public:
    // rows: the main window's playlist, read once while loading; handOver:
    // the ConvertFrom code the main window stored.
    ConverterfrmDialog(const PlaylistRows& rows, uint8_t handOver, QWidget* owner);
    ~ConverterfrmDialog() override;

    // ---- Public state ---------------------------------------------------
    std::unique_ptr<AudioFile2> FileW;
    std::unique_ptr<AudioFile2> FileR;
    std::unique_ptr<MP3LameSettings> MP3Lame;
    int32_t Frequency = 44100;
    int32_t Channels = 2;
    int32_t G726Bits = 4;
    int32_t G723Bits = 5;
    QString ACMFileName;
    QString FileName;
    QString FileString;
    int16_t flgConvert = 0;
    int16_t StopAll = 0;
    // 32-bit: a batch may run more than 32,767 output steps.
    int32_t CreatedFiles = 0;
    int32_t ConvertedFiles = 0;
    int32_t AllCheck = 0;
    int16_t CurListIndex = 0;

    // ---- Window ---------------------------------------------------------
    void Form_Unload();
    // true: the idle look; false: the converting look.
    void ActiveObj(bool idle);
    void DispFile();
    void AddEvent(const QString& text, int icon);

    // ---- Input list -----------------------------------------------------
    void AddFile();
    void AddFilefromPayList();
    void SetCheckIn(int Index, int Mode);
    int32_t FindAllCheck() const;
    void ImageAllClear_Click(int Index);
    void ListViewInput_ItemClick(int position);
    void ListViewInput_DblClick();
    void ListViewInput_ItemCheck();
    void ListViewInput_OLEDragDrop(const QStringList& paths);
    bool InputTypeChecked(int Index) const { return Checkin.checked(Index); }
    QString ImageCheckInMark(int Index) const { return Checkin.mark(Index); }

    // ---- Folders --------------------------------------------------------
    void SaveGetConPath(const QString& mmod);
    void InputControlStat(bool TrueFalse, uint8_t mmod);
    void ImageinPath_Click();
    void ImageOutPath_Click();
    void LabelIn_Click();
    void LabelOut_Click();
    void txtInputFile_Change();
    void TextOutPath_Change();
    // The folder FileList lists ("" for none).
    QString FileListPath() const { return fileListPath_; }

    // ---- Outputs and the options panel ----------------------------------
    void SetCheckOut(int Index, int Mode);
    void RefreshFormatStrings();
    void ImageOptions_Click();
    void ImageSetdown_Click();
    void opFreq_Click(int Index);
    void opChannels_Click(int Index);
    void cmbG723Bits_Click();
    void cmbG726Bits_Click();
    void udWMAProfile_Change();
    void ImageSet_Click(int Index);
    QString ImageCheckOutMark(int Index) const { return outputs_.mark(Index); }

    // ---- Skin -----------------------------------------------------------
    void ReturnButton();
    void ImageQuit_Click();

    // ---- Batch (ConverterfrmDialogBatch.cpp) ------------------------------
    // Start: checks the rows and the output folder, saves the folders and
    // runs the batch; refused while a batch still runs or unwinds.
    void Image1_Click();
    // Stop: the batch asks its two questions at its next block.
    void Image2_Click();
    // The batch while it runs; null between batches.
    ConversionJob* Batch() const { return batch_.get(); }

    // ---- ConverterState ---------------------------------------------------
    int InputRowCount() const override;
    bool InputRowChecked(int position) const override;
    QString InputRowName(int position) const override;
    QString InputRowFolder(int position) const override;
    bool OutputChosen(ConverterOutput output) const override { return outputs_.checked(output); }
    PanelValues Panel() const override { return {Frequency, Channels, G723Bits, G726Bits}; }
    int WmaProfile() const override;
    QString TemplateFile() const override { return ACMFileName; }
    QString OutputFolderText() const override;
    AudioFile2& Writer() override { return *FileW; }
    AudioFile2& Reader() override { return *FileR; }

    // ---- Controls -------------------------------------------------------
    ImageControl* LabelTitle;
    ImageControl* ImageQuit;
    QLabel* LabelIn;
    QLineEdit* txtInputFile;
    ImageControl* ImageinPath;
    QLabel* LabelOut;
    QLineEdit* TextOutPath;
    ImageControl* ImageOutPath;
    std::array<ImageControl*, InputTypeCount> ImageIn{};
    std::array<ImageControl*, InputTypeCount> ImageCheckIn{};
    std::array<ImageControl*, OutputCount> ImageOut{};
    std::array<ImageControl*, OutputCount> ImageCheckOut{};
    ReportListView* ListViewInput;
    std::array<ImageControl*, 2> ImageAllClear{};
    ImageControl* Image1;
    ImageControl* Image2;
    ImageControl* ImageOptions;
    std::array<QLabel*, 2> Label10{};
    QLabel* Label11;
    ReportBar* ProgressConvert;
    ReportBar* ProgressBar1;
    EventsPanel* viewEvent;

    ImageControl* PictureSet;
    std::array<QRadioButton*, FrequencyChoices.size()> opFreq{};
    std::array<QRadioButton*, 3> opChannels{};  // 1 Mono, 2 Stereo
    QComboBox* cmbG723Bits;
    QComboBox* cmbG726Bits;
    QSpinBox* udWMAProfile;
    QLineEdit* txtWMAProfile;  // the up-down's own box
    std::array<ImageControl*, 3> ImageSet{};
    ImageControl* ImageSetdown;
    FormatStringBox* txtMP3FormatString;
    FormatStringBox* txtOGGFormatString;
    FormatStringBox* Text1;
    FormatStringBox* txtWMAFormatString;
    FormatStringBox* txtADPCMFormatString;
    FormatStringBox* txtGSMFormatString;
    FormatStringBox* txtDSPFormatString;
    FormatStringBox* txtVOXFormatString;
    FormatStringBox* txtULAWFormatString;
    FormatStringBox* txtMP2FormatString;
    FormatStringBox* txtG723FormatString;
    FormatStringBox* txtG726FormatString;

    // ---- Skin state -----------------------------------------------------
    PictureClip PictureClip1;
    std::array<QPixmap, 2> ImageCheck00;  // 0 the checked look, 1 the unchecked
    // The input row's hover latch: 1 + its lit element (0 none).
    uint8_t UpImageIn() const { return hoverIn_->value(); }
    WindowDrag Drag{this};

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void buildFace();
    void buildInputs();
    void buildFolders();
    void buildOutputs();
    void buildPanel();
    void connectSkin();
    void hoverElement(HoverFlag& row, int index);
    void LabelTitle_MouseMove(Qt::MouseButtons buttons, QPointF pos);
    void folderRowMove(int y);
    void addInputRow(const QString& folder, const QString& name, const QString& lengthPath, bool checked);
    void refilterTakenRows();
    bool converting() const;

    const PlaylistRows& rows_;
    ImageCheckSet<InputTypeCount> Checkin;
    ImageCheckSet<OutputCount> outputs_;
    std::unique_ptr<HoverFlag> hoverConvert_;
    std::unique_ptr<HoverFlag> hoverStop_;
    std::unique_ptr<HoverFlag> hoverOptions_;
    std::unique_ptr<HoverFlag> hoverIn_;
    std::unique_ptr<HoverFlag> hoverOut_;
    std::unique_ptr<HoverFlag> hoverInPath_;
    std::unique_ptr<HoverFlag> hoverOutPath_;
    QString fileListPath_;
    // The playlist rows taken at load (folder with "/", name), refiltered
    // when a type changes while the list holds them.
    QList<std::pair<QString, QString>> takenRows_;
    bool unloaded_ = false;

    // The batch.
    void batchFinished(int failed, const QString& text);
    void showBatchState();
    void stopBatchJob();
    MsgBoxQuestions batchQuestions_{this};
    std::unique_ptr<ConversionJob> batch_;
    // The window's paints while the batch runs.
    WindowPaintPace batchPaints_{this};
};
