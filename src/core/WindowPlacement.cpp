#include "core/WindowPlacement.h"

#include <algorithm>
#include <climits>

namespace GlobalModule {

namespace {

// QWIDGETSIZE_MAX, the largest size a widget takes.
constexpr qint64 kLargestWindow = (1 << 24) - 1;

qint64 overlap(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &screen)
{
    const qint64 w = std::min<qint64>(left + width, qint64(screen.left()) + screen.width()) -
                     std::max<qint64>(left, screen.left());
    const qint64 h = std::min<qint64>(top + height, qint64(screen.top()) + screen.height()) -
                     std::max<qint64>(top, screen.top());
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

QRect FitOnScreens(int left, int top, int width, int height, const QList<QRect> &screens)
{
    qint64 w = std::clamp<qint64>(width, 1, kLargestWindow);
    qint64 h = std::clamp<qint64>(height, 1, kLargestWindow);
    // Kept so that its far edge is still a number: QRect adds the size to the corner as int.
    if (screens.isEmpty())
        return QRect(int(std::min<qint64>(left, INT_MAX - w)), int(std::min<qint64>(top, INT_MAX - h)), int(w),
                     int(h));
    // Measured with the size asked for, before any shrinking.
    const QRect *target = &screens.first();
    qint64 best = 0;
    for (const QRect &screen : screens) {
        const qint64 shared = overlap(left, top, width, height, screen);
        if (shared > best) {
            best = shared;
            target = &screen;
        }
    }
    w = std::min<qint64>(w, target->width());
    h = std::min<qint64>(h, target->height());
    const qint64 x = std::clamp<qint64>(left, target->left(), qint64(target->left()) + target->width() - w);
    const qint64 y = std::clamp<qint64>(top, target->top(), qint64(target->top()) + target->height() - h);
    return QRect(int(x), int(y), int(w), int(h));
}

} // namespace GlobalModule
