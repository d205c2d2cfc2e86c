#include "platform/modules/ProgramModule.h"

#include "platform/files/FolderDescriptors.h"
#include "platform/files/SystemErrorText.h"
#include "platform/modules/ModuleImage.h"

#include <QFile>

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Empty when the folder or file open at fd may hold code this program runs:
// owned by root or by the user running it, and writable by nobody else.
QString OwnerRefusal(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return SystemErrorText(errno);
    if (st.st_uid != 0 && st.st_uid != ::geteuid())
        return QStringLiteral("belongs to another user");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("may be written by other users");
    return {};
}

}

ProgramModule::ProgramModule(const char* what, const char* name, uint32_t tableLayout, uint32_t tableSize,
                             QString folder)
    : what_(what), name_(name), stamp_(ModuleStampOf(tableSize, tableLayout)), folder_(std::move(folder))
{
}

QString ProgramModule::Folder()
{
    // This function's own library is the shared engine, wherever the
    // binary's run path found it.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ProgramModule::Folder), &info) == 0 || !info.dli_fname
        || info.dli_fname[0] != '/')
        return {};
    return QFile::decodeName(info.dli_fname).section('/', 0, -2);
}

const void* ProgramModule::entries(QString* error)
{
    if (const void* table = loaded_.load())
        return table;
    const QMutexLocker lock(&loading_);
    if (const void* table = loaded_.load())
        return table;
    QString reason;
    if (const void* table = load(&reason)) {
        loaded_ = table;  // the module stays loaded for the life of the process
        return table;
    }
    if (error)
        *error = QStringLiteral("The %1 module libtunemill_%2.so could not be loaded (%3)")
                     .arg(QLatin1String(what_), QLatin1String(name_), reason);
    return nullptr;
}

const void* ProgramModule::load(QString* reason)
{
    const QString folder = folder_.isEmpty() ? Folder() : folder_;
    if (folder.isEmpty()) {
        *reason = QStringLiteral("the folder of libtunemill_core.so is not known");
        return nullptr;
    }
    const QByteArray file = QByteArray("libtunemill_") + name_ + ".so";
    const QString path = folder + '/' + QLatin1String(file);

    const Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        *reason = folder + QStringLiteral(": ") + SystemErrorText(errno);
        return nullptr;
    }
    if (const QString refusal = OwnerRefusal(dir.get()); !refusal.isEmpty()) {
        *reason = folder + ' ' + refusal;
        return nullptr;
    }
    Descriptor module(::openat(dir.get(), file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!module.valid()) {
        *reason = path + QStringLiteral(": ") + SystemErrorText(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(module.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        *reason = path + QStringLiteral(" is not a regular file");
        return nullptr;
    }
    if (const QString refusal = OwnerRefusal(module.get()); !refusal.isEmpty()) {
        *reason = path + ' ' + refusal;
        return nullptr;
    }
    if (const QString refusal = ModuleImageRefusal(module.get(), st.st_size, stamp_); !refusal.isEmpty()) {
        *reason = path + ' ' + refusal;
        return nullptr;
    }

    // The checked descriptor itself is loaded. It stays open with the
    // module: the dynamic loader knows a loaded object by its name, so a
    // later module must never get the same /proc/self/fd/N.
    const QByteArray loadName = "/proc/self/fd/" + QByteArray::number(module.get());
    void* handle = ::dlopen(loadName.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        *reason = path + QStringLiteral(": ") + QString::fromLocal8Bit(why ? why : "not loaded");
        return nullptr;
    }
    const QByteArray entryName = QByteArray("tunemill_") + name_ + "_entries";
    using Entry = const void* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, entryName.constData()));
    if (!entry) {
        ::dlclose(handle);
        *reason = path + QStringLiteral(": no entry point");
        return nullptr;
    }
    module.release();
    return entry();
}
