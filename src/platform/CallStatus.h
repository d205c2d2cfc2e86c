#pragma once
// The outcome of a component's last call, behind its Status() and
// ErrorText(): 0 and no text after a success, the failure's code and its
// reason after a failure. The components differ only in their codes.

#include <QString>

class CallStatus {
public:
    int code() const { return code_; }
    const QString& text() const { return text_; }

    // Records the outcome of a call; returns code, so that a call can end
    // with `return status_.set(...)`.
    int set(int code, const QString& text = {})
    {
        code_ = code;
        text_ = text;
        return code;
    }
    // A success: 0 and no text.
    int clear() { return set(0); }
    // A reason that arrives after the call returned (from a background
    // step), the code left as it stands.
    void explain(const QString& text) { text_ = text; }

private:
    int code_ = 0;
    QString text_;
};
