#include "burner/CDfrmErase.h"

#include "burner/CDWriterMain.h"
#include "platform/ui/MessageBox.h"

CDfrmErase::CDfrmErase(CDWriterMain& burner) : QDialog(&burner), burner_(burner)
{
    setObjectName(QStringLiteral("CDfrmErase"));
    setWindowTitle(QStringLiteral("Erase"));
    setModal(true);
    resize(320, 200);
}

void CDWriterMain::EraseDisc()
{
    if (!DiscWritable) {
        MsgBox(QStringLiteral("Disc is not erasable by this control! Please insert the CD-RW disc."), MsgButtons::Ok,
               MsgIcon::None, QString(), this);
        return;
    }
    CDfrmErase(*this).exec();
}
