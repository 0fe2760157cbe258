/*
 * Keeps the settings of a playslip definition as optional texts and reads them as numbers or list
 * rows when asked. listRow() goes through number() and number() through setting(), so the range of
 * a key is checked in setting() and setSetting() alone. The direction and shape texts are fixed
 * lists built on first use, and the position of a direction text is its scheme number.
 */
#include "playslips/PlayslipDefinition.h"

#include "platform/NumberFormat.h"

#include <climits>

QString PlayslipDefinition::keyName(int key)
{
    return QStringLiteral("A%1").arg(key);
}

bool PlayslipDefinition::isLength(int key)
{
    switch (key) {
    case SlipWidth:
    case SlipHeight:
    case BoardHorInterval:
    case BoardVerInterval:
    case FirstMarkHor:
    case FirstMarkVer:
    case FirstBonusMarkHor:
    case FirstBonusMarkVer:
    case MarkWidth:
    case MarkHeight:
    case MarkHorInterval:
    case MarkVerInterval:
    case BonusMarkHorInterval:
    case BonusMarkVerInterval:
        return true;
    default:
        return false;
    }
}

const QStringList &PlayslipDefinition::directionTexts()
{
    static const QStringList texts = {
        QStringLiteral("Left to right, then top to bottom"),
        QStringLiteral("Left to right, then bottom to top"),
        QStringLiteral("Right to left, then top to bottom"),
        QStringLiteral("Right to left, then bottom to top"),
        QStringLiteral("Top to bottom, then left to right"),
        QStringLiteral("Top to bottom, then right to left"),
        QStringLiteral("Bottom to top, then left to right"),
        QStringLiteral("Bottom to top, then right to left"),
        QStringLiteral("Top to bottom"),
        QStringLiteral("Bottom to top"),
        QStringLiteral("Left to right"),
        QStringLiteral("Right to left"),
    };
    return texts;
}

int PlayslipDefinition::schemeOf(const QString &directionText)
{
    // Texts compare as words: "top to bottom" is the scheme of "Top to bottom".
    const QStringList &texts = directionTexts();
    // Apart from letter case the whole text must match, comma and blanks included. The loop index
    // is the result, so moving a text in the list changes the number it stands for.
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i).compare(directionText, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const QStringList &PlayslipDefinition::shapeTexts()
{
    static const QStringList texts = {
        QStringLiteral("Block"),           QStringLiteral("Oval"), QStringLiteral("Horizontal Line"),
        QStringLiteral("Vertical Line"),   QStringLiteral("X"),    QStringLiteral("Tick/Checkmark"),
    };
    return texts;
}

int PlayslipDefinition::listRow(int key) const
{
    switch (key) {
    case BoardsAcross:
    case BoardsDown:
    case MarkColumns:
    case MarkRows:
    case BonusMarkColumns:
    case BonusMarkRows:
    case PenWeight: {
        // A count of 1 gives row 0, and an unset count reads as 0 and gives -1. INT_MIN is
        // returned as it is, because subtracting 1 would overflow the int.
        const int count = SaturatedInt(number(key));
        return count == INT_MIN ? count : count - 1;
    }
    case Shape:
    case Color:
    case MarkOffset:
    case BonusMarkOffset:
        return SaturatedInt(number(key));
    default:
        return -1;
    }
}

std::optional<QString> PlayslipDefinition::setting(int key) const
{
    // A key out of range looks like a setting the file did not give, so number() yields 0 for it.
    if (key < 0 || key >= SettingCount)
        return std::nullopt;
    return m_settings[size_t(key)];
}

void PlayslipDefinition::setSetting(int key, const QString &value)
{
    // A key outside 0 to 28 is dropped without a sign to the caller.
    if (key >= 0 && key < SettingCount)
        m_settings[size_t(key)] = value;
}

double PlayslipDefinition::number(int key) const
{
    const std::optional<QString> value = setting(key);
    return value ? Val(*value) : 0.0;
}
