#pragma once
// A job's questions asked through the program's message box, owned by a
// window.

#include "platform/jobs/JobQuestions.h"
#include "platform/ui/MessageBox.h"

class MsgBoxQuestions : public JobQuestions {
public:
    explicit MsgBoxQuestions(QWidget* owner = nullptr) : owner_(owner) {}
    MsgResult ask(const JobQuestion& question) override
    {
        return MsgBox(question.text, question.buttons, question.icon, QString(), owner_);
    }

private:
    QWidget* owner_;
};
