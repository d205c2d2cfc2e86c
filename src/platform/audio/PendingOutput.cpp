/*
 * Carries a finished temporary output to its target with one rename, and removes the temporary on
 * every path that does not publish it.
 */
#include "platform/audio/PendingOutput.h"

#include <utility>

PendingOutput::PendingOutput(OwnedTemporary temporary, QString target)
    : temporary_(std::move(temporary)), target_(std::move(target))
{
}

PendingOutput::~PendingOutput()
{
    // Dropping an unpublished output removes its temporary.
    discard();
}

PendingOutput& PendingOutput::operator=(PendingOutput&& other) noexcept
{
    if (this != &other) {
        temporary_ = std::move(other.temporary_);
        target_ = std::move(other.target_);
    }
    return *this;
}

bool PendingOutput::publish(QString* error)
{
    if (isEmpty()) {
        if (error)
            *error = QStringLiteral("No output to complete");
        return false;
    }
    if (!temporary_.renameOver(target_, error)) {
        // A failed rename also removes the temporary, so no unfinished file stays beside the
        // target.
        discard();
        return false;
    }
    return true;
}

void PendingOutput::discard()
{
    temporary_.discard();
}
