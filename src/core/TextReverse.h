#pragma once

#include <QString>

namespace GlobalModule {

// The characters of `text` from the last to the first. A character outside the basic plane
// (a surrogate pair) stays whole.
QString Rev(const QString &text);

} // namespace GlobalModule
