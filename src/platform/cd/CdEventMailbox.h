#pragma once
// Hands work from the CD components' worker threads to their owner's thread
// as queued calls. Once closed (the owner is going), nothing more is posted;
// what was posted and not yet run is dropped with the owner.

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

class CdEventMailbox {
public:
    explicit CdEventMailbox(QObject* owner) : owner_(owner) {}

    void post(std::function<void()> call)
    {
        std::lock_guard lock(mutex_);
        if (owner_)
            QMetaObject::invokeMethod(owner_, std::move(call), Qt::QueuedConnection);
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
