#pragma once
// The one way a worker thread hands a call to the thread of an object (a
// job's, a window's): the call runs there from its event loop, in the order
// posted, and is dropped when the owner is released first.

#include <QObject>

#include <functional>

inline void PostToOwner(QObject* owner, std::function<void()> call)
{
    QMetaObject::invokeMethod(owner, std::move(call), Qt::QueuedConnection);
}
