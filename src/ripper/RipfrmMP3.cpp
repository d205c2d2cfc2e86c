#include "ripper/RipfrmMP3.h"

#include "common/widgets/FramedDialogKit.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/MP3LameSettings.h"
#include "platform/ui/MessageBox.h"
#include "ripper/RipfrmMain.h"

RipfrmMP3::RipfrmMP3(RipfrmMain* ripper)
    : Mp3OptionsDialog(RipperMp3Texts, ripper), MP3Lame(std::make_unique<MP3LameSettings>()), ripper_(ripper)
{
    setObjectName(QStringLiteral("RipfrmMP3"));
    setWindowFlags(FixedDialogFlags());
    LoadOptions();
    PlaceDialog(this);
}

RipfrmMP3::~RipfrmMP3() = default;

void RipfrmMP3::ApplyMP3Options()
{
    MP3Lame = std::make_unique<MP3LameSettings>();
    ApplyShowingTab();
    // Asked of a scratch writer first: a refused format set on the output
    // file would replace the one it holds and fail the next rip.
    AudioFile2 probe;
    if (probe.SetFormatMP3Lame(*MP3Lame) < 0) {
        MsgBox(QStringLiteral("Incorrect format"), MsgButtons::Ok, MsgIcon::Critical, QString(), this);
        return;
    }
    ripper_->AudioFile->SetFormatMP3Lame(*MP3Lame);
}
