/*
 * Makes one output ahead of its turn on the batch's pool, through the ConversionOutput base over
 * this object's own reader and writer. start() records the input's identity and has OutputCopy
 * open both files and start the copy. Once the copy has ended, finish() closes the writer and
 * takes its held output. Every failure goes through fail(), which stops the copy, closes the
 * reader, aborts the writer, drops the held output and marks the stage Failed.
 */
#include "converter/ConversionEarlyOutput.h"

#include <QFile>

#include <sys/stat.h>

FileIdentity IdentityOf(const QString& path)
{
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return {};
    const auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {true, uint64_t(s.st_dev), uint64_t(s.st_ino), int64_t(s.st_size), ns(s.st_mtim), ns(s.st_ctim)};
}

// EarlyOutputFiles is the first base, so ownReader and ownWriter are built before ConversionOutput
// is given references to them.
ConversionEarlyOutput::ConversionEarlyOutput(const OutputPlan& plan, int64_t id, WorkerPool& threads,
                                             std::function<void()> reported)
    : ConversionOutput(ownReader, ownWriter, threads, std::move(reported), RingSize, id), plan_(plan)
{
    writer().SetHoldOutput(true);
}

ConversionEarlyOutput::~ConversionEarlyOutput()
{
    // AbortFile removes the writer's temporary, a held one too; held_'s own
    // destructor removes an output taken and never published.
    copy().stop();
    writer().AbortFile();
}

void ConversionEarlyOutput::start()
{
    input_ = IdentityOf(plan_.fileName);
    // A missing format or input is a read-side failure, like an input that OutputCopy cannot open.
    if (!plan_.format || !input_.exists)
        return fail(false);
    writer().SetOutputFormat(*plan_.format);
    switch (copy().start(reader(), plan_.fileName, writer(), plan_.target, OutputCopy::Watch::Unshown)) {
    case OutputCopy::Started::Copying: return;
    case OutputCopy::Started::InputFailed: return fail(false);
    case OutputCopy::Started::CreateFailed: return fail(true);
    }
}

void ConversionEarlyOutput::finish()
{
    if (stage_ != Stage::Encoding)
        return;
    const OutputCopy::End end = copy().state().end;
    copy().stop();
    reader().CloseFile();
    if (end != OutputCopy::End::InputEnded)
        return fail(end == OutputCopy::End::WriteFailed);
    writer().CloseFile();
    held_ = writer().TakeHeldOutput();
    // Only a whole output stands for the step; a cut one is the batch's to
    // make, with its failure row.
    if (writer().Status() != 0 || held_.isEmpty())
        return fail(true);
    stage_ = Stage::Made;
}

bool ConversionEarlyOutput::inputUnchanged() const
{
    // A name that stat could not read at start never passes, even if a file is there now.
    return input_.exists && IdentityOf(plan_.fileName) == input_;
}

PendingOutput ConversionEarlyOutput::takeOutput()
{
    return std::move(held_);
}

void ConversionEarlyOutput::fail(bool writeSide)
{
    copy().stop();
    reader().CloseFile();
    writer().AbortFile();
    held_.discard();
    stage_ = Stage::Failed;
    writeFailed_ = writeFailed_ || writeSide;
}
