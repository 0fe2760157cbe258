#pragma once

#include <functional>

// The commands of the Database Repair Tools menu and Vacuum Database: fixed SQL, no window,
// one message for the outcome (and one notice per orphan found).
namespace RepairCommands {

// Makes the menu commands reach them by the names "Vacuum", "RemOrphans", "Zap", "Reinforce"
// and "RebuildLOTDEF"; `populateMain` rebuilds the main window's lottery list.
void Register(std::function<void()> populateMain);

void Vacuum();
void RemoveOrphans(const std::function<void()> &populateMain);
void Zap();
void Reinforce();
// Puts the catalogue of built-in lotteries (LOTDEF) back as the program ships it, after a
// question, then offers the Lottery Setup Wizard.
void RebuildLOTDEF();

} // namespace RepairCommands
