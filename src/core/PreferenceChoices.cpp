/*
 * Works out which list position, caption or sample text stands for a stored preference value. The
 * functions don't depend on call order and change no setting. Only precisionItem leans on another
 * function here, taking its positions from precisionMasks; separators, colour names and date forms
 * come from GlobalModule.
 */
#include "core/PreferenceChoices.h"

#include "core/Colors.h"
#include "core/Dates.h"
#include "core/NumberLists.h"

#include <QDate>

#include <algorithm>

namespace PreferenceChoices {

const QStringList &precisionMasks()
{
    // The index in this list is the item number, so reordering the masks changes what
    // precisionItem returns.
    static const QStringList masks{QStringLiteral("#.0"),     QStringLiteral("#.00"),    QStringLiteral("#.000"),
                                   QStringLiteral("#.0000"),  QStringLiteral("#.00000"), QStringLiteral("#.000000"),
                                   QStringLiteral("#.0##")};
    return masks;
}

int precisionItem(const QString &mask)
{
    return int(precisionMasks().indexOf(mask));
}

int separatorItem(const QString &separator)
{
    if (separator.isEmpty())
        return -1;
    for (int i = 0; i <= 15; ++i)
        if (GlobalModule::GetSeparator(i) == separator)
            return i;
    return -1;
}

int textSizeItem(const QString &size)
{
    if (size == QLatin1String("System"))
        return 0;
    bool ok = false;
    const int points = size.toInt(&ok);
    // Size "12" gives item 12 - 9 = 3; "9", "19" and text that is no number give -1.
    return ok && points >= 10 && points <= 18 ? points - 9 : -1;
}

int shadingItem(std::int8_t excelCol)
{
    return excelCol >= 0 && excelCol <= 10 ? excelCol : -1;
}

QString priorityCaption(int value)
{
    return value == 5 ? QStringLiteral("5 (Normal priority)") : QString::number(value);
}

QString dateExample(int format)
{
    const QDate example(1999, 8, 2);
    QString shown;
    switch (format) {
    case 0:
        shown = GlobalModule::AbbreviatedDate(example);
        break;
    case 1:
        shown = GlobalModule::LongDate(example);
        break;
    case 2:
        shown = GlobalModule::ShortDate(example);
        break;
    default:
        shown = example.toString(Qt::ISODate);
        break;
    }
    return QStringLiteral("Example: ") + shown;
}

int colorIndex(const QString &name)
{
    // indexOf gives -1 for an unknown name, which max raises to 0.
    return std::max(0, int(GlobalModule::ColorNames().indexOf(name)));
}

} // namespace PreferenceChoices
