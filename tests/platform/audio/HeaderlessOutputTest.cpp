// Headerless outputs: their size follows from rate, codeword size and length
// alone, and silence has its known code.

#include "ToneFixtures.h"

#include "platform/audio/AudioFile2.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One headerless format to try: a callable that sets the writer's format and returns its status,
// and the exact byte count one second must produce.
struct HeaderlessCase {
    const char* fileName;
    std::function<int(AudioFile2&)> setFormat;
    int bytesPerSecond;  // at 8,000 Hz mono
};

// A block of all-zero samples at 8,000 Hz mono, so the companded outputs can be compared byte for
// byte with their silence code.
AudioBlock Silence(int frames)
{
    AudioBlock block;
    block.sampleRate = 8000;
    block.channels = 1;
    block.samples.assign(size_t(frames), 0);
    return block;
}

// Sets the case's format, writes the block under the case's file name, closes the file and returns
// its bytes. A failing step is reported, but the file is still read.
QByteArray WriteOneSecond(const HeaderlessCase& c, const AudioBlock& block)
{
    AudioFile2 writer;
    EXPECT_EQ(c.setFormat(writer), 0) << c.fileName;
    EXPECT_EQ(writer.CreateFile(HomeFile(c.fileName), 0), 0) << c.fileName;
    EXPECT_TRUE(writer.WriteArray(block));
    writer.CloseFile();
    return ReadWholeFile(HomeFile(c.fileName));
}

}

TEST(HeaderlessOutputTest, OneSecondAt8000HzHasExactSize)
{
    // Size per second is rate times codeword bits over 8. For example, G.721 at 4 bits gives 8,000
    // × 4 / 8 = 4,000 bytes. Companded RAW (2 and 3) takes one byte a sample, and plain PCM at 16
    // bits takes two.
    const HeaderlessCase cases[] = {
        {"a.g721", [](AudioFile2& f) { return f.SetFormatG721(8000); }, 4000},
        {"a3.g723", [](AudioFile2& f) { return f.SetFormatG723(8000, 3); }, 3000},
        {"a5.g723", [](AudioFile2& f) { return f.SetFormatG723(8000, 5); }, 5000},
        {"a2.g726", [](AudioFile2& f) { return f.SetFormatG726(8000, 2); }, 2000},
        {"a3.g726", [](AudioFile2& f) { return f.SetFormatG726(8000, 3); }, 3000},
        {"a4.g726", [](AudioFile2& f) { return f.SetFormatG726(8000, 4); }, 4000},
        {"a5.g726", [](AudioFile2& f) { return f.SetFormatG726(8000, 5); }, 5000},
        {"a.vox", [](AudioFile2& f) { return f.SetFormatVOX(8000); }, 4000},
        {"alaw.raw", [](AudioFile2& f) { return f.SetFormatRAW(2, 8000, 1, 16); }, 8000},
        {"ulaw.raw", [](AudioFile2& f) { return f.SetFormatRAW(3, 8000, 1, 16); }, 8000},
        {"pcm.raw", [](AudioFile2& f) { return f.SetFormatRAW(1, 8000, 1, 16); }, 16000},
    };
    // The expected sizes hold only if tone[0] carries all 8,000 frames of the second.
    const std::vector<AudioBlock> tone = ToneBlocks(440, 1.0, 8000, 1, 8000);
    for (const HeaderlessCase& c : cases)
        EXPECT_EQ(WriteOneSecond(c, tone[0]).size(), c.bytesPerSecond) << c.fileName;
}

// The byte count is unused here, so 0. Zero encodes to 0xD5 in G.711 A-law and to 0xFF in µ-law.
TEST(HeaderlessOutputTest, SilenceHasItsCompandedCode)
{
    const QByteArray alaw = WriteOneSecond({"s.raw", [](AudioFile2& f) { return f.SetFormatRAW(2, 8000, 1, 16); }, 0},
        Silence(8000));
    EXPECT_EQ(alaw, QByteArray(8000, char(0xD5)));
    const QByteArray ulaw = WriteOneSecond({"u.raw", [](AudioFile2& f) { return f.SetFormatRAW(3, 8000, 1, 16); }, 0},
        Silence(8000));
    EXPECT_EQ(ulaw, QByteArray(8000, char(0xFF)));
}
