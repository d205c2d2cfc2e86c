#include "PendingOutput.h"

#include "platform/files/OwnedTemporaries.h"

#include <QFile>

#include <utility>

PendingOutput::PendingOutput(QString temporary, QString target)
    : temporary_(std::move(temporary)), target_(std::move(target))
{
}

PendingOutput::~PendingOutput()
{
    discard();
}

PendingOutput::PendingOutput(PendingOutput&& other) noexcept
    : temporary_(std::exchange(other.temporary_, QString())), target_(std::move(other.target_))
{
}

PendingOutput& PendingOutput::operator=(PendingOutput&& other) noexcept
{
    if (this != &other) {
        discard();
        temporary_ = std::exchange(other.temporary_, QString());
        target_ = std::move(other.target_);
    }
    return *this;
}

bool PendingOutput::publish(QString* error)
{
    if (temporary_.isEmpty()) {
        if (error)
            *error = QStringLiteral("No output to complete");
        return false;
    }
    if (!RenameOverTarget(temporary_, target_)) {
        discard();
        if (error)
            *error = "Cannot replace " + target_;
        return false;
    }
    temporary_.clear();
    return true;
}

void PendingOutput::discard()
{
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
    temporary_.clear();
}
