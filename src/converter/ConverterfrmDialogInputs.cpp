// The converter window's input list and its two folders.

#include "converter/ConverterfrmDialog.h"

#include "common/records/ConPathRecord.h"
#include "common/records/HandOver.h"
#include "common/records/KilobyteText.h"
#include "common/records/Paths.h"
#include "common/widgets/SkinColours.h"
#include "common/widgets/WindowHelpers.h"
#include "common/skin/ConverterLayout.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/ReportListView.h"
#include "platform/ui/MessageBox.h"
#include "playlist/PlaylistRows.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace L = ConverterLayout;

namespace {

// Turns a skin rectangle into the QRect that setGeometry takes, field for field.
QRect toRect(const SkinRect& r) { return QRect(r.x, r.y, r.w, r.h); }
QString withSlash(const QString& folder)
{
    // Adds a trailing slash only when one is missing: "a/b" gives "a/b/", and "a/b/" stays as it
    // is.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

const QString InputPrompt = QStringLiteral("Enter Input Directory");
// The output prompt also works as a marker: while the output box still holds it,
// txtInputFile_Change copies the input folder into it.
const QString OutputPrompt = QStringLiteral("Enter Output Directory");
const QString FromPlaylist = QStringLiteral("From Playlist");

// Sets the edit box's ground from a skin colour and pins its text to black, so the text reads on
// both the folder ground and the read-only ground.
void setBoxGround(QLineEdit* box, const SkinRgb& ground)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, ground.as<QColor>());
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
}

}

// Builds the input and output folder rows: a clickable label and a hidden edit box on the same
// rectangle, plus a browse button beside them.
void ConverterfrmDialog::buildFolders()
{
    auto folderRow = [this](QLabel*& label, QLineEdit*& box, ImageControl*& browse, const SkinRect& place,
                            const SkinRect& browsePlace, const QString& prompt) {
        // The label is what shows at rest; the event filter turns a press on it into editing and a
        // mouse move over it into the hover colour.
        label = new QLabel(prompt, this);
        label->setGeometry(toRect(place));
        label->setMouseTracking(true);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        box = new QLineEdit(prompt, this);
        box->setGeometry(toRect(place));
        box->setFrame(false);
        setBoxGround(box, L::FolderBox);
        // Stays hidden until a click on the label swaps it in through InputControlStat.
        box->hide();
        browse = new ImageControl(this);
        browse->setGeometry(toRect(browsePlace));
    };
    folderRow(LabelIn, txtInputFile, ImageinPath, L::LabelIn, L::ImageinPath, InputPrompt);
    folderRow(LabelOut, TextOutPath, ImageOutPath, L::LabelOut, L::ImageOutPath, OutputPrompt);
    // Shows both labels in their resting ink before any handler is connected.
    InputControlStat(true, 3);
    // Connected after the prompts were set, so building the boxes fires no change handler.
    connect(txtInputFile, &QLineEdit::textChanged, this, &ConverterfrmDialog::txtInputFile_Change);
    connect(TextOutPath, &QLineEdit::textChanged, this, &ConverterfrmDialog::TextOutPath_Change);
    connect(ImageinPath, &ImageControl::clicked, this, &ConverterfrmDialog::ImageinPath_Click);
    connect(ImageOutPath, &ImageControl::clicked, this, &ConverterfrmDialog::ImageOutPath_Click);
}

// Builds one picture and check per input type, the input list, and the check-all and clear-all
// buttons.
void ConverterfrmDialog::buildInputs()
{
    for (int i = 0; i < InputTypeCount; ++i) {
        const SkinRect place = L::ImageIn(i);
        ImageIn[i] = new ImageControl(this);
        ImageIn[i]->setGeometry(toRect(place));
        ImageCheckIn[i] = new ImageControl(this);
        ImageCheckIn[i]->setGeometry(toRect(L::CheckIn(place)));
        ImageCheckIn[i]->setPicture(ImageCheck00[0]);
        // The picture and the check act as one target: a click applies mode 0 and a double-click
        // applies mode 1 to the same type.
        for (ImageControl* target : {ImageIn[i], ImageCheckIn[i]}) {
            target->setTakesDoubleClicks(true);
            connect(target, &ImageControl::clicked, this, [this, i] { SetCheckIn(i, 0); });
            connect(target, &ImageControl::doubleClicked, this, [this, i] { SetCheckIn(i, 1); });
        }
    }
    // Rows are counted from 1 here and in every loop below over ListViewInput.
    ListViewInput = new ReportListView(2, this);
    ListViewInput->setGeometry(toRect(L::ListViewInput));
    ListViewInput->SetCheckboxes(true);
    ListViewInput->SetSingleSelect(true);
    ListViewInput->SetColumnHeaders({QStringLiteral("Name"), QStringLiteral("Long"), QStringLiteral("PlaylistIndex")});
    ListViewInput->SetColumnWidth(0, L::NameColumnWidth);
    ListViewInput->SetColumnWidth(1, L::LongColumnWidth);
    // The third column holds each row's folder; width 0 keeps it out of sight while InputRowFolder
    // still reads it.
    ListViewInput->SetColumnWidth(2, 0);
    ListViewInput->SetOLEDropMode(1);
    UseSkinListColours(ListViewInput);
    connect(ListViewInput, &ReportListView::ItemClick, this, &ConverterfrmDialog::ListViewInput_ItemClick);
    connect(ListViewInput, &ReportListView::DblClick, this, &ConverterfrmDialog::ListViewInput_DblClick);
    connect(ListViewInput, &ReportListView::ItemCheck, this, &ConverterfrmDialog::ListViewInput_ItemCheck);
    connect(ListViewInput, &ReportListView::FilesDropped, this, &ConverterfrmDialog::ListViewInput_OLEDragDrop);
    connect(ListViewInput, &ReportListView::MouseMove, this, [this] { ReturnButton(); });
    // Button 0 checks every row and button 1 clears every row.
    for (int i = 0; i < 2; ++i)
        connect(ImageAllClear[i], &ImageControl::clicked, this, [this, i] { ImageAllClear_Click(i); });
}

// ---- Input list ------------------------------------------------------------

void ConverterfrmDialog::addInputRow(const QString& folder, const QString& name, const QString& lengthPath,
                                     bool checked)
{
    // The row's cells are the file size as kilobyte text and the folder; the size is read from
    // lengthPath, which is the full path of the file.
    const int position = ListViewInput->AddRow(name, {KilobyteText(QFileInfo(lengthPath).size()), folder});
    if (checked)
        ListViewInput->SetChecked(position, true);
}

// Rebuilds the list from scratch, from the folder's files when ConvertFrom is 0 and otherwise from
// the rows once taken from the playlist; either way only names that match a checked input type are
// listed.
void ConverterfrmDialog::AddFile()
{
    // Dropped files are kept nowhere else, so this clear removes them for good.
    ListViewInput->Clear();
    if (ConvertFrom != 0) {
        // Playlist rows come back checked, while folder rows come back unchecked.
        refilterTakenRows();
    } else {
        for (const QString& name : FolderFileList(fileListPath_))
            for (int i = 0; i < InputTypeCount; ++i)
                if (Checkin.checked(i) && MatchesInputType(name, i))
                    addInputRow(fileListPath_, name, withSlash(fileListPath_) + name, false);
    }
    // Saves the folder boxes after every rebuild.
    SaveGetConPath(QStringLiteral("SAVE"));
}

// Replays takenRows_ through the current type checks, so unchecking and rechecking a type brings
// its playlist rows back without reading the playlist again.
void ConverterfrmDialog::refilterTakenRows()
{
    for (const auto& [folder, name] : takenRows_)
        for (int i = 0; i < InputTypeCount; ++i)
            if (Checkin.checked(i) && MatchesInputType(name, i))
                addInputRow(folder, name, folder + name, true);
}

// Fills the list from the playlist when ConvertFrom is nonzero: 4 takes every row, 2 only selected
// rows, 3 only unselected ones, and any other nonzero value takes none.
void ConverterfrmDialog::AddFilefromPayList()
{
    // In folder mode this only makes the input box editable again.
    if (ConvertFrom == 0) {
        txtInputFile->setReadOnly(false);
        return;
    }
    // While the list comes from the playlist, the input box shows the read-only ground and cannot
    // be edited.
    setBoxGround(txtInputFile, L::ReadOnlyBox);
    txtInputFile->setReadOnly(true);
    for (int i = 0; i < rows_.rowCount(); ++i) {
        const PlaylistEntry entry = rows_.entry(i);
        const bool taken = ConvertFrom == 4 || (ConvertFrom == 2 && entry.selected)
                           || (ConvertFrom == 3 && !entry.selected);
        if (!taken)
            continue;
        const QString path = entry.folder + entry.fileName;
        // A vanished file is reported and left out of takenRows_, so a later refilter does not
        // bring it back.
        if (!QFileInfo(path).isFile()) {
            MsgBox(QLatin1Char('[') + path + QStringLiteral("] no longer exists!"), MsgButtons::Ok, MsgIcon::None,
                   QString(), this);
            continue;
        }
        // Recorded before the type filter, so a file of an unchecked type can still appear once
        // that type is checked.
        takenRows_.append({entry.folder, entry.fileName});
        for (int t = 0; t < InputTypeCount; ++t)
            if (Checkin.checked(t) && MatchesInputType(entry.fileName, t))
                addInputRow(entry.folder, entry.fileName, path, true);
    }
}

// Adds each dropped file whose name matches a checked type as an unchecked row; empty paths are
// skipped.
void ConverterfrmDialog::ListViewInput_OLEDragDrop(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        QString folder, name;
        SplitPath(path, folder, name);
        for (int i = 0; i < InputTypeCount; ++i)
            if (Checkin.checked(i) && MatchesInputType(name, i))
                addInputRow(folder, name, folder + name, false);
    }
}

// Applies a click (Mode 0) or a double-click (Mode 1) to input type Index and redraws its check:
// picture 0 when checked, 1 when not.
void ConverterfrmDialog::SetCheckIn(int Index, int Mode)
{
    const bool changed = Checkin.apply(Index, Mode);
    ImageCheckIn[Index]->setPicture(ImageCheck00[Checkin.checked(Index) ? 0 : 1]);
    // The list is rebuilt only when apply reports a change.
    if (changed)
        AddFile();
}

// Counts the checked rows; Start refuses to run when this gives 0.
int32_t ConverterfrmDialog::FindAllCheck() const
{
    int32_t count = 0;
    for (int p = 1; p <= ListViewInput->RowCount(); ++p)
        if (ListViewInput->IsChecked(p))
            ++count;
    return count;
}

// Index 0 checks all rows and any other index clears them; the counter line is refreshed once,
// after the loop.
void ConverterfrmDialog::ImageAllClear_Click(int Index)
{
    for (int p = 1; p <= ListViewInput->RowCount(); ++p)
        ListViewInput->SetChecked(p, Index == 0);
    ListViewInput_ItemCheck();
}

void ConverterfrmDialog::ListViewInput_ItemClick(int position)
{
    // The tooltip shows the folder and the name joined by one slash, or the name alone for a row
    // with no folder.
    ListViewInput->SetToolTipText(InputRowFolder(position).isEmpty()
                                      ? InputRowName(position)
                                      : withSlash(InputRowFolder(position)) + InputRowName(position));
    // Remembered for a later double-click, which carries no row of its own.
    CurListIndex = int16_t(position);
}

void ConverterfrmDialog::ListViewInput_DblClick()
{
    // Guards against a stale index, for example after the list was cleared and rebuilt shorter.
    if (CurListIndex < 1 || CurListIndex > ListViewInput->RowCount())
        return;
    ListViewInput->SetChecked(CurListIndex, !ListViewInput->IsChecked(CurListIndex));
    ListViewInput_ItemCheck();
}

void ConverterfrmDialog::ListViewInput_ItemCheck()
{
    // Only the third counter carries a value here; created and converted show 0 while no batch
    // runs.
    Label10[1]->setText(CountersLine(0, 0, FindAllCheck()));
}

// These accessors read the list by the same 1-based positions, and the folder comes from the
// hidden third column.
int ConverterfrmDialog::InputRowCount() const { return ListViewInput->RowCount(); }
bool ConverterfrmDialog::InputRowChecked(int position) const { return ListViewInput->IsChecked(position); }
QString ConverterfrmDialog::InputRowName(int position) const { return ListViewInput->Text(position); }
QString ConverterfrmDialog::InputRowFolder(int position) const { return ListViewInput->Cell(position, 2); }

// ---- Folders ---------------------------------------------------------------

void ConverterfrmDialog::SaveGetConPath(const QString& mmod)
{
    // "GET" loads the saved folders; any other text saves them.
    if (mmod == QLatin1String("GET")) {
        const ConPathFile file = ReadConPathFile();
        // With no saved file, the boxes keep what they show.
        if (!file.exists)
            return;
        TextOutPath->setText(file.record.OutputPath);
        // In playlist mode the input box shows the playlist marker instead of the saved folder.
        txtInputFile->setText(ConvertFrom != 0 ? FromPlaylist : file.record.InputPath);
        return;
    }
    // The input path is saved only in folder mode, so the marker text never replaces a saved
    // folder.
    UpdateConPathFile([this](ConPathRecord& r) {
        if (ConvertFrom == 0)
            r.InputPath = txtInputFile->text();
        r.OutputPath = TextOutPath->text();
    });
}

// TrueFalse true shows the labels and hides the boxes, and false does the reverse with focus on
// the box; mmod 1 acts on the input row, 2 on the output row, 3 on both.
void ConverterfrmDialog::InputControlStat(bool TrueFalse, uint8_t mmod)
{
    auto swap = [TrueFalse](QLabel* label, QLineEdit* box) {
        label->setVisible(TrueFalse);
        box->setVisible(!TrueFalse);
        if (!TrueFalse)
            box->setFocus();
    };
    if (mmod == 1 || mmod == 3)
        swap(LabelIn, txtInputFile);
    if (mmod == 2 || mmod == 3)
        swap(LabelOut, TextOutPath);
    // Both labels get their resting ink on every call, which undoes the hover colour that
    // eventFilter sets.
    for (QLabel* label : {LabelIn, LabelOut}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, L::FolderLabelInk.as<QColor>());
        label->setPalette(palette);
    }
}

void ConverterfrmDialog::ImageinPath_Click()
{
    // Browsing for an input folder leaves playlist mode.
    InputControlStat(true, 3);
    QString folder;
    BrowseFolder(folder, QStringLiteral("Get Intput Directory"), this);
    // An empty result means the browse was cancelled, and nothing changes.
    if (folder.isEmpty())
        return;
    // ConvertFrom is set to 0 before the text changes, since txtInputFile_Change returns early in
    // playlist mode and would not rebuild the list.
    ConvertFrom = 0;
    txtInputFile->setReadOnly(false);
    setBoxGround(txtInputFile, L::FolderBox);
    txtInputFile->setText(folder);
}

void ConverterfrmDialog::ImageOutPath_Click()
{
    InputControlStat(true, 3);
    QString folder;
    BrowseFolder(folder, QStringLiteral("Get Output Directory"), this);
    if (!folder.isEmpty())
        TextOutPath->setText(folder);
}

void ConverterfrmDialog::LabelIn_Click()
{
    InputControlStat(false, 1);
}

void ConverterfrmDialog::LabelOut_Click()
{
    InputControlStat(false, 2);
}

// Runs on every text change of the input box, typing included.
void ConverterfrmDialog::txtInputFile_Change()
{
    if (ConvertFrom != 0)
        return;
    const QString text = txtInputFile->text();
    // While the output box still holds its prompt, it takes the input folder as well.
    if (TextOutPath->text() == OutputPrompt)
        TextOutPath->setText(text);
    // A folder with no files empties the list but keeps the last usable folder in fileListPath_
    // and in the label.
    if (FolderFileList(text).isEmpty()) {
        ListViewInput->Clear();
        return;
    }
    fileListPath_ = text;
    LabelIn->setText(text);
    AddFile();
}

void ConverterfrmDialog::TextOutPath_Change()
{
    LabelOut->setText(TextOutPath->text());
}

QString ConverterfrmDialog::OutputFolderText() const
{
    return TextOutPath->text();
}

void ConverterfrmDialog::folderRowMove(int y)
{
    // Moving outside the folder band, above FolderRowTop or below FolderRowBottom, puts both
    // labels back over their boxes.
    if (y < L::FolderRowTop || y > L::FolderRowBottom)
        InputControlStat(true, 3);
}

bool ConverterfrmDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Handles only the two folder labels; everything else goes to QDialog.
    if (watched == LabelIn || watched == LabelOut) {
        auto* label = static_cast<QLabel*>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            label == LabelIn ? LabelIn_Click() : LabelOut_Click();
            // Presses and moves over a label are consumed here and not passed on.
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, L::FolderLabelHover.as<QColor>());
            label->setPalette(palette);
            ReturnButton();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
