/*
 * Feeds the preview its audio blocks by reading the grabber's next sectors only when asked.
 */
#include "ripper/PreviewTrackSource.h"

#include "platform/cd/AudioCDGrabber2.h"

#include <utility>

PreviewTrackSource::PreviewTrackSource(AudioCDGrabber2& grabber, Hooks hooks)
    : grabber_(grabber), hooks_(std::move(hooks))
{
}

AudioBlock PreviewTrackSource::NextBlock()
{
    if (!hooks_.reading())
        return {};
    AudioBlock block;
    // A negative return means the read failed: the hook gets the grabber's text and an empty block
    // is returned.
    if (grabber_.ReadSectors(static_cast<int16_t>(hooks_.sectors()), block) < 0) {
        hooks_.failed(grabber_.ErrorText());
        return {};
    }
    return block;
}
