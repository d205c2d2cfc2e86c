#include "ripper/RipfrmOgg.h"

#include "common/widgets/FramedDialogKit.h"
#include "ripper/RipfrmMain.h"

namespace {
// CD audio: the rate and channels every opening starts from.
constexpr int kStartRate = 44100;
constexpr int kStartChannels = 2;
}

RipfrmOgg::RipfrmOgg(RipfrmMain* ripper) : OggOptionsDialog(ripper), ripper_(ripper)
{
    setObjectName(QStringLiteral("RipfrmOgg"));
    setWindowFlags(FixedDialogFlags());
    LoadOptions(kStartRate, kStartChannels);
    PlaceDialog(this);
}

AudioFile2& RipfrmOgg::Target()
{
    return *ripper_->AudioFile;
}
