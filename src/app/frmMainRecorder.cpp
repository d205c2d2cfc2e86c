// The recorder's routines of the main window: the Record action, the end of
// a recording and the recorder's events. The set-up and format dialogs are
// in src/player/.

#include "app/frmMain.h"

#include "common/widgets/FileDialog.h"
#include "platform/audio/AudioFile2.h"
#include "platform/controls/AudioDisplay2.h"
#include "platform/devices/AudioRecord2.h"
#include "platform/files/LeftoverSweep.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "player/RecordFileTypes.h"
#include "player/frmRecord.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int RecordBlockMs = 500;

// A recording that ended before the Stop action, and why.
QString RecordingStoppedText(const QString& why)
{
    return QStringLiteral("The recording stopped: %1\n\nThe file keeps what was recorded until then.").arg(why);
}
// A new name is accepted; replacing an existing file asks first.
constexpr int RecordFileFlags =
    FileDialogFlags::HideReadOnly | FileDialogFlags::OverwritePrompt | FileDialogFlags::NoChangeDir;

}

QString frmMain::GetRecordFileName(const QString& Title)
{
    CommonDialog& dialog = SharedCommonDialog();
    dialog.FileName.clear();
    dialog.InitDir = QDir::homePath();
    dialog.DialogTitle = Title;
    dialog.CancelError = false;
    dialog.Filter = RecordFileFilter();
    dialog.FilterIndex = 1;
    dialog.Flags = RecordFileFlags;
    dialog.Owner = this;
    if (!dialog.ShowSave() || dialog.FileName.isEmpty())
        return QString();
    // The type follows the filter alone; the name stays as typed.
    FileType = static_cast<int16_t>(dialog.FilterIndex);
    return dialog.FileName;
}

void frmMain::StartFileRecord()
{
    const QString name = GetRecordFileName(QStringLiteral("Record"));
    if (name.isEmpty())
        return;
    flgRecord = 0;
    {
        frmRecord setup(RecorderShared{*AudioRecord, *AudioFile, FileType, flgRecord, CountSrc}, this);
        if (setup.Form_Load())
            setup.exec();
    }
    if (flgRecord == 0)
        return;

    // The copies killed jobs left in the folder the new recording is saved
    // to go; a killed recording's take is kept there as a file of its own.
    RemoveDeadTemporaries(QFileInfo(name).absolutePath());
    AudioFile->SetCreatesRecordings(true);
    AudioFile->CreateFile(name, 0);
    if (AudioFile->Status() < 0) {
        flgRecord = 0;
        return;
    }
    AudioRecord->SetFormat(AudioFile->PCMSampleRate(), AudioFile->PCMChannels());
    AudioRecord->SetBlockSize(AudioRecord->MillisecondsToSamples(RecordBlockMs));
    AudioRecord->Record();
    if (AudioRecord->Status() < 0) {
        // Nothing was recorded: no new file, and a file of that name as it was.
        AudioFile->AbortFile();
        flgRecord = 0;
        return;
    }
    flgRecord = -1;
    SetButton(true);
    SetPlayButtonTrueFalse(1, false);
    SetPlayButtonTrueFalse(2, false);
}

void frmMain::StopFileRecord()
{
    // Every step runs, whatever the one before did, so that a recording
    // always ends with the recorder stopped and its file closed.
    flgRecord = 0;
    AudioRecord->Stop();
    // The blocks the recorder still held arrive now, into the open file.
    DoEvents();
    AudioFile->CloseFile();
    if (AudioDisplay1)
        AudioDisplay1->DrawSamples(AudioBlock{});
    SetButton(false);
    if (AudioFile->Status() == AudioFile2::StatusCut)
        MsgBox(RecordingStoppedText(AudioFile->ErrorText()), MsgButtons::Ok, MsgIcon::Exclamation);
    else if (AudioFile->Status() < 0)
        MsgBox(QStringLiteral("The recording could not be saved: %1").arg(AudioFile->ErrorText()), MsgButtons::Ok,
               MsgIcon::Exclamation);
}

void frmMain::AudioRecord_InputLost()
{
    if (flgRecord == 0)
        return;
    StopFileRecord();
    // A file that could not keep the recording has said so already.
    if (AudioFile->Status() >= 0)
        MsgBox(RecordingStoppedText(AudioRecord->ErrorText()), MsgButtons::Ok, MsgIcon::Exclamation);
}

void frmMain::connectRecorder()
{
    connect(AudioRecord.get(), &AudioRecord2::EndArrayRecord, this,
            [this](int32_t nBlock) { AudioRecord_EndArrayRecord(nBlock); });
    connect(AudioRecord.get(), &AudioRecord2::Timer, this,
            [this](int32_t current, int32_t left, int32_t right) { AudioRecord_Timer(current, left, right); });
    connect(AudioRecord.get(), &AudioRecord2::InputLost, this, [this] { AudioRecord_InputLost(); });
}

void frmMain::AudioRecord_EndArrayRecord(int32_t)
{
    // The first block the file cannot take (a full disk) ends the recording:
    // the file is closed with what came before it. Blocks still arriving
    // while it stops are refused by the file.
    if (!AudioFile->WriteArray(AudioRecord->GetArray()) && flgRecord != 0)
        StopFileRecord();
}

void frmMain::AudioRecord_Timer(int32_t, int32_t, int32_t)
{
    if (AudioDisplay1)
        AudioDisplay1->DrawSamples(AudioRecord->GetCurrentSamples(AudioDisplay1->FFTSize()));
    DoEvents();
}
