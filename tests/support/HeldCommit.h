#pragma once

#include "platform/FileWrites.h"

#include <QSemaphore>

// Holds the thread that writes a file at its commit, just before the commit's point of no
// return or just after the file is in place, until release(): a test presses Stop exactly
// there. Gone, it lets the writer go on and watches commits no more.
class HeldCommit
{
public:
    explicit HeldCommit(bool afterCommit)
    {
        SetCommitObserver([this, afterCommit](bool committed) {
            if (committed == afterCommit) {
                m_reached.release();
                m_released.acquire();
            }
        });
    }
    ~HeldCommit()
    {
        SetCommitObserver({});
        m_released.release(2);
    }
    HeldCommit(const HeldCommit &) = delete;
    HeldCommit &operator=(const HeldCommit &) = delete;

    // Waits until the writer stands at the commit.
    bool reached(int milliseconds = 60000) { return m_reached.tryAcquire(1, milliseconds); }
    void release() { m_released.release(); }

private:
    QSemaphore m_reached;
    QSemaphore m_released;
};
