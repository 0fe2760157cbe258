#pragma once

#include <QString>

#include <array>

// The chosen lottery as the main window and its pages know it: its LOTTERIES row and what
// follows from it. Rebuilt from the row at every choice of a lottery; nothing else writes it.
struct Game
{
    QString GameID;             // LOTID
    QString GameName;           // LOTTERYNAME
    QString GameTable;          // LOTTERYTABLE: the drawing table, also the base name of note and link files
    QString GameTableType;      // TABLETYPE: "D", "L" or "V"
    int GameType = 0;           // LOTTERYTYPE, 0 to 16
    int GameDays = 0;           // DRAWINGDAYS, bit 0 Sunday to bit 6 Saturday
    QString GameTime;           // DRAWTIME, always four digits ("0700")
    int GameMinNumber = 0;      // MINPOOLNUMBER
    int GameMaxNumber = 0;      // MAXPOOLNUMBER
    std::array<int, 3> GameMinBonusNumber{}; // elements 1 and 2: MINBONUSPOOLNUMBER1/2
    std::array<int, 3> GameMaxBonusNumber{}; // elements 1 and 2: MAXBONUSPOOLNUMBER1/2
    int GameNumbersDrawn = 0;   // NUMBERSDRAWN: number columns N1..Nk and entry boxes
    int GameNumbersPlayed = 0;  // NUMBERSPLAYED
    QString GameParameters;     // PARAMETERS as stored

    // Derived at every choice.
    bool GameIsVL = false;      // TABLETYPE "V"
    bool IsPick = false;        // digit game: types 3, 4, 10, 11, 12, 13, 15, 16
    bool IsKeno = false;        // type 6
    int GameMinDwgsReqd = 0;    // drawings needed per depth level of the strategy search
};
