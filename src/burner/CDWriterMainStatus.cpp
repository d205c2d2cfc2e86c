// The burner window's disc and space status and its writer's events.

#include "burner/CDWriterMain.h"

#include "burner/CDfrmWrite.h"
#include "common/skin/BurnerLayout.h"
#include "platform/cd/AudioCDWriter2.h"
#include "platform/cd/write/CdWriterErrors.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>

namespace L = BurnerLayout;

namespace {


QWidget* bar(QWidget* parent, const SkinRect& place, const SkinRgb& fill)
{
    auto* shape = new QWidget(parent);
    shape->setGeometry(place.x, place.y, place.w, place.h);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, fill.as<QColor>());
    shape->setPalette(palette);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shape;
}

}

void CDWriterMain::buildStatus()
{
    shpDiscSize = bar(this, L::shpDiscSize, L::DiscBar);
    shpUsedSize = bar(this, L::shpUsedSize, L::UsedBar);
    shpEstWriteSize = bar(this, L::shpEstWriteSize, L::EstimatedBar);
    shpLine650Mb = bar(this, L::shpLine650Mb, L::Mark650);
    shpLine702Mb = bar(this, L::shpLine702Mb, L::Mark702);
    // The estimate lies under the used space, which it includes no part of;
    // the marks stand over both.
    shpEstWriteSize->stackUnder(shpUsedSize);
    shpLine650Mb->raise();
    shpLine702Mb->raise();
    for (int k = 0; k < 5; ++k) {
        LabelSta[k] = new QLabel(this);
        LabelSta[k]->setGeometry(L::LabelSta(k).x, L::LabelSta(k).y, L::LabelSta(k).w, L::LabelSta(k).h);
        QPalette palette = LabelSta[k]->palette();
        palette.setColor(QPalette::WindowText, L::StatusText.as<QColor>());
        LabelSta[k]->setPalette(palette);
    }
}

DiscFacts CDWriterMain::discFacts() const
{
    DiscFacts facts;
    facts.mediaState = AudioCDWriter1->MediaState();
    facts.discType = AudioCDWriter1->DiscType();
    facts.discStatus = AudioCDWriter1->DiscStatus();
    facts.capacity = AudioCDWriter1->DiscCapacity();
    facts.used = AudioCDWriter1->UsedSpace();
    facts.estimated = AudioCDWriter1->EstimatedSize();
    return facts;
}

void CDWriterMain::showPanels(const DiscPanels& panels)
{
    shown_ = panels;
    stBarAudioWriter = panels.panel;
    if (panels.bars) {
        shpUsedSize->resize(panels.bars->used, shpUsedSize->height());
        shpEstWriteSize->resize(panels.bars->estimated, shpEstWriteSize->height());
    }
    GetSta();
    update();
}

void CDWriterMain::CalcCD_ATIPSize()
{
    ATIPSizeMB = AtipSizeMB(AudioCDWriter1->DiscCapacity());
}

void CDWriterMain::GetSta()
{
    for (int k = 0; k < 5; ++k)
        LabelSta[k]->setText(stBarAudioWriter[k]);
}

void CDWriterMain::RefreshDiskInfo()
{
    if (!AudioCDWriter1)
        return;
    AudioCDWriter1->ReadDiscInfo();
    CalcCD_ATIPSize();
    const DiscPanels panels = ReadDiscPanels(discFacts(), L::shpDiscSize.w);
    DiscWritable = panels.writable ? -1 : 0;
    showPanels(panels);
}

void CDWriterMain::RefreshCDSpaceInfo()
{
    if (!AudioCDWriter1)
        return;
    CalcCD_ATIPSize();
    showPanels(SpacePanels(shown_, discFacts(), L::shpDiscSize.w));
}

void CDWriterMain::AudioCDWriter1_ErrorEx(int32_t errCode, const QString& errDescr)
{
    if (errCode != CdWriterError::UserAbort && errCode != CdWriterError::NoRecorder)
        MsgBox(QStringLiteral("Error: ") + QString::number(errCode) + QStringLiteral(". ") + errDescr, MsgButtons::Ok,
               MsgIcon::None, QString(), this);
    error = -1;
}

void CDWriterMain::AudioCDWriter1_OperationProgress(int16_t percent)
{
    OperationProgress = -1;
    if (AudioCDWriter1->Operation() == CdWriteOperation::Erasing)
        eraseProgress = percent;
    else if (WriteDialog)
        WriteDialog->OperationProgress(percent);
}

void CDWriterMain::AudioCDWriter1_MediaChange()
{
    RefreshDiskInfo();
}
