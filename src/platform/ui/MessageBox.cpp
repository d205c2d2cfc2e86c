/*
 * Packs the arguments into a MessageBoxRequest for whichever UI backend is current, so a test's
 * backend can answer.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/UiBackend.h"

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 QWidget* owner)
{
    MessageBoxRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    request.title = title.isEmpty() ? QStringLiteral("Tunemill") : title;
    return CurrentUi().messageBox(request, owner);
}
