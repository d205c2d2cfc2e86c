#include "FfmpegModule.h"

#include "AudioEncoder.h"
#include "FfmpegReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMutex>

#include <atomic>

namespace {

constexpr const char* ModuleFile = "libtunemill_ffmpeg.so";

// Files are probed on several threads at once: the first of them loads the
// module while the others wait.
std::atomic<const FfmpegModuleEntries*> loaded{nullptr};
QMutex loading;

QStringList Candidates()
{
    QStringList paths;
    if (QCoreApplication::instance()) {
        const QString executableFolder = QCoreApplication::applicationDirPath();
        paths << executableFolder + '/' + ModuleFile;
#ifdef TUNEMILL_INSTALLED_MODULE_DIR
        paths << QDir::cleanPath(executableFolder + '/' + QString::fromUtf8(TUNEMILL_INSTALLED_MODULE_DIR) + '/' + ModuleFile);
#endif
    }
#ifdef TUNEMILL_FFMPEG_MODULE
    paths << QStringLiteral(TUNEMILL_FFMPEG_MODULE);
#endif
    return paths;
}

}

const FfmpegModuleEntries* FfmpegModule(QString* error)
{
    if (const FfmpegModuleEntries* entries = loaded.load())
        return entries;
    const QMutexLocker lock(&loading);
    if (const FfmpegModuleEntries* entries = loaded.load())
        return entries;
    QString reasons;
    for (const QString& path : Candidates()) {
        QLibrary library(path);
        if (!library.load()) {
            reasons += library.errorString() + "; ";
            continue;
        }
        using Entry = const FfmpegModuleEntries* (*)();
        if (auto entry = reinterpret_cast<Entry>(library.resolve("tunemill_ffmpeg_entries"))) {
            loaded = entry();  // the module stays loaded for the life of the process
            return loaded.load();
        }
        reasons += path + ": no entry point; ";
        library.unload();
    }
    if (error)
        *error = QStringLiteral("The FFmpeg module %1 could not be loaded (%2)")
                     .arg(QLatin1String(ModuleFile), reasons.chopped(reasons.isEmpty() ? 0 : 2));
    return nullptr;
}

bool FfmpegModuleLoaded()
{
    return loaded.load() != nullptr;
}

std::unique_ptr<FfmpegReader> FfmpegReader::open(const QString& path, QString* error)
{
    const FfmpegModuleEntries* module = FfmpegModule(error);
    return module ? module->openReader(path, error) : nullptr;
}

std::unique_ptr<FfmpegReader> FfmpegReader::open(QIODevice& file, const QString& path, QString* error)
{
    const FfmpegModuleEntries* module = FfmpegModule(error);
    return module ? module->openReaderOn(&file, path, error) : nullptr;
}
