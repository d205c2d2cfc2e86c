#include "SndfileEncoder.h"

#include <QFile>

SndfileEncoder::SndfileEncoder(int sndfileFormat, int sampleRate, int channels)
    : AudioEncoder(sampleRate, channels), format_(sndfileFormat)
{
}

SndfileEncoder::~SndfileEncoder()
{
    if (file_)
        sf_close(file_);
}

bool SndfileEncoder::Writes(int sndfileFormat, int sampleRate, int channels)
{
    SF_INFO info{};
    info.format = sndfileFormat;
    info.samplerate = sampleRate;
    info.channels = channels;
    return sf_format_check(&info) != 0;
}

bool SndfileEncoder::open(const QString& path)
{
    SF_INFO info{};
    info.format = format_;
    info.samplerate = sampleRate();
    info.channels = channels();
    file_ = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file_)
        return fail(QString::fromUtf8(sf_strerror(nullptr)));
    return true;
}

bool SndfileEncoder::write(const int16_t* samples, int frames)
{
    if (!file_)
        return fail("The output is not open");
    // The block codecs (IMA ADPCM, GSM, G.72x) take the samples into their
    // block buffer and only log a failed write of a full block: the error
    // that write left on the file is the sign that the disk refused it.
    const sf_count_t written = sf_writef_short(file_, samples, frames);
    if (written == frames && sf_error(file_) == SF_ERR_NO_ERROR)
        return true;
    return fail(QString::fromUtf8(sf_strerror(file_)));
}

bool SndfileEncoder::finish()
{
    if (!file_)
        return false;
    // sf_close writes the final header sizes; its result says whether they
    // reached the disk.
    const int result = sf_close(file_);
    file_ = nullptr;
    if (result != 0)
        return fail(QString::fromUtf8(sf_error_number(result)));
    return true;
}
