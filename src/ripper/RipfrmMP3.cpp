#include "ripper/RipfrmMP3.h"

#include "ripper/RipfrmMain.h"

RipfrmMP3::RipfrmMP3(RipfrmMain* ripper) : QDialog(ripper), ripper_(ripper)
{
    setObjectName(QStringLiteral("RipfrmMP3"));
    setWindowTitle(QStringLiteral("MP3 Lame 3.91 Encoder Option"));
    setModal(true);
    resize(320, 200);
}
