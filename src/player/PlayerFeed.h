#pragma once
// Answers the player's requests for blocks itself: each RequestOnLoadArray
// and EndArrayPlay of the player queues at most one block of the source it
// holds, so that no window stands between the player and what it plays. A
// window sets its source (the main window its file, the ripper's preview its
// CD track) and calls Feed where it queues a block of its own (after a
// seek). Without a source, or while the source has none, nothing is queued.
// The requests reach it through the event loop, as every player event
// reaches the windows.

#include <QObject>

class AudioPlayer2;
class BlockSource;

class PlayerFeed : public QObject {
public:
    explicit PlayerFeed(AudioPlayer2& player);

    // Null for none; the source outlives its time here (the owner clears it
    // before it goes).
    void SetSource(BlockSource* source) { source_ = source; }
    BlockSource* Source() const { return source_; }

    // Queues the source's next block on the player.
    void Feed();

private:
    AudioPlayer2& player_;
    BlockSource* source_ = nullptr;
};
