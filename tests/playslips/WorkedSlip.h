#pragma once

#include "playslips/MarkGeometry.h"

// A slip of 2 boards across and 5 down, a main grid of 7 by 7 from 0.5 in by 1.0 in, a
// bonus grid of 1 row from 0.5 in by 2.5 in, all filled left to right, then down.
inline MarkGrid workedSlipGrid()
{
    MarkGrid g;
    g.unit = SlipUnit::Inches;
    g.boardsAcross = 2;
    g.boardsDown = 5;
    g.boardHorInterval = 3.0;
    g.boardVerInterval = 1.6;
    g.firstMarkHor = 0.5;
    g.firstMarkVer = 1.0;
    g.markHorInterval = 0.25;
    g.markVerInterval = 0.2;
    g.markRows = 7;
    g.markColumns = 7;
    g.firstBonusMarkHor = 0.5;
    g.firstBonusMarkVer = 2.5;
    g.bonusMarkHorInterval = 0.25;
    g.bonusMarkVerInterval = 0.2;
    g.bonusMarkRows = 1;
    g.bonusMarkColumns = 10;
    return g;
}
