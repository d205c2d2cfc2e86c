#pragma once
// A part of the program built as a module of its own, libtunemill_<name>.so,
// that the program loads the first time it needs it. The libraries such a
// part is built on (FFmpeg, the encoders, the CD libraries, ...) would
// otherwise be loaded and relocated by every start-up, although the first
// window calls none of them.
//
// The module is looked for beside the executable, then in the module folder
// of an installed program, then where the build put it. When it cannot be
// loaded, its callers fail cleanly with the loader's reason as the error.
//
// Each module hands out one table of plain functions through one C entry
// point, tunemill_<name>_entries().

#include <QMutex>
#include <QString>

#include <atomic>

class ProgramModule {
public:
    // what names the module in messages ("The FFmpeg module ...").
    ProgramModule(const char* what, const char* name);
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;

    // The module's table, loading the module on the first call; null with
    // the reason in *error when it cannot be loaded (asked again on the next
    // call). Safe on any thread: the first caller loads, the others wait.
    const void* entries(QString* error);
    // True once the module is loaded (for tests of what a start-up loads).
    bool loaded() const { return loaded_.load() != nullptr; }

private:
    const char* what_;
    const char* name_;
    std::atomic<const void*> loaded_{nullptr};
    QMutex loading_;
};

// The same, typed by the module's table.
template <class Entries>
class ModuleOf : public ProgramModule {
public:
    using ProgramModule::ProgramModule;
    const Entries* get(QString* error = nullptr) { return static_cast<const Entries*>(entries(error)); }
};

// Marks a module's entry point, the one name it exports.
#define TUNEMILL_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
