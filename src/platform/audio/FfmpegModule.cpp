#include "FfmpegModule.h"

#include "AudioEncoder.h"
#include "FfmpegReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

constexpr const char* ModuleFile = "libtunemill_ffmpeg.so";

const FfmpegModuleEntries* loaded = nullptr;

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
    if (loaded)
        return loaded;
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
            return loaded;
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
    return loaded != nullptr;
}

std::unique_ptr<FfmpegReader> FfmpegReader::open(const QString& path, QString* error)
{
    const FfmpegModuleEntries* module = FfmpegModule(error);
    return module ? module->openReader(path, error) : nullptr;
}
