#pragma once
// A part of the program built as a module of its own, libtunemill_<name>.so,
// that the program loads the first time it needs it. The libraries such a
// part is built on (FFmpeg, the encoders, TagLib, ...) would otherwise be
// loaded and relocated by every start-up, although the first window calls
// none of them.
//
// A module is looked for in one folder only: the one the shared engine,
// libtunemill_core.so, which holds this loader, was loaded from. The build
// puts the engine and the modules side by side in its folder, and its
// binaries find the engine there through their build run path; the install
// puts them side by side in the module folder, which the installed
// executable's run path names relative to the executable itself ($ORIGIN).
// So a binary loads only the modules of its own build or install, and no
// build path is compiled into an installed program.
//
// The folder and the file must be owned by root or by the user running the
// program and writable by nobody else; the file must hold all its segments
// and carry this build's stamp (ModuleImage.h); and the file that was checked
// is the one loaded: opened once, checked through its descriptor and loaded
// as /proc/self/fd/N. When a module cannot be loaded, its callers fail
// cleanly with the loader's reason as the error.
//
// Each module hands out one table of plain functions through one C entry
// point, tunemill_<name>_entries(), beside its stamp (TUNEMILL_MODULE_TABLE,
// ModuleStamp.h).

#include "platform/modules/ModuleStamp.h"

#include <QMutex>
#include <QString>

#include <atomic>

class ProgramModule {
public:
    // what names the module in messages ("The FFmpeg module ..."); the
    // table's layout version and size are what the module's stamp must
    // carry. folder: where to look instead of the shared engine's folder
    // (for tests).
    ProgramModule(const char* what, const char* name, uint32_t tableLayout, uint32_t tableSize, QString folder = {});
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;

    // The module's table, loading the module on the first call; null with
    // the reason in *error when it cannot be loaded (asked again on the next
    // call). Safe on any thread: the first caller loads, the others wait.
    const void* entries(QString* error);
    // True once the module is loaded (for tests of what a start-up loads).
    bool loaded() const { return loaded_.load() != nullptr; }

    // The folder the modules are loaded from: that of the shared engine.
    static QString Folder();

private:
    const void* load(QString* reason);

    const char* what_;
    const char* name_;
    ModuleStamp stamp_;
    QString folder_;
    std::atomic<const void*> loaded_{nullptr};
    QMutex loading_;
};

// The same, typed by the module's table.
template <class Entries>
class ModuleOf : public ProgramModule {
public:
    ModuleOf(const char* what, const char* name) : ProgramModule(what, name, Entries::kLayout, sizeof(Entries)) {}
    const Entries* get(QString* error = nullptr) { return static_cast<const Entries*>(entries(error)); }
};
