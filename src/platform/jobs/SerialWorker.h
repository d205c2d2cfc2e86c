#pragma once
// One worker thread that runs the tasks posted to it one after the other, in
// the order posted, for as long as its owner lives: a job that has many
// short pieces of work off the GUI thread makes one thread for all of them.
// It is the pool of one thread (WorkerPool.h).
//
// Release: the destructor waits until every task posted has run (tasks are
// short pieces that must not be lost half-way, such as completing a file).

#include "platform/jobs/WorkerPool.h"

class SerialWorker : public WorkerPool {
public:
    SerialWorker() : WorkerPool(1) {}
};
