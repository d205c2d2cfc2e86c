#pragma once
// The tag editor: shows and changes the ID3v1 or ID3v2 tags of one audio file
// and shows its format facts, through its own information object. It opens
// on a playlist row, steps through the rows with wrap-around, opens any audio
// file through its own file dialog, writes the tags back with Update and
// retitles the row of the file written. The cue-point editor works on the
// same object. The field rules are TagEditing.h's. Its face is skinned: the
// captions and button faces are in the background picture, the buttons are
// transparent areas over it whose hover looks are cut from its sprite sheet
// (common/skin/TagEditorLayout.h, TagEditorSheet.h).

#include "common/widgets/SkinnedWindow.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureClip.h"
#include "platform/ui/CommonDialog.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AudioInformation2;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class ReportListView;
struct TagFieldTexts;

class frmInfo : public QDialog {
    Q_OBJECT
public:
    // playlist: the main window's rows. lastStartedPath: the path the player
    // opened last (empty when none), asked at each Update. Loading shows the
    // row CurPlayItem (1 when it is 0, which is written back).
    frmInfo(ReportListView& playlist, std::function<QString()> lastStartedPath,
            QWidget* parent = nullptr);
    ~frmInfo() override;

    // Shows the file of row ListN; 0 is taken as 1 and written back.
    void GetInfo(int16_t& ListN);

    // Button handlers: 0 Update, 1 Close, 2 previous row, 3 next row, 4 cue list.
    void ImageCMD_Click(int Index);
    // Another file through the editor's own dialog.
    void ImageinPath_Click();
    // 0 ID3v1, 1 ID3v2: reads the file again with that tag version.
    void Option1_Click(int Index);

    // Read and changed by the cue-point editor.
    std::unique_ptr<AudioInformation2> AudioInformation;
    // The playlist row shown last by GetInfo.
    int16_t CurListN = 0;

    // Controls, named as the handlers know them.
    QLineEdit* aFile;
    QLineEdit* infoTitle;
    QLineEdit* infoArtist;
    QLineEdit* infoAlbum;
    QComboBox* infoGenre;
    QLineEdit* infoGenreS;
    QLineEdit* infoCopyright;
    QLineEdit* infoComment;
    QLineEdit* infoYear;
    QLineEdit* infoTrack;
    QLineEdit* infoComposer;
    QLineEdit* infoURL;
    QLineEdit* infoEncodedBy;
    QLineEdit* infoOriginalArtist;
    // Format string, frequency, bit rate, duration, channels, samples, size,
    // bits per sample, format tag.
    std::array<QLineEdit*, 9> infoFacts{};
    std::array<ImageControl*, 5> ImageCMD{};
    ImageControl* ImageinPath;
    ImageControl* ImageQuit;
    ImageControl* LabelTitle;
    std::array<QRadioButton*, 2> Option1{};
    CommonDialog CommonDialog1;
    // The hover looks and the locked look of Update.
    PictureClip PictureClip1;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buildControls();
    // The steps of buildControls.
    void buildPictureAreas();
    QButtonGroup* buildVersionOptions();
    void buildTagBoxes();
    void buildFactBoxes();
    void connectControls(QButtonGroup* versionGroup);
    void loadTags();
    void showFields(const TagFieldTexts& fields);
    TagFieldTexts shownFields() const;
    // The text boxes and the fields they hold.
    std::vector<std::pair<QLineEdit*, QString TagFieldTexts::*>> textBoxes() const;
    void update();

    ReportListView& playlist_;
    std::function<QString()> lastStartedPath_;
    WindowDrag drag_;
    std::unique_ptr<HoverFlag> hover_;
    int genreBefore_ = -1;  // the list position before the user's last pick
};
