#pragma once

#include <QString>

// The running version with all three numbers, "8.0.0": the About window shows it so, while
// ProgramVersion leaves a third number of 0 out.
QString FullProgramVersion();
