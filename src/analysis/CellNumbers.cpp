/*
 * Builds list rows as two parallel lists, the texts shown and the numbers behind them; each add
 * puts one entry in both, so an index means the same cell in either.
 */
#include "analysis/CellNumbers.h"

#include "analysis/DrawingStatistics.h"
#include "platform/NumberFormat.h"

void CellRow::addText(const QString &text)
{
    texts.append(text);
    numbers.append(std::nullopt);
}

void CellRow::addWhole(qint64 value)
{
    texts.append(QString::number(value));
    numbers.append(double(value));
}

void CellRow::addPicture(double value, const char *picture, const QLocale &locale)
{
    texts.append(PictureText(value, picture, locale));
    if (texts.constLast().isEmpty()) {
        numbers.append(std::nullopt);
        return;
    }
    // The same picture without its thousands groups writes the shown value in the plain form.
    const QString plain = Format(value, QString::fromLatin1(picture).remove(u','), QLocale::c());
    // The number kept is the rounded one on show: 1234.567 shown as "1,234.57" holds 1234.57.
    numbers.append(PlainNumber(plain));
}

void CellRow::append(const CellRow &cells)
{
    texts.append(cells.texts);
    numbers.append(cells.numbers);
}

void CellRows::append(CellRow row)
{
    texts.append(std::move(row.texts));
    numbers.append(std::move(row.numbers));
}
