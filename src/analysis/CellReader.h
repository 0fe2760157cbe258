#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

// Reads many cells of one locale as numbers, as CellValue reads them under
// CellOrder::LocaleNumber: the texts the number pictures write (digits, thousands groups of
// three, one decimal point, a leading minus) directly, any other text through the locale's
// own reader, with the same result. Empty or no number is 0.
class CellReader
{
public:
    explicit CellReader(const QLocale &locale = QLocale());
    double operator()(const QString &text) const;

private:
    QLocale m_locale;
    bool m_direct = false; // separators and sign are single characters of their own
    QChar m_point;
    QChar m_group;
    QChar m_minus;
};
