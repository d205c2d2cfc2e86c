#include "platform/audio/SndfileEncoder.h"

#include "platform/files/OutputOpening.h"
#include "platform/files/SystemErrorText.h"

#include <QFile>

#include <unistd.h>

#include <cerrno>

namespace {

// Why a call that ended in libsndfile's error code failed. A refusal of the
// system is named in the system's words (libsndfile's own text puts
// "System error : " before them); errno still holds it, as libsndfile
// returns right after the call that failed. Else libraryText says why.
QString FailureText(int error, int systemError, const char* libraryText)
{
    if (error == SF_ERR_SYSTEM && systemError != 0)
        return SystemErrorText(systemError);
    return QString::fromUtf8(libraryText);
}

// Why the last call on file failed.
QString FailureText(SNDFILE* file, int systemError)
{
    return FailureText(sf_error(file), systemError, sf_strerror(file));
}

}

SndfileEncoder::SndfileEncoder(int sndfileFormat, int sampleRate, int channels)
    : AudioEncoder(sampleRate, channels), format_(sndfileFormat)
{
}

SndfileEncoder::~SndfileEncoder()
{
    if (file_)
        sf_close(file_);
    if (fd_ >= 0)
        ::close(fd_);
}

bool SndfileEncoder::Writes(int sndfileFormat, int sampleRate, int channels)
{
    SF_INFO info{};
    info.format = sndfileFormat;
    info.samplerate = sampleRate;
    info.channels = channels;
    return sf_format_check(&info) != 0;
}

bool SndfileEncoder::open(int file)
{
    SF_INFO info{};
    info.format = format_;
    info.samplerate = sampleRate();
    info.channels = channels();
    const int fd = OpenOutputForWriting(file);
    if (fd < 0)
        return fail(SystemErrorText(errno));
    // The descriptor stays ours: closed after libsndfile let go of it, also
    // when it refused it.
    fd_ = fd;
    file_ = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    if (!file_)
        return fail(FailureText(nullptr, errno));
    return true;
}

bool SndfileEncoder::write(const int16_t* samples, int frames)
{
    if (!file_)
        return fail("The output is not open");
    // The block codecs (IMA ADPCM, GSM, G.72x) take the samples into their
    // block buffer and only log a failed write of a full block: the error
    // that write left on the file is the sign that the disk refused it.
    errno = 0;
    const sf_count_t written = sf_writef_short(file_, samples, frames);
    const int systemError = errno;
    // The VOX codec takes its samples in pairs and counts an odd block as
    // one frame more: only fewer frames, or an error, is a failure.
    if (written >= frames && sf_error(file_) == SF_ERR_NO_ERROR)
        return true;
    if (sf_error(file_) == SF_ERR_NO_ERROR)
        return fail(QStringLiteral("The file took %1 of %2 frames").arg(written).arg(frames));
    return fail(FailureText(file_, systemError));
}

bool SndfileEncoder::finish()
{
    if (!file_)
        return false;
    // sf_close writes the final header sizes; its result says whether they
    // reached the disk.
    errno = 0;
    int result = sf_close(file_);
    int systemError = errno;
    file_ = nullptr;
    if (::close(fd_) != 0 && result == 0) {
        result = SF_ERR_SYSTEM;
        systemError = errno;
    }
    fd_ = -1;
    if (result != 0)
        return fail(FailureText(result, systemError, sf_error_number(result)));
    return true;
}
