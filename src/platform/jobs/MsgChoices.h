#pragma once
// The buttons, icons and answers of a question put to the user. They live
// below the message box so that a job can ask through JobQuestions without
// the engine knowing any widget; platform/ui/MessageBox.h shows them.

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };
