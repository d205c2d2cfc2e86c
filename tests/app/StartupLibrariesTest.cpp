// The start-up keeps out the libraries its first window does not call: the
// program links none of them, the window's start loads none of the modules
// built on them, and each module loads with the first use that needs it.

#include "app/frmMain.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/CodecModule.h"
#include "platform/audio/FfmpegModule.h"
#include "platform/audio/TagModule.h"
#include "platform/net/HttpGetModule.h"
#include "platform/ui/ScriptedUi.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include <vector>

namespace {

// The libraries the dynamic loader maps when the program starts, by name.
QStringList LibrariesLoadedAtStart()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The loader lists what it maps for the program, and ends it there.
    environment.insert("LD_TRACE_LOADED_OBJECTS", "1");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TUNEMILL_EXECUTABLE), {});
    if (!program.waitForFinished(30000))
        return {};
    QStringList names;
    static const QRegularExpression name(QStringLiteral("^\\s*(\\S+)"));
    for (const QString& line : QString::fromLocal8Bit(program.readAllStandardOutput()).split('\n'))
        if (const QRegularExpressionMatch m = name.match(line); m.hasMatch())
            names << m.captured(1).section('/', -1);
    return names;
}

}

TEST(StartupLibraries, TheProgramLoadsNoneOfTheLibrariesOfItsModules)
{
    const QStringList loaded = LibrariesLoadedAtStart();
    // The sound server's client stays: the start asks for the device count.
    ASSERT_EQ(loaded.filter(QRegularExpression("^libpulse\\.so")).size(), 1) << loaded.join(' ').toStdString();
    // libsndfile and the codecs it is built on (FLAC, Vorbis, Opus, mpg123,
    // LAME) come with the sound server's client; the codec module keeps out
    // libtwolame alone, the other modules the libraries below.
    for (const char* library : {"libavformat", "libavcodec", "libswresample", "libtwolame", "libfftw3f", "libasound",
                                "libQt6Network", "libgssapi_krb5", "libproxy", "libtag"})
        EXPECT_TRUE(loaded.filter(QRegularExpression(QStringLiteral("^%1\\.so").arg(library))).isEmpty()) << library;
}

TEST(StartupLibraries, TheWindowStartsWithoutTheModulesAndTheirFirstUsesLoadThem)
{
    SkipFirstRunLiveUpdate();
    qputenv("TUNEMILL_AUDIO", "null");
    WriteMonoWav(HomeFile("tone.wav"), std::vector<short>(800, 1000));
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    EXPECT_FALSE(FfmpegModuleLoaded());
    EXPECT_FALSE(CodecModuleLoaded());
    EXPECT_FALSE(HttpGetModuleLoaded());
    EXPECT_FALSE(TagModuleLoaded());

    form.AddFiletoList(HomeFile(""), "tone.wav");
    EXPECT_TRUE(FfmpegModuleLoaded());
    EXPECT_EQ(form.ListViewPlaylist->RowCount(), 1);
    EXPECT_FALSE(CodecModuleLoaded());

    // The first file written loads the encoders, and they write it.
    AudioFile2 copy;
    ASSERT_EQ(copy.SetFormatPCM(44100, 1, 16), 0) << copy.ErrorText().toStdString();
    ASSERT_GE(copy.CreateFile(HomeFile("copy.wav")), 0);
    EXPECT_TRUE(CodecModuleLoaded());
    ASSERT_TRUE(copy.WriteArray(AudioBlock{std::vector<int16_t>(441, 500), 44100, 1}));
    copy.CloseFile();
    AudioFile2 back;
    ASSERT_GE(back.OpenFile(HomeFile("copy.wav")), 0);
    EXPECT_EQ(back.Length(), 441);
}
