/*
 * Writes a tone through the converter window's file writer into the program folder and returns the
 * written file's bytes, so the option dialog tests can check what the encoder produced.
 */
#include "OptionDialogFixture.h"

#include "platform/audio/AudioFile2.h"
#include "support/TestFiles.h"
#include "support/ToneSignals.h"

QByteArray OptionDialogTest::encodeTone(ConverterfrmDialog& w, const QString& name)
{
    const QString path = HomeFile(name);
    // EXPECT rather than ASSERT lets the write, close and read still run after a failed create,
    // with the writer's error text in the message.
    EXPECT_GE(w.FileW->CreateFile(path), 0) << name.toStdString() << ": " << w.FileW->ErrorText().toStdString();
    EXPECT_TRUE(w.FileW->WriteArray(MakeTone(1000, -6, 11025, 44100, 2)));
    w.FileW->CloseFile();
    return ReadWholeFile(path);
}
