#pragma once

// Makes the information and utility windows reachable by name: the update and network
// checks, the file viewer, the proofreader, the folder-permission test, the click-prediction
// game and the clipboard and calendar windows. The web browser registers itself apart
// (info/ui/browser), since only it carries the web view.
void RegisterInfoWindows();
