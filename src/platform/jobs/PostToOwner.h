#pragma once
// The one way a worker thread hands a call to the thread of an object (a
// job's, a window's, a device's); the object's own thread may put a call off
// to a later turn the same way. The call runs there from the event loop, in
// the order posted, and is dropped when the owner is released first. A
// worker that may outlive its owner posts through an OwnerMailbox instead.

#include <QObject>

#include <functional>

inline void PostToOwner(QObject* owner, std::function<void()> call)
{
    QMetaObject::invokeMethod(owner, std::move(call), Qt::QueuedConnection);
}
