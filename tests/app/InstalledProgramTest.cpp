// The installed program loads its modules from its own install only: no
// build folder is named in what was installed, a module missing from the
// install is not taken from the build folder that still holds one, and a
// module of another build or a cut one fails its feature while the program
// runs on.

#include "common/records/UpdateSettings.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The build installed into a temporary prefix, stripped, as a package
// installs it. The build's own install manifest and install record stay as
// they were.
class InstalledProgram {
public:
    InstalledProgram()
    {
        const QString manifest = QStringLiteral(TUNEMILL_BUILD_DIR "/install_manifest.txt");
        const QByteArray manifestBefore = QFile::exists(manifest) ? ReadWholeFile(manifest) : QByteArray();
        QProcess install;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TUNEMILL_INSTALL_RECORD", work_.filePath("record"));
        install.setProcessEnvironment(environment);
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(TUNEMILL_CMAKE),
                      {"--install", TUNEMILL_BUILD_DIR, "--strip", "--prefix", prefix()});
        installed_ = install.waitForFinished(120000) && install.exitStatus() == QProcess::NormalExit
            && install.exitCode() == 0;
        output_ = QString::fromLocal8Bit(install.readAll());
        if (manifestBefore.isEmpty())
            QFile::remove(manifest);
        else
            WriteWholeFile(manifest, manifestBefore);
    }
    bool installed() const { return installed_; }
    QString output() const { return output_; }
    QString prefix() const { return work_.filePath("prefix"); }
    QString executable() const { return prefix() + "/bin/tunemill"; }
    QString moduleFolder() const { return prefix() + "/" TUNEMILL_MODULE_INSTALL_DIR; }

private:
    QTemporaryDir work_;
    bool installed_ = false;
    QString output_;
};

// Changes the stamp's build number in a module's file, as an older build's.
bool StampAsAnotherBuild(const QString& module)
{
    QByteArray bytes = ReadWholeFile(module);
    const qsizetype note = bytes.indexOf(QByteArray("Tunemill\0\0\0\0", 12));
    if (note < 0)
        return false;
    // The stamp follows the name: the version (16 bytes), then the build number.
    bytes[note + 12 + 16] = static_cast<char>(bytes[note + 12 + 16] ^ 1);
    return QFile::remove(module) && WriteWholeFile(module, bytes);
}

ino_t InodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

}

// One test, so that no two installs from the build run at once.
TEST(InstalledProgramTest, NamesNoBuildFolderAndLoadsOnlyWholeModulesOfItsOwnInstallAndBuild)
{
    const struct {
        const char* what;
        std::function<bool(const QString& module)> change;
        bool checks;  // the automatic check reaches the server
    } cases[] = {
        {"installed whole", [](const QString&) { return true; }, true},
        // The build folder still holds its own module: it is not looked at.
        {"missing from the install", [](const QString& module) { return QFile::remove(module); }, false},
        {"of another build", StampAsAnotherBuild, false},
        {"cut short",
         [](const QString& module) {
             return ::truncate(QFile::encodeName(module), QFileInfo(module).size() / 3) == 0;
         },
         false},
    };
    InstalledProgram program;
    ASSERT_TRUE(program.installed()) << program.output().toStdString();

    const QByteArray build = QByteArray(TUNEMILL_BUILD_DIR);
    int binaries = 0;
    for (QDirIterator it(program.prefix(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (!file.endsWith(".so") && !file.endsWith("/bin/tunemill"))
            continue;
        ++binaries;
        EXPECT_EQ(ReadWholeFile(file).indexOf(build), -1) << file.toStdString() << " names " << build.toStdString();
    }
    EXPECT_GE(binaries, 8);  // the program, the shared engine and the modules
    // The program finds its engine relative to its own folder.
    EXPECT_GE(ReadWholeFile(program.executable()).indexOf("$ORIGIN/"), 0);

    ASSERT_TRUE(QFile::exists(QStringLiteral(TUNEMILL_BUILD_MODULE_DIR "/libtunemill_net.so")));
    const QString module = program.moduleFolder() + "/libtunemill_net.so";
    const QByteArray whole = ReadWholeFile(module);
    ASSERT_FALSE(whole.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(module);
        ASSERT_TRUE(WriteWholeFile(module, whole));
        ASSERT_TRUE(c.change(module));

        UpdateSettings settings;
        settings.AutoCheck = -1;
        settings.Shown = 1;
        ASSERT_TRUE(WriteUpdateSettings(settings));
        const ino_t before = InodeOf(UpdateSettingsPath());
        LoopbackHttpServer server;
        QProcess running;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TUNEMILL_UPDATE_URL", server.url());
        environment.insert("TUNEMILL_AUDIO", "null");
        running.setProcessEnvironment(environment);
        running.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        running.start(program.executable(), {});
        ASSERT_TRUE(running.waitForStarted(30000));
        // The check marks the dialog as shown when it is over, whatever it
        // found: the settings file is written anew.
        EXPECT_TRUE(QTest::qWaitFor([&] { return InodeOf(UpdateSettingsPath()) != before; }, 120000));
        EXPECT_EQ(!server.requests().isEmpty(), c.checks) << server.requests().join(' ').toStdString();
        EXPECT_EQ(running.state(), QProcess::Running);
        running.terminate();
        EXPECT_TRUE(running.waitForFinished(60000));
        EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    }
}
