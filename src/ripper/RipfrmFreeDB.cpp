#include "ripper/RipfrmFreeDB.h"

#include "ripper/RipfrmMain.h"

RipfrmFreeDB::RipfrmFreeDB(RipfrmMain* ripper) : QDialog(ripper), ripper_(ripper)
{
    setObjectName(QStringLiteral("RipfrmFreeDB"));
    setWindowTitle(QStringLiteral("FreeDB Options"));
    setModal(true);
    resize(320, 200);
}
