/*
 * Gives the C library's own text for an error number, decoded locally.
 */
#include "SystemErrorText.h"

#include <cstring>

QString SystemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}
