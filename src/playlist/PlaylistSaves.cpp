/*
 * Writes playlist files either on a serial worker, made at the first later save, or on the calling
 * thread. pending_ counts each worker save until the worker's reply reaches replies_ on the
 * calling thread. A save now first drains the worker's queue.
 */
#include "playlist/PlaylistSaves.h"

#include "platform/jobs/PostToOwner.h"
#include "platform/jobs/SerialWorker.h"

#include <future>

PlaylistSaves::PlaylistSaves() = default;
PlaylistSaves::~PlaylistSaves() = default;

void PlaylistSaves::saveLater(const QString& path, PlaylistKind kind, PlaylistEntries entries)
{
    if (!worker_)
        worker_ = std::make_unique<SerialWorker>();
    ++pending_;
    worker_->post([this, path, kind, entries = std::move(entries)] {
        WritePlaylistFile(path, kind, entries);
        PostToOwner(&replies_, [this] { --pending_; });
    });
}

bool PlaylistSaves::saveNow(const QString& path, PlaylistKind kind, const PlaylistEntries& entries)
{
    waitForEarlierSaves();
    return WritePlaylistFile(path, kind, entries);
}

void PlaylistSaves::waitForEarlierSaves()
{
    if (!worker_)
        return;
    std::promise<void> reached;
    std::future<void> done = reached.get_future();
    // This marker is posted behind every queued save, so it sets the promise only after they have
    // all run. reached stays on this stack until done.wait() returns.
    worker_->post([&reached] { reached.set_value(); });
    done.wait();
}
