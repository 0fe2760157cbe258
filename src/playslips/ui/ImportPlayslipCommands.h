#pragma once

// The two menu commands that copy a playslip definition file into the user's "Playslip
// Files": "Import Playslip Settings" offers every text file, "Import v8 Playslip Settings..."
// only ".dat" files. They open no window of their own: an open-file dialog, then message boxes.
namespace ImportPlayslipCommands {

// Makes the menu commands reach them through the names "ImportPlayslip" and "ImportV8Playslip".
void Register();

// The plain import (error code "1BC").
void ImportPlayslip();
// The current-version import (error code "1BD").
void ImportV8Playslip();

} // namespace ImportPlayslipCommands
