#pragma once
// Saves of one playlist file, later on a worker thread or now on the calling
// one, always in the order asked and each through WritePlaylistFile's safe
// replace: the window goes on painting while the disk takes its time over a
// long list, and the file never goes back to an older list, since a save now
// first waits for those asked for before it. The worker lives while the
// owner does; its going waits for every save asked for.

#include "playlist/PlaylistFiles.h"

#include <QObject>

#include <memory>

class SerialWorker;

class PlaylistSaves {
public:
    PlaylistSaves();
    ~PlaylistSaves();
    PlaylistSaves(const PlaylistSaves&) = delete;
    PlaylistSaves& operator=(const PlaylistSaves&) = delete;

    // Saves on the worker; pending() counts it until the calling thread's
    // event loop has heard that the file is written (or has failed).
    void saveLater(const QString& path, PlaylistKind kind, PlaylistEntries entries);
    // Saves here, after every save asked for before.
    bool saveNow(const QString& path, PlaylistKind kind, const PlaylistEntries& entries);
    int pending() const { return pending_; }

private:
    void waitForEarlierSaves();

    QObject replies_;  // the calling thread's end of the worker's news
    int pending_ = 0;
    // Made at the first later save. Declared last, so it goes first and
    // finishes its saves while replies_ lives; the news of them, queued for
    // replies_, goes with it.
    std::unique_ptr<SerialWorker> worker_;
};
