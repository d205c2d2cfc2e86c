#pragma once
// The questions a long job asks on its way (overwrite a file? go on after a
// failure?). The job never shows a dialog: its window implements this
// interface, usually over MsgBox (platform/ui/MsgBoxQuestions.h), and a
// test scripts the answers.

#include "platform/jobs/MsgChoices.h"

#include <QString>

enum class QuestionKind {
    Overwrite,  // an output exists already
    GoOn,       // a step failed or was skipped: carry on with the rest?
    Retry,      // a device or medium failed: try once more?
    Notice,     // something the user should know before the work goes on (OK only)
    Other,
};

struct JobQuestion {
    QuestionKind kind = QuestionKind::Other;
    QString text;
    MsgButtons buttons = MsgButtons::YesNo;
    MsgIcon icon = MsgIcon::Exclamation;
};

class JobQuestions {
public:
    virtual ~JobQuestions() = default;
    // Called on the job's (the GUI) thread while the job waits; returns the
    // button chosen.
    virtual MsgResult ask(const JobQuestion& question) = 0;
};
