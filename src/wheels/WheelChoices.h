#pragma once

#include <QList>
#include <QString>

class Database;

// The wheel pop-up menus of the editor and the exporter: WHEELS rows offered by description,
// each entry keeping the row's file name, so a choice is always found again by its file name.
namespace WheelChoices {

// "(Select Wheel from this List)": the first entry, standing for no wheel.
QString Placeholder();

struct Entry
{
    QString description;
    QString name; // the wheel file name, ".dat" included
    // The description, " [", the file name and "]".
    QString text() const;
};

// The distinct k (numbersdrawn) of the listed wheels, ascending.
QList<int> TicketSizes(Database &db);
// The wheels of k numbers per ticket (every wheel for k 0), by b, then t, then v.
QList<Entry> WheelsOfSize(Database &db, int k);
// Every wheel, by b.
QList<Entry> WheelsByTickets(Database &db);

} // namespace WheelChoices
