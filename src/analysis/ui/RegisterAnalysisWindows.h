#pragma once

// Makes the analysis windows reachable by name from the Tools menu and other windows.
void RegisterAnalysisWindows();
