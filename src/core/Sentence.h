#pragma once

#include <QString>

// `text` ending in a full stop, which is added unless one is there: the reasons that the
// system and SQLite give ("No space left on device") come without one, and a message that
// goes on after such a reason needs it.
inline QString AsSentence(const QString &text)
{
    return text.isEmpty() || text.endsWith(u'.') ? text : text + u'.';
}
