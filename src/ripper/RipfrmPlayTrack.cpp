#include "ripper/RipfrmPlayTrack.h"

#include "ripper/RipfrmMain.h"

RipfrmPlayTrack::RipfrmPlayTrack(RipfrmMain* ripper) : QDialog(ripper), ripper_(ripper)
{
    setObjectName(QStringLiteral("RipfrmPlayTrack"));
    setWindowTitle(QStringLiteral("Play Current Track"));
    setModal(true);
    resize(320, 200);
}

void RipfrmPlayTrack::AudioPlayer_RequestOnLoadArray() {}

void RipfrmPlayTrack::AudioPlayer_EndArrayPlay() {}

void RipfrmPlayTrack::AudioPlayer_EndPlay() {}

void RipfrmPlayTrack::AudioPlayer_Timer(int32_t, int32_t, int32_t) {}
