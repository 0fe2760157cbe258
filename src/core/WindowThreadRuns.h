#pragma once

// Work that runs on the window thread and lets the program answer its user while it goes on
// (a script run yields to the window between its steps). The program does not end below
// such work: it waits until the work has unwound, since it saves its changes as it ends.
namespace WindowThreadRuns {

// Counts one run while it lives.
class Scope
{
public:
    Scope();
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
};

// True while any run is under way.
bool any();

} // namespace WindowThreadRuns
