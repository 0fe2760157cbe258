#pragma once

#include <functional>

class QString;

// A window whose own closing drops work the user has kept nowhere else, without a question (the
// output of a tool that its user takes away by Save or Copy, edits that only Save keeps). Its
// close stays quick; the end of the program asks it first, whichever way the end is reached.
class UnsavedWork
{
public:
    virtual ~UnsavedWork() = default;

    // Offers to keep the work before the program ends: true when the program may end (the work
    // was kept, there was none, or the user lets it go), false when the user stays.
    virtual bool offerToKeepWork() = 0;

protected:
    // Asks whether to save the work that `message` names before the program quits: Save runs
    // `save` and is true when it saved, Discard is true, Cancel (and Escape) false.
    static bool askBeforeQuit(const QString &title, const QString &message,
                              const std::function<bool()> &save);
};
