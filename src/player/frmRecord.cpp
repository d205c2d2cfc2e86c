/*
 * Recording set-up dialog. It holds a read-only box with the type's format text and a button that
 * opens that type's format dialog. It also has a device list, OK and Cancel, and a mixer frame
 * with one column per line of the current device, up to the last column. Form_Load must run before
 * the dialog is shown: it sets the type's starting format, fills the devices and shows the lines.
 * Every mixer control writes to the recorder at once and shows back what it kept, and showing_
 * stops values the code itself puts into widgets from being written back.
 */
#include "player/frmRecord.h"

#include "common/widgets/SkinColours.h"
#include "platform/audio/AudioFile2.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/ui/Twips.h"
#include "player/RecordFileTypes.h"
#include "player/RecordFormatDialogs.h"
#include "player/frmAdv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

#include <algorithm>

namespace {

// The dialog's layout, in twips as the window states it.
constexpr int DialogWidthTwips = 11730;
// These are least sizes: the dialog with the frame, the dialog with no lines, and the frame. The
// font can make each one larger.
constexpr int FullHeightTwips = 5085;
constexpr int NoLinesHeightTwips = 960;
constexpr int FrameHeightTwips = 4080;
constexpr int ColumnWidthTwips = 1260;
constexpr int FrameTop = 40;  // pixels, below the top row

constexpr int MaxVolume = 65535;
// Lines past this column are never shown or touched.
constexpr int LastShownLine = frmRecord::MixerColumns - 1;

int16_t lastLineShown(const AudioRecord2& record)
{
    return static_cast<int16_t>(std::min(record.LastLineIndex(), LastShownLine));
}

}

frmRecord::frmRecord(RecorderShared shared, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      shared_(shared)
{
    setWindowTitle(QStringLiteral("Dialog Caption"));
    UseSkinDialog(this);
    if (owner)
        setWindowIcon(owner->window()->windowIcon());
    // The layout is sized here for every column. Form_Load then shows the real lines and sizes it
    // again.
    buildControls();
}

void frmRecord::buildControls()
{
    formatLabel_ = new QLabel(QStringLiteral("Format String"), this);
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setReadOnly(true);
    // Read-only, and looking it: the well of a locked box.
    QPalette readOnly = Text4->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Disabled, QPalette::Base));
    Text4->setPalette(readOnly);
    cmdMP3 = new QPushButton(QStringLiteral("..."), this);
    cmdMP3->setObjectName(QStringLiteral("cmdMP3"));
    connect(cmdMP3, &QPushButton::clicked, this, [this] { cmdMP3_Click(); });
    deviceLabel_ = new QLabel(QStringLiteral("Device:"), this);
    DeviceCombo = new QComboBox(this);
    DeviceCombo->setObjectName(QStringLiteral("DeviceCombo"));
    // Filling the list moves its current index, and the guard keeps that from switching devices
    // during Form_Load.
    connect(DeviceCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!showing_)
            DeviceCombo_Click();
    });
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // flgRecord becomes −1 on OK and 0 on Cancel. The close box rejects without changing it.
        shared_.flgRecord = -1;
        accept();
    });
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        shared_.flgRecord = 0;
        reject();
    });

    Frame14 = new QGroupBox(QStringLiteral("Mixer"), this);
    Frame14->setObjectName(QStringLiteral("Frame14"));
    for (int i = 0; i < MixerColumns; ++i)
        buildColumn(i);
    // At this point the labels are empty, so only the controls' own sizes set the column widths.
    sizeMixerFrame(LastShownLine);
}

void frmRecord::buildColumn(int i)
{
    const auto at = static_cast<size_t>(i);
    MixerColumn& column = columns_[at];
    Label[at] = new QLabel(Frame14);
    // A long line name takes two lines; the tip shows it whole.
    Label[at]->setWordWrap(true);
    Label[at]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column.balanceLabel = new QLabel(QStringLiteral("Balance:"), Frame14);
    const QPixmap speaker = style()->standardIcon(QStyle::SP_MediaVolume).pixmap(12, 12);
    for (QLabel*& picture : column.speakers) {
        picture = new QLabel(Frame14);
        picture->setPixmap(speaker);
    }
    slBalance[at] = new QSlider(Qt::Horizontal, Frame14);
    slBalance[at]->setObjectName(QStringLiteral("slBalance%1").arg(i));
    // Balance runs 0 to 100 and starts at 50.
    slBalance[at]->setRange(0, 100);
    slBalance[at]->setValue(50);
    column.volumeLabel = new QLabel(QStringLiteral("Volume:"), Frame14);
    slVolume[at] = new QSlider(Qt::Vertical, Frame14);
    slVolume[at]->setObjectName(QStringLiteral("slVolume%1").arg(i));
    slVolume[at]->setRange(0, MaxVolume);
    // A page step is 65535 / 16 = 4095.
    slVolume[at]->setPageStep(MaxVolume / 16);
    // 0 at the top, and the keys and wheel move the handle the way it looks.
    slVolume[at]->setInvertedAppearance(true);
    slVolume[at]->setInvertedControls(true);
    chSelect[at] = new QCheckBox(i == 0 ? QStringLiteral("Select All") : QStringLiteral("Select"), Frame14);
    chSelect[at]->setObjectName(QStringLiteral("chSelect%1").arg(i));
    cmdAdvanced[at] = new QPushButton(QStringLiteral("Advanced"), Frame14);
    cmdAdvanced[at]->setObjectName(QStringLiteral("cmdAdvanced%1").arg(i));

    // Without tracking a slider reports once a drag ends, and at once for
    // the keyboard and for clicks on its groove.
    for (QSlider* slider : {slBalance[at], slVolume[at]})
        slider->setTracking(false);
    connect(slVolume[at], &QSlider::valueChanged, this, [this, i] {
        if (!showing_)
            slVolume_Click(i);
    });
    connect(slBalance[at], &QSlider::valueChanged, this, [this, i] {
        if (!showing_)
            slBalance_Click(i);
    });
    connect(chSelect[at], &QCheckBox::clicked, this, [this, i] { chSelect_Click(i); });
    connect(cmdAdvanced[at], &QPushButton::clicked, this, [this, i] { cmdAdvanced_Click(i); });
}

bool frmRecord::Form_Load()
{
    AudioFile2& file = shared_.AudioFile;
    AudioRecord2& record = shared_.AudioRecord;
    // A negative status from setting the starting format returns false before any device is
    // touched.
    if (SetDefaultRecordFormat(file, shared_.FileType) < 0)
        return false;
    Text4->setText(file.FormatString());
    if (record.DeviceCount() < 1) {
        // With no device, no column is shown and the dialog takes its no-lines height; CountSrc is
        // left as it was.
        SetupMixerLines(-1);
        return true;
    }

    // Trying each device below makes it current, so the one current before is remembered here and
    // restored after.
    const int saved = record.Device();
    showing_ = true;
    DeviceCombo->clear();
    int savedEntry = -1;
    // Each index from 0 through DeviceCount is tried. Only those DeviceValid accepts become
    // entries, each carrying its device index as data.
    for (int d = 0; d <= record.DeviceCount(); ++d) {
        record.SetDevice(d);
        if (!record.DeviceValid())
            continue;
        if (d == saved)
            savedEntry = DeviceCombo->count();
        DeviceCombo->addItem(record.DeviceName(), d);
    }
    // The device that was current stays current when it can record; else
    // the first that can.
    if (savedEntry < 0 && DeviceCombo->count() > 0)
        savedEntry = 0;
    // An index of −1 clears the selection when no device qualified.
    DeviceCombo->setCurrentIndex(savedEntry);
    showing_ = false;
    if (savedEntry >= 0)
        DeviceCombo_Click();
    else {
        // With no entry, the remembered device is made current again and its lines are still
        // shown.
        record.SetDevice(saved);
        showLinesOfCurrentDevice();
    }
    return true;
}

void frmRecord::DeviceCombo_Click()
{
    if (DeviceCombo->currentIndex() < 0)
        return;
    // The entry's data, not its position, is the device index, since invalid devices left gaps.
    shared_.AudioRecord.SetDevice(DeviceCombo->currentData().toInt());
    showLinesOfCurrentDevice();
}

void frmRecord::showLinesOfCurrentDevice()
{
    // CountSrc is updated here so that chSelect_Click refreshes exactly the boxes shown.
    shared_.CountSrc = lastLineShown(shared_.AudioRecord);
    SetupMixerLines(shared_.CountSrc);
}

void frmRecord::SetupMixerLines(int16_t LastLine)
{
    AudioRecord2& record = shared_.AudioRecord;
    // A negative LastLine shows no column.
    const int last = std::min<int>(LastLine, LastShownLine);
    showing_ = true;
    for (int i = 0; i <= last; ++i) {
        const auto at = static_cast<size_t>(i);
        // Each line is made current before it is read. The last line read stays current
        // afterwards.
        record.SetLine(i);
        Label[at]->setText(record.LineName());
        slVolume[at]->setEnabled(record.LineHasVolume());
        // The slider holds 65535 minus the volume, so full volume sits at the top. Example: a
        // volume of 65535 puts the slider at 0.
        slVolume[at]->setValue(MaxVolume - record.LineVolume());
        slBalance[at]->setEnabled(record.LineHasBalance());
        slBalance[at]->setValue(record.LineBalance());
        chSelect[at]->setEnabled(record.LineHasSelect());
        chSelect[at]->setChecked(record.LineSelected());
        // Only this call sets the Advanced button's visibility for shown columns;
        // placeMixerColumns only hides the rest.
        cmdAdvanced[at]->setVisible(record.LastAdvancedIndex() >= 0);
    }
    showing_ = false;
    // Sizing comes after the names are set, because the column share depends on their widths.
    sizeMixerFrame(last);
}

// The tops and heights of a column's controls inside the frame.
struct frmRecord::MixerRows {
    // A label's height is the font height plus 2. Every later row is placed from the one above it,
    // so a larger font pushes all of them down.
    int text = 0;  // a label's height
    int name = 0;
    int balanceLabel = 0;
    int balance = 0;
    int slider = 0;
    int volumeLabel = 0;
    int volume = 0;
    int volumeHeight = 110;
    int select = 0;
    int selectHeight = 0;
    int advanced = 0;
    int advancedHeight = 0;
};

// Sizes come from the font, so every text reads whole at any font size; the
// dialog's own sizes in twips are the least it takes.
void frmRecord::sizeMixerFrame(int last)
{
    // shown is the number of visible columns; any negative last gives 0.
    const int shown = std::max(last, -1) + 1;
    const QFontMetrics metrics(font());
    const int gap = std::max(4, metrics.averageCharWidth());
    // Rows take the tallest of their controls, at least 24 pixels.
    const int rowHeight = std::max({24, Text4->sizeHint().height(), OKButton->sizeHint().height(),
                                    DeviceCombo->sizeHint().height()});

    // The top row: format string, its button, the device, OK and Cancel.
    const int buttonWidth = std::max({72, OKButton->sizeHint().width(), CancelButton->sizeHint().width()});
    const int dotsWidth = std::max(28, cmdMP3->sizeHint().width());
    // The format box is wide enough for a typical format text plus margins, at least 290 pixels.
    const int textWidth = std::max(290, metrics.horizontalAdvance(QStringLiteral("PCM 44,100 Hz 16 Bit Stereo")) + 2 * gap);
    const int comboWidth = std::max(140, metrics.averageCharWidth() * 20);
    const int topRow = gap + formatLabel_->sizeHint().width() + gap + textWidth + gap + dotsWidth + 3 * gap
                     + deviceLabel_->sizeHint().width() + gap + comboWidth + 3 * gap + buttonWidth + gap + buttonWidth
                     + gap;
    const int columnWidth = mixerColumnWidth(shown, gap);
    // The dialog is widened to fit the top row or all the columns, whichever needs more, but never
    // narrower than its twips width.
    const int width = std::max({TwipsToPixelsX(DialogWidthTwips), topRow, shown * columnWidth + 2 * gap});
    const int rowBottom = placeTopRow(width, gap, rowHeight, textWidth, dotsWidth, comboWidth, buttonWidth);
    // The frame starts below the top row, which a large font can push down past FrameTop.
    const int frameTop = std::max(FrameTop, rowBottom + gap);

    MixerRows rows;
    rows.text = metrics.height() + 2;
    rows.name = metrics.height() + gap;  // below the frame's title
    // The name gets two text rows, since it may wrap.
    rows.balanceLabel = rows.name + 2 * rows.text + gap / 2;
    rows.balance = rows.balanceLabel + rows.text;
    rows.slider = std::max(16, slBalance[0]->sizeHint().height());
    rows.volumeLabel = rows.balance + rows.slider + gap;
    rows.volume = rows.volumeLabel + rows.text;
    rows.select = rows.volume + rows.volumeHeight + gap;
    rows.selectHeight = std::max(20, chSelect[0]->sizeHint().height());
    rows.advanced = rows.select + rows.selectHeight + gap / 2;
    rows.advancedHeight = std::max(24, cmdAdvanced[0]->sizeHint().height());
    // The frame is the height of its rows or its twips height, whichever is larger.
    const int frameHeight = std::max(TwipsToPixelsY(FrameHeightTwips), rows.advanced + rows.advancedHeight + gap);
    const int frameWidth = width - 2 * gap;
    // The columns stand side by side from the left, each as wide as its
    // texts need (a line's name on up to two lines), so that two lines do
    // not spread over the whole frame.
    int needed = columnWidth;
    for (int i = 0; i < shown; ++i)
        needed = std::max(needed, metrics.horizontalAdvance(Label[static_cast<size_t>(i)]->text()) * 3 / 5 + 2 * gap);
    // Example: with frameWidth 770, 4 lines and needed 110, the share is min(192, 110) = 110, so
    // the frame is 440 wide.
    const int share = shown > 0 ? std::min(frameWidth / shown, needed) : frameWidth;
    placeMixerColumns(shown, share, columnWidth, gap, rows);

    // The frame is as wide as the columns of its lines: the dialog's width
    // stays, and no empty frame runs on past the last line.
    const bool lines = shown > 0;
    Frame14->setVisible(lines);
    Frame14->setGeometry(gap, frameTop, lines ? shown * share : frameWidth, lines ? frameHeight : 0);
    // The dialog's height depends on whether any line is shown.
    const int fullHeight = std::max(TwipsToPixelsY(FullHeightTwips), frameTop + frameHeight + gap);
    const int noLinesHeight = std::max(TwipsToPixelsY(NoLinesHeightTwips), rowBottom + 2 * gap);
    setFixedSize(width, lines ? fullHeight : noLinesHeight);
}

// A column: the widest of its texts, at least its width in twips.
int frmRecord::mixerColumnWidth(int shown, int gap) const
{
    int columnWidth = TwipsToPixelsX(ColumnWidthTwips);
    for (int i = 0; i < shown; ++i) {
        const auto at = static_cast<size_t>(i);
        for (const QWidget* w : {static_cast<const QWidget*>(columns_[at].balanceLabel),
                                 static_cast<const QWidget*>(columns_[at].volumeLabel),
                                 static_cast<const QWidget*>(chSelect[at]), static_cast<const QWidget*>(cmdAdvanced[at])})
            columnWidth = std::max(columnWidth, w->sizeHint().width() + 2 * gap);
    }
    return columnWidth;
}

int frmRecord::placeTopRow(int width, int gap, int rowHeight, int textWidth, int dotsWidth, int comboWidth,
                           int buttonWidth)
{
    const int rowTop = gap;
    // Labels are centred vertically in the row; the other controls fill its height.
    const int labelTop = rowTop + (rowHeight - formatLabel_->sizeHint().height()) / 2;
    formatLabel_->setGeometry(gap, labelTop, formatLabel_->sizeHint().width(), formatLabel_->sizeHint().height());
    Text4->setGeometry(formatLabel_->geometry().right() + 1 + gap, rowTop, textWidth, rowHeight);
    cmdMP3->setGeometry(Text4->geometry().right() + 1 + gap, rowTop, dotsWidth, rowHeight);
    deviceLabel_->setGeometry(cmdMP3->geometry().right() + 1 + 3 * gap, labelTop, deviceLabel_->sizeHint().width(),
                              deviceLabel_->sizeHint().height());
    DeviceCombo->setGeometry(deviceLabel_->geometry().right() + 1 + gap, rowTop, comboWidth, rowHeight);
    // Cancel is anchored to the right edge and OK to its left, so extra width falls before the
    // buttons.
    CancelButton->setGeometry(width - gap - buttonWidth, rowTop, buttonWidth, rowHeight);
    OKButton->setGeometry(CancelButton->x() - gap - buttonWidth, rowTop, buttonWidth, rowHeight);
    // The bottom of the top row.
    return rowTop + rowHeight;
}

// Each column is centred in its share; the columns past the shown ones hide.
void frmRecord::placeMixerColumns(int shown, int share, int columnWidth, int gap, const MixerRows& rows)
{
    for (int i = 0; i < MixerColumns; ++i) {
        const auto at = static_cast<size_t>(i);
        const MixerColumn& column = columns_[at];
        for (QWidget* w : std::initializer_list<QWidget*>{Label[at], column.balanceLabel, column.speakers[0],
                                                          column.speakers[1], slBalance[at], column.volumeLabel,
                                                          slVolume[at], chSelect[at]})
            w->setVisible(i < shown);
        // Hidden columns keep their old geometry; Advanced is hidden here too.
        if (i >= shown) {
            cmdAdvanced[at]->hide();
            continue;
        }
        // Example: with share 110 and columnWidth 90, the column starts 10 pixels into its share.
        const int left = i * share + (share - columnWidth) / 2;
        const int inner = columnWidth - 2 * gap;
        // The line's name may use the column's whole share of the frame.
        Label[at]->setGeometry(i * share + gap / 2, rows.name, share - gap, 2 * rows.text);
        Label[at]->setToolTip(Label[at]->text());
        column.balanceLabel->setGeometry(left + gap, rows.balanceLabel, inner, rows.text);
        // Two 12-pixel speakers flank the balance slider, which fills the 16 pixels between them
        // and the column's ends.
        column.speakers[0]->setGeometry(left + 2, rows.balance + (rows.slider - 12) / 2, 12, 12);
        column.speakers[1]->setGeometry(left + columnWidth - 14, rows.balance + (rows.slider - 12) / 2, 12, 12);
        slBalance[at]->setGeometry(left + 16, rows.balance, columnWidth - 32, rows.slider);
        column.volumeLabel->setGeometry(left + gap, rows.volumeLabel, inner, rows.text);
        // The volume slider is 20 pixels wide, centred in the column.
        slVolume[at]->setGeometry(left + columnWidth / 2 - 10, rows.volume, 20, rows.volumeHeight);
        chSelect[at]->setGeometry(left + gap, rows.select, inner, rows.selectHeight);
        cmdAdvanced[at]->setGeometry(left + gap, rows.advanced, inner, rows.advancedHeight);
    }
}

void frmRecord::slVolume_Click(int i)
{
    AudioRecord2& record = shared_.AudioRecord;
    QSlider* slider = slVolume[static_cast<size_t>(i)];
    record.SetLine(i);
    // Written inverted back to a volume. Example: a slider at 15535 writes 50000.
    record.SetLineVolume(MaxVolume - slider->value());
    showing_ = true;
    // The read-back shows the volume the line kept; the guard stops a second write.
    slider->setValue(MaxVolume - record.LineVolume());
    showing_ = false;
}

void frmRecord::slBalance_Click(int i)
{
    AudioRecord2& record = shared_.AudioRecord;
    QSlider* slider = slBalance[static_cast<size_t>(i)];
    record.SetLine(i);
    record.SetLineBalance(slider->value());
    showing_ = true;
    // Shows the balance the line kept, with the same guard.
    slider->setValue(record.LineBalance());
    showing_ = false;
}

void frmRecord::chSelect_Click(int i)
{
    AudioRecord2& record = shared_.AudioRecord;
    // The current line is restored at the end, so a select leaves the recorder on the line it had.
    const int remembered = record.Line();
    record.SetLine(i);
    record.SetLineSelected(chSelect[static_cast<size_t>(i)]->isChecked());
    // The device may keep one source only: every box shows its choice.
    for (int j = 0; j <= std::min<int>(shared_.CountSrc, LastShownLine); ++j) {
        record.SetLine(j);
        chSelect[static_cast<size_t>(j)]->setChecked(record.LineSelected());
    }
    record.SetLine(remembered);
}

void frmRecord::cmdAdvanced_Click(int i)
{
    // frmAdv works on the current line, so the clicked column's line is made current first.
    shared_.AudioRecord.SetLine(i);
    frmAdv advanced(shared_.AudioRecord, this);
    // Modal; the dialog lives on the stack and ends with this call.
    advanced.exec();
}

void frmRecord::cmdMP3_Click()
{
    // The dialog that opens depends on the current FileType, and its Ok writes this dialog's
    // format box.
    ShowRecordFormatDialog(shared_.FileType, shared_.AudioFile, *Text4, this);
}
