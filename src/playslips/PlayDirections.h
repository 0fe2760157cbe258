#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which play directions a direction pop-up offers, as scheme indices in list order, and which
// of them is selected. The texts are PlayslipDefinition::directionTexts() of the schemes.
struct DirectionOffer
{
    QList<int> schemes;
    int selected = 0; // position in `schemes`
    QStringList texts() const;
    bool operator==(const DirectionOffer &) const = default;
};

namespace PlayDirections {

// The scheme of a direction text; a text that is none of the twelve gives 0.
int GetScheme(const QString &text);

// The board directions that fit `across` by `down` boards: the eight two-way schemes with
// "Right to left, then top to bottom" selected when both counts are at least 2; "Top to
// bottom" and "Bottom to top" for one board across; otherwise "Left to right" and "Right to
// left". The single-line pairs select their first.
DirectionOffer BoardOffer(int across, int down);

// The list a stored scheme rebuilds when a definition is read: the eight two-way schemes for
// 0 to 7, the vertical pair for 8 and 9, the horizontal pair for 10 and 11, each with the
// stored scheme selected; nothing for any other value (the list stays as it was).
std::optional<DirectionOffer> StoredOffer(int scheme);

} // namespace PlayDirections
