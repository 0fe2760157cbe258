#pragma once

// The commands of the Database Repair Tools menu and Vacuum Database: fixed SQL, no window,
// one message for the outcome (and one notice per orphan found).
namespace RepairCommands {

// Makes the menu commands reach them by the names "Vacuum", "RemOrphans", "Zap", "Reinforce"
// and "RebuildLOTDEF".
void Register();

void Vacuum();
// Once the orphans are handled, the registered main window rebuilds its lottery list.
void RemoveOrphans();
void Zap();
void Reinforce();
// Puts the catalogue of built-in lotteries (LOTDEF) back as the program ships it, after a
// question, then offers the Lottery Setup Wizard.
void RebuildLOTDEF();

} // namespace RepairCommands
