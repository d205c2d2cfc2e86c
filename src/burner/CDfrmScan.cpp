#include "burner/CDfrmScan.h"

#include "burner/CDWriterMain.h"

CDfrmScan::CDfrmScan(CDWriterMain& burner) : QDialog(&burner), burner_(burner)
{
    setObjectName(QStringLiteral("CDfrmScan"));
    setWindowTitle(QStringLiteral("Scan"));
    setModal(true);
    resize(320, 200);
}
