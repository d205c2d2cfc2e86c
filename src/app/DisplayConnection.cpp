/*
 * Turns off X11 shared-memory transfers unless the user chose otherwise.
 */
#include "app/DisplayConnection.h"

#include <QByteArray>
#include <QtGlobal>

void PrepareDisplayConnection()
{
    // Only an unset variable is written, so a value the user gave, even "0", stays as it is.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
}
