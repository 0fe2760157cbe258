#pragma once

#include <functional>

class QString;

// A window whose own closing drops work the user has kept nowhere else, without a question (the
// output of a tool that its user takes away by Save or Copy, edits that only Save keeps). Its
// close box stays quick; the end of the program asks it first, whichever way the end is reached,
// and so does Escape, which a user presses more lightly.
class UnsavedWork
{
public:
    virtual ~UnsavedWork() = default;

    // What would drop the work: the end of the program, or Escape closing the window.
    enum class Leaving { ProgramQuits, WindowCloses };

    // Offers to keep the work before `leaving` drops it: true when it may go (the work was
    // kept, there was none, or the user lets it go), false when the user stays.
    virtual bool offerToKeepWork(Leaving leaving) = 0;

protected:
    // Asks whether to save the work that `message` names before `leaving`, with the window that
    // holds it brought to the front: Save runs `save` and is true when it saved, Discard is
    // true, Cancel (and Escape) false.
    bool askBeforeLeaving(Leaving leaving, const QString &title, const QString &message,
                          const std::function<bool()> &save);
};
