#include "ripper/RipfrmGrabOptions.h"

#include "ripper/RipfrmMain.h"

RipfrmGrabOptions::RipfrmGrabOptions(RipfrmMain* ripper) : QDialog(ripper), ripper_(ripper)
{
    setObjectName(QStringLiteral("RipfrmGrabOptions"));
    setWindowTitle(QStringLiteral("Grab scratched CD discs options"));
    setModal(true);
    resize(320, 200);
}
