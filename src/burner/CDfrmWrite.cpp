#include "burner/CDfrmWrite.h"

#include "burner/CDWriterMain.h"
#include "platform/ui/MessageBox.h"

CDfrmWrite::CDfrmWrite(CDWriterMain& burner) : QDialog(&burner), burner_(burner)
{
    setObjectName(QStringLiteral("CDfrmWrite"));
    setWindowTitle(QStringLiteral("Write"));
    setModal(true);
    resize(320, 200);
}

void CDfrmWrite::OperationProgress(int16_t) {}

void CDfrmWrite::LoadSpeedCombo1() {}

void CDWriterMain::WriteDisc()
{
    if (!DiscWritable) {
        MsgBox(QStringLiteral("Disc is not writable by this control! Please insert the CD-R or CD-RW disc."),
               MsgButtons::Ok, MsgIcon::None, QString(), this);
        return;
    }
    RefreshTrackList();
    CDfrmWrite dialog(*this);
    dialog.LoadSpeedCombo1();
    WriteDialog = &dialog;
    dialog.exec();
    WriteDialog = nullptr;
}
