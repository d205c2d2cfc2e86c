/*
 * Makes one output ahead of its turn. start() records the input's identity, opens the reader,
 * creates the held output and starts the copy. Once the copy has ended, finish() closes the writer
 * and takes the held output. Every failure goes through fail(), which stops the copy, closes the
 * reader, aborts the writer, drops any held output and sets Failed.
 */
#include "converter/ConversionAhead.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

FileIdentity IdentityOf(const QString& path)
{
    // A stat that fails yields the default identity with exists false, which inputUnchanged()
    // never accepts.
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return {};
    // Whole nanoseconds: tv_sec 2 and tv_nsec 5 give 2000000005.
    const auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {true, uint64_t(s.st_dev), uint64_t(s.st_ino), int64_t(s.st_size), ns(s.st_mtim), ns(s.st_ctim)};
}

ConversionAhead::ConversionAhead(const OutputPlan& plan, int64_t id, std::function<void()> reported)
    : plan_(plan), id_(id), copy_(std::move(reported), RingSize)
{
    writer_.SetHoldOutput(true);
}

ConversionAhead::~ConversionAhead()
{
    // AbortFile removes the writer's temporary, a held one too; held_'s own
    // destructor removes an output taken and never published.
    copy_.stop();
    writer_.AbortFile();
}

void ConversionAhead::start()
{
    input_ = IdentityOf(plan_.fileName);
    // A missing format, a missing input or a reader that will not open is a read-side failure, so
    // writeFailed_ keeps its value.
    if (!plan_.format || !input_.exists || reader_.OpenFile(plan_.fileName, 0, 1) < 0)
        return fail(false);
    writer_.SetOutputFormat(*plan_.format);
    const int rate = reader_.PCMSampleRate();
    const int channels = reader_.PCMChannels();
    // max(1, rate) keeps a reported rate of zero from being passed on as 0.
    copy_.read(reader_, std::max(1, rate));
    if (writer_.CreateFile(plan_.target, 0) < 0)
        return fail(true);
    writer_.SetInputFormat(rate, channels);
    copy_.write(writer_, ConversionJobCopy::FirstBlock::GoesOn);
}

void ConversionAhead::finish()
{
    if (stage_ != Stage::Encoding)
        return;
    const ConversionJobCopy::End end = copy_.state().end;
    copy_.stop();
    reader_.CloseFile();
    // Every end but InputEnded drops the output, and only WriteFailed counts against the writer.
    if (end != ConversionJobCopy::End::InputEnded)
        return fail(end == ConversionJobCopy::End::WriteFailed);
    writer_.CloseFile();
    held_ = writer_.TakeHeldOutput();
    // Only a whole output stands for the step; a cut one is the batch's to
    // make, with its failure row.
    if (writer_.Status() != 0 || held_.isEmpty())
        return fail(true);
    stage_ = Stage::Made;
}

bool ConversionAhead::inputUnchanged() const
{
    return input_.exists && IdentityOf(plan_.fileName) == input_;
}

PendingOutput ConversionAhead::takeOutput()
{
    return std::move(held_);
}

void ConversionAhead::fail(bool writeSide)
{
    copy_.stop();
    reader_.CloseFile();
    writer_.AbortFile();
    held_.discard();
    stage_ = Stage::Failed;
    // Sticky: a later read-side failure never clears a write failure.
    writeFailed_ = writeFailed_ || writeSide;
}
