#pragma once
// One output of the conversion batch made early, before its step comes, on
// a worker of the batch's pool (OutputCopy), with its own reader and
// writer, into a hidden temporary beside its target that the writer holds
// (AudioWriter.h, held outputs). The batch puts it in place only when its
// step comes and would run with exactly what the output was made of
// (OutputPlan and the input file's identity); otherwise it drops it and
// runs the step itself.
//
// Lifecycle: start() on the window thread opens both files and starts the
// copy, which reports its end alone through the callback on the copy's
// thread. Once the copy has ended, finish() (window thread) completes the
// output. The batch may instead take it over while its copy runs (it
// becomes the output in hand, its copy shown, its reader and writer the
// batch's until the copy's end). Released, it stops its copy and removes whatever it
// wrote.

#include "converter/ConversionOutput.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/OutputFormats.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// What one output step is made of: its place in the batch, its input, its
// output's name and the format the writer would create it in.
struct OutputPlan {
    int position = 0;   // the input row, 1-based
    int stepIndex = 0;  // in OutputSteps
    QString fileName;
    QString target;
    std::optional<OutputFormat> format;  // nothing: the writer would refuse
    bool operator==(const OutputPlan&) const = default;
};

// Which file a name stands for and how it stood: another file put in its
// place, or the file written to, gives another identity. The change time
// counts too: every write and every setting of the times moves it, so a
// file rewritten in place with its modification time put back (cp -p,
// touch -r) is not taken for the old one.
struct FileIdentity {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const QString& path);

// The reader and writer an output made early owns, made before the copy
// between them and gone after it.
struct EarlyOutputFiles {
    AudioFile2 ownReader;
    AudioFile2 ownWriter;
};

class ConversionEarlyOutput : private EarlyOutputFiles, public ConversionOutput {
public:
    enum class Stage {
        Encoding,  // the copy runs
        Made,      // whole, held in its temporary
        Failed,    // nothing to put in place
    };

    // The copy runs on threads; reported is called on the copy's thread at
    // its end (and as a shown copy's, once taken over).
    ConversionEarlyOutput(const OutputPlan& plan, int64_t id, WorkerPool& threads, std::function<void()> reported);
    ~ConversionEarlyOutput() override;

    // Opens the input, creates the output and starts the copy; Failed when
    // either cannot be opened.
    void start();
    // After the copy's end: completes the output (Made) or drops it.
    void finish();

    const OutputPlan& plan() const { return plan_; }
    Stage stage() const { return stage_; }
    // The writer failed (a full disk, a refused file): other outputs made
    // early may have taken the room the batch's own output needs.
    bool writeFailed() const { return writeFailed_; }
    // True when the input still is the file this output was made of.
    bool inputUnchanged() const;
    bool copyEnded() const { return copy().state().end != OutputCopy::End::Running; }

    // A Made output, to publish in place; the object no longer removes it.
    PendingOutput takeOutput();

    // The input's blocks decoded ahead: fewer than the batch's own copy,
    // since several outputs are made at once (at CD quality 0.7 MB each).
    static constexpr int RingSize = 4;

private:
    void fail(bool writeSide);

    OutputPlan plan_;
    FileIdentity input_;
    Stage stage_ = Stage::Encoding;
    bool writeFailed_ = false;
    PendingOutput held_;
};
