#include "ripper/RipfrmWMA.h"

#include "ripper/RipfrmMain.h"

RipfrmWMA::RipfrmWMA(RipfrmMain* ripper) : QDialog(ripper), ripper_(ripper)
{
    setObjectName(QStringLiteral("RipfrmWMA"));
    setWindowTitle(QStringLiteral("Windows Media Audio Options"));
    setModal(true);
    resize(320, 200);
}
