#pragma once

#include "wheels/WheelGuarantee.h"

class QWidget;

// How a guarantee check run on a worker ended.
struct GuaranteeRun
{
    enum class End {
        Checked, // `result` holds what the check found
        Stopped, // the user stopped it: whether the wheel holds its guarantee is not known
        Busy     // another check was running, and the user has been told so: none was started
    };
    End end = End::Checked;
    WheelGuarantee::Result result;
};

// Runs WheelGuarantee::CheckLines on a worker, so a wheel of millions of draws never holds the
// window. A check that lasts more than a moment shows its progress in a box whose Stop (or
// Escape) stops it; the call returns once the worker has ended. One check runs at a time: a
// second asked meanwhile (from the window still reachable before the box shows, or another
// window) is refused. What the check threw is thrown here.
GuaranteeRun CheckGuaranteeWithProgress(QWidget *parent, const QStringList &lines, int v, int t, int m);
