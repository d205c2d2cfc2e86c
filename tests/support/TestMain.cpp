// Shared main of every test executable.
// - Without a display, Qt's offscreen platform is used, so that test discovery
//   at build time and the GUI tests run on a headless machine.
// - Each test gets a fresh, empty program folder in TUNEMILL_HOME, which is
//   also its runtime folder (XDG_RUNTIME_DIR), and a fresh cache folder
//   (XDG_CACHE_HOME).
// - Sound and CD devices default to the virtual ones (the machine's CD
//   drives are hidden); a test of the real sound path clears TUNEMILL_AUDIO
//   itself.

#include <gtest/gtest.h>

// The records' tests link no widgets: their main is a core application.
#ifdef TUNEMILL_TESTS_WITHOUT_WIDGETS
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

class FreshProgramFolder : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        folder_ = std::make_unique<QTemporaryDir>();
        cache_ = std::make_unique<QTemporaryDir>();
        qputenv("TUNEMILL_HOME", folder_->path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", folder_->path().toUtf8());
        // The private work folder (the burner's images) lies in the cache folder.
        qputenv("XDG_CACHE_HOME", cache_->path().toUtf8());
        qputenv("TUNEMILL_AUDIO", "null");
        // Tests never touch the machine's CD drives and recorders.
        qputenv("TUNEMILL_REAL_DRIVES", "0");
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        folder_.reset();
        cache_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QTemporaryDir> cache_;
};

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramFolder);
    return RUN_ALL_TESTS();
}
