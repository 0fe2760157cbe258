#pragma once

#include <QString>

class WebViewPlugin;

// Loads the web view plugin on first use and keeps it for the rest of the run; on a display
// without OpenGL its view draws in software. Null when it cannot be loaded; `error` then says
// why, in words for the user.
WebViewPlugin *LoadWebViewPlugin(QString *error);
