/*
 * Picks the line end at compile time, by Q_OS_WIN.
 */
#include "platform/LineEnd.h"

QString PlatformLineEnd()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}
