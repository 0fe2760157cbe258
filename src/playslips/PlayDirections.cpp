/*
 * Turns a board layout or a stored scheme number into the list a direction pop-up offers and the
 * position selected in it. Scheme numbers are indices into PlayslipDefinition::directionTexts(),
 * so the order of those texts, the scheme constants and the lists built here must agree.
 */
#include "playslips/PlayDirections.h"

#include "playslips/PlayslipDefinition.h"
#include "playslips/PrintRoutine.h"

#include <algorithm>

using namespace PrintRoutine;

QStringList DirectionOffer::texts() const
{
    const QStringList &all = PlayslipDefinition::directionTexts();
    QStringList result;
    for (int scheme : schemes)
        result << all.value(scheme);
    return result;
}

namespace PlayDirections {
namespace {

const QList<int> &twoWaySchemes()
{
    // The list holds 0 to 7 in order, so a scheme number here is also its position.
    static const QList<int> schemes{0, 1, 2, 3, 4, 5, 6, 7};
    return schemes;
}

} // namespace

int GetScheme(const QString &text)
{
    return std::max(0, PlayslipDefinition::schemeOf(text));
}

DirectionOffer BoardOffer(int across, int down)
{
    if (across >= 2 && down >= 2)
        return {twoWaySchemes(), RightLeftTopBottom};
    if (across == 1)
        return {{TopToBottom, BottomToTop}, 0};
    return {{LeftToRight, RightToLeft}, 0};
}

std::optional<DirectionOffer> StoredOffer(int scheme)
{
    if (scheme >= LeftRightTopBottom && scheme <= BottomTopRightLeft)
        return DirectionOffer{twoWaySchemes(), scheme};
    // The selection is a position in the pair, so the pair's first number is subtracted: scheme 9
    // becomes position 1.
    if (scheme == TopToBottom || scheme == BottomToTop)
        return DirectionOffer{{TopToBottom, BottomToTop}, scheme - TopToBottom};
    if (scheme == LeftToRight || scheme == RightToLeft)
        return DirectionOffer{{LeftToRight, RightToLeft}, scheme - LeftToRight};
    return std::nullopt;
}

} // namespace PlayDirections
