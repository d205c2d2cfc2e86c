#include "player/frmRecord.h"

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
constexpr int FullHeightTwips = 5085;
constexpr int NoLinesHeightTwips = 960;
constexpr int FrameHeightTwips = 4080;
constexpr int ColumnWidthTwips = 1260;
constexpr int FrameTop = 40;  // pixels, below the top row

constexpr int MaxVolume = 65535;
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
    if (owner)
        setWindowIcon(owner->window()->windowIcon());
    buildControls();
}

void frmRecord::buildControls()
{
    auto* formatLabel = new QLabel(QStringLiteral("Format String"), this);
    formatLabel->setGeometry(8, 10, 80, 20);
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setReadOnly(true);
    Text4->setGeometry(90, 8, 290, 24);
    cmdMP3 = new QPushButton(QStringLiteral("..."), this);
    cmdMP3->setObjectName(QStringLiteral("cmdMP3"));
    cmdMP3->setGeometry(384, 8, 28, 24);
    connect(cmdMP3, &QPushButton::clicked, this, [this] { cmdMP3_Click(); });
    auto* deviceLabel = new QLabel(QStringLiteral("Device:"), this);
    deviceLabel->setGeometry(424, 10, 50, 20);
    DeviceCombo = new QComboBox(this);
    DeviceCombo->setObjectName(QStringLiteral("DeviceCombo"));
    DeviceCombo->setGeometry(476, 8, 140, 24);
    connect(DeviceCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!showing_)
            DeviceCombo_Click();
    });
    const int width = TwipsToPixelsX(DialogWidthTwips);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(width - 160, 8, 72, 24);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        shared_.flgRecord = -1;
        accept();
    });
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(width - 80, 8, 72, 24);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        shared_.flgRecord = 0;
        reject();
    });

    Frame14 = new QGroupBox(QStringLiteral("Mixer"), this);
    Frame14->setObjectName(QStringLiteral("Frame14"));
    Frame14->move(0, FrameTop);
    for (int i = 0; i < MixerColumns; ++i)
        buildColumn(i);
    sizeMixerFrame(LastShownLine);
}

void frmRecord::buildColumn(int i)
{
    const auto at = static_cast<size_t>(i);
    const int left = TwipsToPixelsX(ColumnWidthTwips * i);
    const int columnWidth = TwipsToPixelsX(ColumnWidthTwips);

    Label[at] = new QLabel(Frame14);
    Label[at]->setGeometry(left + 4, 18, columnWidth - 8, 16);
    auto* balanceLabel = new QLabel(QStringLiteral("Balance:"), Frame14);
    balanceLabel->setGeometry(left + 4, 36, columnWidth - 8, 16);
    const QPixmap speaker = style()->standardIcon(QStyle::SP_MediaVolume).pixmap(12, 12);
    for (int side = 0; side < 2; ++side) {
        auto* picture = new QLabel(Frame14);
        picture->setPixmap(speaker);
        picture->setGeometry(side == 0 ? left + 2 : left + columnWidth - 14, 56, 12, 12);
    }
    slBalance[at] = new QSlider(Qt::Horizontal, Frame14);
    slBalance[at]->setObjectName(QStringLiteral("slBalance%1").arg(i));
    slBalance[at]->setRange(0, 100);
    slBalance[at]->setValue(50);
    slBalance[at]->setGeometry(left + 16, 54, columnWidth - 32, 16);
    auto* volumeLabel = new QLabel(QStringLiteral("Volume:"), Frame14);
    volumeLabel->setGeometry(left + 4, 76, columnWidth - 8, 16);
    slVolume[at] = new QSlider(Qt::Vertical, Frame14);
    slVolume[at]->setObjectName(QStringLiteral("slVolume%1").arg(i));
    slVolume[at]->setRange(0, MaxVolume);
    slVolume[at]->setPageStep(MaxVolume / 16);
    // 0 at the top, and the keys and wheel move the handle the way it looks.
    slVolume[at]->setInvertedAppearance(true);
    slVolume[at]->setInvertedControls(true);
    slVolume[at]->setGeometry(left + columnWidth / 2 - 10, 94, 20, 110);
    chSelect[at] = new QCheckBox(i == 0 ? QStringLiteral("Select All") : QStringLiteral("Select"), Frame14);
    chSelect[at]->setObjectName(QStringLiteral("chSelect%1").arg(i));
    chSelect[at]->setGeometry(left + 4, 210, columnWidth - 8, 20);
    cmdAdvanced[at] = new QPushButton(QStringLiteral("Advanced"), Frame14);
    cmdAdvanced[at]->setObjectName(QStringLiteral("cmdAdvanced%1").arg(i));
    cmdAdvanced[at]->setGeometry(left + 6, 236, columnWidth - 12, 24);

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
    if (SetDefaultRecordFormat(file, shared_.FileType) < 0)
        return false;
    Text4->setText(file.FormatString());
    if (record.DeviceCount() < 1) {
        SetupMixerLines(-1);
        return true;
    }

    const int saved = record.Device();
    showing_ = true;
    DeviceCombo->clear();
    int savedEntry = -1;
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
    DeviceCombo->setCurrentIndex(savedEntry);
    showing_ = false;
    if (savedEntry >= 0)
        DeviceCombo_Click();
    else {
        record.SetDevice(saved);
        showLinesOfCurrentDevice();
    }
    return true;
}

void frmRecord::DeviceCombo_Click()
{
    if (DeviceCombo->currentIndex() < 0)
        return;
    shared_.AudioRecord.SetDevice(DeviceCombo->currentData().toInt());
    showLinesOfCurrentDevice();
}

void frmRecord::showLinesOfCurrentDevice()
{
    shared_.CountSrc = lastLineShown(shared_.AudioRecord);
    SetupMixerLines(shared_.CountSrc);
}

void frmRecord::SetupMixerLines(int16_t LastLine)
{
    AudioRecord2& record = shared_.AudioRecord;
    const int last = std::min<int>(LastLine, LastShownLine);
    showing_ = true;
    for (int i = 0; i <= last; ++i) {
        const auto at = static_cast<size_t>(i);
        record.SetLine(i);
        Label[at]->setText(record.LineName());
        slVolume[at]->setEnabled(record.LineHasVolume());
        slVolume[at]->setValue(MaxVolume - record.LineVolume());
        slBalance[at]->setEnabled(record.LineHasBalance());
        slBalance[at]->setValue(record.LineBalance());
        chSelect[at]->setEnabled(record.LineHasSelect());
        chSelect[at]->setChecked(record.LineSelected());
        cmdAdvanced[at]->setVisible(record.LastAdvancedIndex() >= 0);
    }
    showing_ = false;
    sizeMixerFrame(last);
}

void frmRecord::sizeMixerFrame(int last)
{
    const int frameWidth = TwipsToPixelsX(ColumnWidthTwips * (std::max(last, -1) + 1));
    const bool lines = last >= 0;
    Frame14->setVisible(lines);
    Frame14->resize(frameWidth, lines ? TwipsToPixelsY(FrameHeightTwips) : 0);
    setFixedSize(TwipsToPixelsX(DialogWidthTwips),
                 TwipsToPixelsY(lines ? FullHeightTwips : NoLinesHeightTwips));
}

void frmRecord::slVolume_Click(int i)
{
    AudioRecord2& record = shared_.AudioRecord;
    QSlider* slider = slVolume[static_cast<size_t>(i)];
    record.SetLine(i);
    record.SetLineVolume(MaxVolume - slider->value());
    showing_ = true;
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
    slider->setValue(record.LineBalance());
    showing_ = false;
}

void frmRecord::chSelect_Click(int i)
{
    AudioRecord2& record = shared_.AudioRecord;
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
    shared_.AudioRecord.SetLine(i);
    frmAdv advanced(shared_.AudioRecord, this);
    advanced.exec();
}

void frmRecord::cmdMP3_Click()
{
    ShowRecordFormatDialog(shared_.FileType, shared_.AudioFile, *Text4, this);
}
