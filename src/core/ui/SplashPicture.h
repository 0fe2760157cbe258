#pragma once

#include <QPixmap>

// The splash window's 480 × 360 picture, painted rather than shipped: the program's name
// over a spread of numbered lottery balls.
QPixmap SplashPicture();
