#include "burner/CDfrmChooseRec.h"

#include "burner/CDWriterMain.h"

CDfrmChooseRec::CDfrmChooseRec(CDWriterMain& burner) : QDialog(&burner), burner_(burner)
{
    setObjectName(QStringLiteral("CDfrmChooseRec"));
    setWindowTitle(QStringLiteral("Choose Recorder"));
    setModal(true);
    resize(320, 200);
}
