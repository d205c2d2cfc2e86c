#include "ripper/RipfrmOgg.h"

#include "ripper/RipfrmMain.h"

RipfrmOgg::RipfrmOgg(RipfrmMain* ripper) : QDialog(ripper), ripper_(ripper)
{
    setObjectName(QStringLiteral("RipfrmOgg"));
    setWindowTitle(QStringLiteral("Ogg Vorbis Option"));
    setModal(true);
    resize(320, 200);
}
