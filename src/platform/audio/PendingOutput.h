#pragma once
// A complete output still in its hidden temporary file beside its target
// (AudioWriter's safe output), held back from its rename so that its owner
// can finish it in place first (its tags) and then give it the target's
// name in one rename. Whoever drops it unpublished removes the temporary:
// an output that is not finished never gets the target's name.

#include "platform/files/OwnedTemporaries.h"

#include <QString>

class PendingOutput {
public:
    PendingOutput() = default;
    PendingOutput(OwnedTemporary temporary, QString target);
    ~PendingOutput();
    PendingOutput(PendingOutput&& other) noexcept = default;
    PendingOutput& operator=(PendingOutput&& other) noexcept;
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;

    bool isEmpty() const { return !temporary_.isValid(); }
    QString temporary() const { return temporary_.path(); }
    // The temporary held open: what finishes it in place (its tags) works
    // through this descriptor, never through the temporary's name.
    int descriptor() const { return temporary_.descriptor(); }
    QString target() const { return target_; }

    // Renames the temporary over the target in one step (an existing target
    // is replaced, never half-written), only while the temporary's name
    // still holds it (OwnedTemporaries.h). False with error when the name
    // was swapped or the rename failed; the temporary is then removed and
    // the target stays as it was.
    bool publish(QString* error = nullptr);
    // Removes the temporary.
    void discard();

private:
    OwnedTemporary temporary_;
    QString target_;
};
