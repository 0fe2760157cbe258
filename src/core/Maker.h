#pragma once

#include <QString>

// Fixed facts about the program and its maker that messages, windows and reports show.
namespace Maker {
inline QString programName() { return QStringLiteral("Quorvane"); }
inline QString name() { return QStringLiteral("Tessarine"); }
inline QString supportAddress() { return QStringLiteral("support@quorvane.invalid"); }
} // namespace Maker
