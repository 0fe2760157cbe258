#pragma once

#include <QString>

// The small questions any window or script may put to the user, each through the prompt
// layer, and each answered with a plain value.
namespace GlobalModule {

// One line of text: what was confirmed with OK, or the empty text after Cancel (and after
// OK on an empty field; an answer of the single character with code 3 also counts as
// empty). `limit` is the most characters the field takes (0 for no limit); `mask` is an
// entry mask such as "######" (empty for none).
QString InputBox(const QString &prompt, const QString &defaultValue, int limit, const QString &mask,
                 const QString &title);

// One choice out of `choices`, the entries joined by commas: its position counted from 1,
// or 0 after Cancel.
int CustomPopUp(const QString &title, const QString &prompt, const QString &buttonCaption,
                const QString &choices);

// Lets the user pick one lottery of the chooser's `mode` (1 to 7) and gives its drawing
// table (LOTTERYTABLE), or the empty text after Cancel.
QString GetLotteryTableName(int mode);

} // namespace GlobalModule
