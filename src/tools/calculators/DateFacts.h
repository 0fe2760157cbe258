#pragma once

#include <QDate>
#include <QString>

// What the date calculator shows for a date.
namespace DateFacts {

struct Facts
{
    QString dayOfWeek;  // 1 Sunday to 7 Saturday
    QString dayOfYear;  // "72 (19.7% finished)"
    QString weekOfYear; // ISO week number
    QString shortDate;
    QString abbreviatedDate;
    QString longDate;
    QString sqlDate;     // YYYY-MM-DD
    QString julianDay;   // Julian calendar up to 1585, Gregorian from 1586
    QString kaliDay;     // the Julian day less 588466
    QString excelSerial; // the Julian day less 2415019 (30 December 1899)
};

Facts Calculate(const QDate &date);

} // namespace DateFacts
