#pragma once

#include <QString>

// The line end of the platform the program runs on: what it writes after every line of text
// for display, files and print ("\r\n" on Windows, "\n" elsewhere).
QString PlatformLineEnd();
