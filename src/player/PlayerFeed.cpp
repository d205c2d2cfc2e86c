/*
 * Feeds the player from the source it holds. Both of the player's block requests run Feed, which
 * pulls one block and queues it unless the block comes back empty.
 */
#include "player/PlayerFeed.h"

#include "platform/devices/AudioPlayer2.h"
#include "player/BlockSource.h"

#include <utility>

PlayerFeed::PlayerFeed(AudioPlayer2& player) : player_(player)
{
    connect(&player, &AudioPlayer2::RequestOnLoadArray, this, &PlayerFeed::Feed);
    connect(&player, &AudioPlayer2::EndArrayPlay, this, &PlayerFeed::Feed);
}

void PlayerFeed::Feed()
{
    if (!source_)
        return;
    AudioBlock block = source_->NextBlock();
    if (!block.empty())
        player_.LoadArray(std::move(block));
}
