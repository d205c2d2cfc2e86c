#pragma once
// How a save of tags straight into a file went. A save that was refused
// before its first write leaves the file as it was; one whose write did not
// all go in (a full disk) leaves it cut, and that file must never be given
// out as whole.

#include <QString>

struct TagSaveResult {
    enum class Outcome { Saved, Refused, FileCut };
    Outcome outcome = Outcome::Refused;
    QString cause;  // FileCut: why the write failed, in the system's words

    bool saved() const { return outcome == Outcome::Saved; }
    bool fileCut() const { return outcome == Outcome::FileCut; }
    static TagSaveResult Saved() { return {Outcome::Saved, {}}; }
    static TagSaveResult Refused() { return {Outcome::Refused, {}}; }
    static TagSaveResult Cut(QString cause) { return {Outcome::FileCut, std::move(cause)}; }
};
