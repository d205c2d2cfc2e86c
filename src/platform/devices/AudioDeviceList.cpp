/*
 * Lists the sound server's sinks or sources on this thread's PulseAudio connection. It asks for
 * the server info and the device list together, then waits until both have answered or the timeout
 * passes. The callbacks fill a Listing on the caller's stack, so any operation still running
 * afterwards is cancelled before the frame is left. The default device is then moved to the front.
 * Null and none modes answer without asking the server.
 */
#include "platform/devices/AudioDeviceList.h"

#include "platform/devices/AudioMode.h"
#include "platform/devices/PulseConnection.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/operation.h>

namespace {

// State shared by the two callbacks and the wait predicate; the wait ends once both flags are
// true.
struct Listing {
    bool output = true;
    bool serverAnswered = false;
    bool listEnded = false;
    QByteArray defaultId;
    std::vector<AudioDeviceEntry> devices;
};

void AddDevice(Listing& listing, const char* id, const char* description)
{
    // The description is shown as the name, falling back to the server's name when it is missing.
    listing.devices.push_back({QString::fromUtf8(description ? description : id), QByteArray(id), false});
}

void OnServerInfo(pa_context*, const pa_server_info* info, void* data)
{
    auto& listing = *static_cast<Listing*>(data);
    if (info) {
        // A missing default name leaves defaultId empty, so no device goes first and all keep the
        // server's order.
        const char* name = listing.output ? info->default_sink_name : info->default_source_name;
        listing.defaultId = name ? QByteArray(name) : QByteArray();
    }
    listing.serverAnswered = true;
}

void OnSink(pa_context*, const pa_sink_info* info, int eol, void* data)
{
    auto& listing = *static_cast<Listing*>(data);
    // A nonzero eol ends the list and brings no device to add.
    if (eol != 0) {
        listing.listEnded = true;
        return;
    }
    if (info && info->name)
        AddDevice(listing, info->name, info->description);
}

void OnSource(pa_context*, const pa_source_info* info, int eol, void* data)
{
    auto& listing = *static_cast<Listing*>(data);
    if (eol != 0) {
        listing.listEnded = true;
        return;
    }
    if (info && info->name && info->monitor_of_sink == PA_INVALID_INDEX)
        AddDevice(listing, info->name, info->description);
}

// The default device first, then the others in the server's order.
std::vector<AudioDeviceEntry> DefaultFirst(Listing& listing)
{
    std::vector<AudioDeviceEntry> entries;
    // For devices A, B and C with B the default, the result is B, A, C.
    for (const AudioDeviceEntry& device : listing.devices)
        if (device.id == listing.defaultId)
            entries.push_back(device);
    for (AudioDeviceEntry& device : listing.devices)
        if (device.id != listing.defaultId)
            entries.push_back(std::move(device));
    return entries;
}

std::vector<AudioDeviceEntry> ServerDevices(bool output)
{
    QString error;
    const std::shared_ptr<PulseConnection> connection = PulseConnection::ForThisThread(&error);
    if (!connection)
        return {};
    Listing listing;
    listing.output = output;
    pa_context* context = connection->context();
    pa_operation* server = pa_context_get_server_info(context, OnServerInfo, &listing);
    pa_operation* list = output ? pa_context_get_sink_info_list(context, OnSink, &listing)
                                : pa_context_get_source_info_list(context, OnSource, &listing);
    // answered is true only when both requests were started and both callbacks finished before the
    // timeout.
    const bool answered = server && list
                          && connection->waitUntil([&listing] { return listing.serverAnswered && listing.listEnded; },
                                                   PulseConnection::AnswerTimeoutMs);
    // An answer still to come must find no callback into this frame.
    for (pa_operation* operation : {server, list}) {
        if (!operation)
            continue;
        if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
    }
    // A failed or timed-out query yields no device, just as having no server does.
    if (!answered)
        return {};
    return DefaultFirst(listing);
}

std::vector<AudioDeviceEntry> ListDevices(const QString& nullName, bool output)
{
    switch (CurrentAudioMode()) {
    case AudioMode::None:
        return {};
    case AudioMode::Null:
        // A single null device with an empty id.
        return {{nullName, QByteArray(), true}};
    case AudioMode::Real:
        break;
    }
    return ServerDevices(output);
}

}

std::vector<AudioDeviceEntry> ListOutputDevices()
{
    return ListDevices(QStringLiteral("Null output"), true);
}

std::vector<AudioDeviceEntry> ListInputDevices()
{
    return ListDevices(QStringLiteral("Null input"), false);
}
