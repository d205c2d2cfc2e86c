#pragma once
// Hands work from an object's worker threads to the object's own thread as
// queued calls, for workers that may outlive their owner (a component's
// grab or look-up thread still running while the component goes). Once
// closed (the owner is going), nothing more is posted; what was posted and
// not yet run is dropped with the owner. Share it with the workers through a
// shared_ptr, so that a late post finds it closed instead of gone.

#include "platform/jobs/PostToOwner.h"

#include <QObject>

#include <functional>
#include <mutex>

class OwnerMailbox {
public:
    explicit OwnerMailbox(QObject* owner) : owner_(owner) {}

    void post(std::function<void()> call)
    {
        std::lock_guard lock(mutex_);
        if (owner_)
            PostToOwner(owner_, std::move(call));
    }
    void close()
    {
        std::lock_guard lock(mutex_);
        owner_ = nullptr;
    }

private:
    std::mutex mutex_;
    QObject* owner_;
};
