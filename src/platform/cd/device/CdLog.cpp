/*
 * Routes libcdio's log through KeepMessage, which keeps the latest warning or error per thread.
 * TakeCdioError hands that message out and leaves the slot empty, so each message is returned
 * once.
 */
#include "CdLog.h"

#include <cdio/logging.h>

#include <mutex>

namespace {

thread_local QString lastError;

void KeepMessage(cdio_log_level_t level, const char* message)
{
    if (level >= CDIO_LOG_WARN && message)
        lastError = QString::fromLocal8Bit(message).trimmed();
}

}

void InstallCdioLogHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { cdio_log_set_handler(KeepMessage); });
}

QString TakeCdioError()
{
    QString error;
    std::swap(error, lastError);
    return error;
}
