/*
 * Joins the three build-time version numbers with dots, zeros included.
 */
#include "core/ui/ProgramVersion.h"

QString FullProgramVersion()
{
    return QStringLiteral("%1.%2.%3").arg(QV_VERSION_MAJOR).arg(QV_VERSION_MINOR).arg(QV_VERSION_PATCH);
}
