#include "burner/CDfrmDiscInfo.h"

#include "burner/CDWriterMain.h"

CDfrmDiscInfo::CDfrmDiscInfo(CDWriterMain& burner) : QDialog(&burner), burner_(burner)
{
    setObjectName(QStringLiteral("CDfrmDiscInfo"));
    setWindowTitle(QStringLiteral("Disc Info"));
    setModal(true);
    resize(320, 200);
}
