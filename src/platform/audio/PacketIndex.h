#pragma once
// Where each packet of a compressed stream lies and the timestamp a demux
// from the file's start gives it, taken in one demuxing pass without
// decoding (an hour of MP3 demuxes in a small fraction of its decode). With
// it the reader jumps to a packet a short lead before a seek's target and
// decodes from there, instead of decoding everything before the target.
//
// After a jump the demuxer's own timestamps and skip marks may differ from
// those of a run from the start (a byte jump leaves the MP3 demuxer counting
// from nothing, and the encoder's padding is marked by that count), so each
// packet read after a jump is matched with its entry here and given the
// entry's timestamp and skip side data (AV_PKT_DATA_SKIP_SAMPLES): the
// decoder then sees the very packets a run from the start gives it.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct AVFormatContext;
struct AVPacket;

class PacketIndex {
public:
    struct Entry {
        int64_t pos = 0; // byte offset as the demuxer reports it
        int64_t pts = 0; // stream time base
        int32_t size = 0;
    };

    // Demuxes stream of context from where it stands to the end. Nothing
    // when a packet has no timestamp, the timestamps go backwards, there is
    // no packet, or interrupted() turned true on the way.
    static std::optional<PacketIndex> Build(AVFormatContext* context, int stream,
                                            const std::function<bool()>& interrupted);

    size_t size() const { return entries_.size(); }
    const Entry& operator[](size_t i) const { return entries_[i]; }
    // True when every packet starts at a byte of its own (an MPEG audio
    // stream, one packet a frame): a jump then goes to the packet's byte and
    // packets are told apart by it. Packets that share a page (Ogg) are told
    // apart by their timestamp, and a jump goes by timestamp.
    bool positionsUnique() const { return positionsUnique_; }

    // The last packet whose timestamp is at most pts (0 when none is).
    size_t packetAt(int64_t pts) const;
    // The packet a decode must start from for packet target to come out as
    // a decode from the start gives it: packetsBefore whole packets before
    // it, then as many more as hold reservoirBytes of main data (an MP3
    // frame's bit reservoir), counting each packet as its size less
    // headerBytes (the most header, check word and side information a frame
    // carries), at least one byte.
    size_t leadStart(size_t target, int packetsBefore, int reservoirBytes, int headerBytes) const;
    // True when packet is entry i, as this index tells packets apart.
    bool matches(size_t i, const AVPacket* packet) const;
    // Gives packet entry i's timestamp and skip side data (none when the
    // pass saw none), replacing what the demuxer gave it after a jump.
    void restore(size_t i, AVPacket* packet) const;

private:
    std::vector<Entry> entries_;
    // The packets that carried skip side data, in order, with its bytes.
    std::vector<std::pair<size_t, std::array<uint8_t, 10>>> skips_;
    bool positionsUnique_ = true;
};
