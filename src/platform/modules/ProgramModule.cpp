#include "platform/modules/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

QStringList Candidates(const QString& file)
{
    QStringList paths;
    if (QCoreApplication::instance()) {
        const QString executableFolder = QCoreApplication::applicationDirPath();
        paths << executableFolder + '/' + file;
#ifdef TUNEMILL_INSTALLED_MODULE_DIR
        paths << QDir::cleanPath(executableFolder + '/' + QString::fromUtf8(TUNEMILL_INSTALLED_MODULE_DIR) + '/' + file);
#endif
    }
#ifdef TUNEMILL_BUILD_MODULE_DIR
    paths << QString::fromUtf8(TUNEMILL_BUILD_MODULE_DIR) + '/' + file;
#endif
    return paths;
}

}

ProgramModule::ProgramModule(const char* what, const char* name) : what_(what), name_(name) {}

const void* ProgramModule::entries(QString* error)
{
    if (const void* table = loaded_.load())
        return table;
    const QMutexLocker lock(&loading_);
    if (const void* table = loaded_.load())
        return table;
    const QString file = QStringLiteral("libtunemill_%1.so").arg(QLatin1String(name_));
    const QByteArray entryName = QByteArray("tunemill_") + name_ + "_entries";
    QString reasons;
    for (const QString& path : Candidates(file)) {
        QLibrary library(path);
        if (!library.load()) {
            reasons += library.errorString() + "; ";
            continue;
        }
        using Entry = const void* (*)();
        if (auto entry = reinterpret_cast<Entry>(library.resolve(entryName.constData()))) {
            loaded_ = entry();  // the module stays loaded for the life of the process
            return loaded_.load();
        }
        reasons += path + ": no entry point; ";
        library.unload();
    }
    if (error)
        *error = QStringLiteral("The %1 module %2 could not be loaded (%3)")
                     .arg(QLatin1String(what_), file, reasons.chopped(reasons.isEmpty() ? 0 : 2));
    return nullptr;
}
