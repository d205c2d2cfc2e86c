/*
 * Builds the packet index in one demux pass and answers the reader's lookups against it. Build
 * reads each packet of the chosen stream once and records its byte position, timestamp and size,
 * plus the skip side data some packets carry. packetAt and leadStart choose where a jump lands.
 * matches and restore then run on each packet read after the jump. skips_ is appended in read
 * order, so it stays sorted by entry number, which restore's binary search relies on.
 */
#include "platform/audio/PacketIndex.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>

namespace {

// How often the pass asks whether it is still wanted.
constexpr size_t kPacketsBetweenInterruptChecks = 1024;

}

std::optional<PacketIndex> PacketIndex::Build(AVFormatContext* context, int stream,
                                              const std::function<bool()>& interrupted)
{
    PacketIndex index;
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return std::nullopt;
    bool usable = true;
    while (usable && av_read_frame(context, packet) >= 0) {
        if (packet->stream_index == stream) {
            // A packet without a pts falls back to its dts; a packet with neither makes the stream
            // unindexable.
            const int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            // Timestamps that go backwards make the pass unusable, because packetAt's binary
            // search needs entries sorted by pts; equal timestamps are kept.
            if (pts == AV_NOPTS_VALUE || (!index.entries_.empty() && pts < index.entries_.back().pts)) {
                usable = false;
            } else {
                // Once any position is at or before the previous one, the whole index tells
                // packets apart by timestamp instead of by byte.
                if (!index.entries_.empty() && packet->pos <= index.entries_.back().pos)
                    index.positionsUnique_ = false;
                size_t sideSize = 0;
                const uint8_t* side = av_packet_get_side_data(packet, AV_PKT_DATA_SKIP_SAMPLES, &sideSize);
                // Only side data of at least ten bytes is kept, and only its first ten; it is tied
                // to the entry number this packet is about to take.
                if (side && sideSize >= 10) {
                    std::array<uint8_t, 10> bytes{};
                    std::memcpy(bytes.data(), side, bytes.size());
                    index.skips_.emplace_back(index.entries_.size(), bytes);
                }
                index.entries_.push_back({packet->pos, pts, packet->size});
                // The callback is asked once every 1024 stored packets, not for each one, and an
                // empty callback is never called.
                if (index.entries_.size() % kPacketsBetweenInterruptChecks == 0 && interrupted && interrupted())
                    usable = false;
            }
        }
        // Every packet is unreferenced, stored or not, so the next av_read_frame fills an empty
        // packet.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    if (!usable || index.entries_.empty())
        return std::nullopt;
    return index;
}

size_t PacketIndex::packetAt(int64_t pts) const
{
    const auto after = std::upper_bound(entries_.begin(), entries_.end(), pts,
                                        [](int64_t value, const Entry& e) { return value < e.pts; });
    // Example: with pts 0, 1152 and 2304, a pts of 2000 makes upper_bound point at entry 2, so the
    // result is 1; a pts below the first entry gives 0.
    return after == entries_.begin() ? 0 : size_t(after - entries_.begin()) - 1;
}

size_t PacketIndex::leadStart(size_t target, int packetsBefore, int reservoirBytes, int headerBytes) const
{
    // A negative packetsBefore counts as 0, and the start never goes below packet 0.
    size_t from = target - std::min(target, size_t(std::max(packetsBefore, 0)));
    int64_t held = 0;
    // Example: target 10, packetsBefore 1, reservoir 511, header 36 and 418-byte packets: from
    // starts at 9, entry 8 adds 382 bytes, entry 7 brings the total to 764 ≥ 511, so 7 is
    // returned.
    while (from > 0 && held < reservoirBytes) {
        --from;
        held += std::max<int64_t>(entries_[from].size - headerBytes, 1);
    }
    return from;
}

bool PacketIndex::matches(size_t i, const AVPacket* packet) const
{
    if (i >= entries_.size() || packet->size != entries_[i].size)
        return false;
    if (positionsUnique_)
        return packet->pos == entries_[i].pos;
    const int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    return pts == entries_[i].pts;
}

void PacketIndex::restore(size_t i, AVPacket* packet) const
{
    packet->pts = packet->dts = entries_[i].pts;
    // The lower_bound finds entry i only if the pass recorded skip data for that packet.
    const auto skip = std::lower_bound(skips_.begin(), skips_.end(), i,
                                       [](const auto& entry, size_t value) { return entry.first < value; });
    const bool marked = skip != skips_.end() && skip->first == i;
    size_t size = 0;
    uint8_t* side = av_packet_get_side_data(packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    if (side && size >= 10) {
        // Zeros skip nothing: the mark the demuxer made after the jump goes.
        std::array<uint8_t, 10> none{};
        std::memcpy(side, marked ? skip->second.data() : none.data(), none.size());
    } else if (marked) {
        if (uint8_t* added = av_packet_new_side_data(packet, AV_PKT_DATA_SKIP_SAMPLES, skip->second.size()))
            std::memcpy(added, skip->second.data(), skip->second.size());
    }
}
