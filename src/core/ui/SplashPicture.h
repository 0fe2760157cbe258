#pragma once

#include <QPixmap>

// The splash window's 480 × 360 picture, painted rather than shipped: the program's name
// over a spread of numbered lottery balls. Painted on the first call and kept: the start-up
// paints it while it waits to show the splash window, so that the window shows at once.
QPixmap SplashPicture();
