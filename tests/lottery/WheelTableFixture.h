/*
 * Sets up four wheel rows and the two wheel files that exist on disk, and states what a scan of
 * them should report. A test calls setUp() first and checks its result; it can then compare a scan
 * with findings() and the names left in the table with rows().
 */
#pragma once

#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"
#include "wheels/WheelLibrary.h"

#include <QStringList>

// A small wheel library: a sound program wheel, a damaged user wheel, a program wheel whose
// file is missing, and a row whose name is no wheel file name, in that order of the scan.
struct WheelTableFixture
{
    TempEnvironment env;
    FixtureDatabase fx;

    static QString good() { return QStringLiteral("3-4-4-2-3.dat"); }
    static QString bad() { return QStringLiteral("3-5-3-2-3.dat"); }
    static QString missing() { return QStringLiteral("6-10-20-3-6.dat"); }
    static QString invalid() { return QStringLiteral("../x.dat"); }

    // What the scan reports, in order, when nothing is repaired.
    static QStringList findings()
    {
        // The sound wheel adds nothing, the damaged one four entries, the other two rows one each.
        // The order within the damaged wheel's four counts as well when the lists are compared.
        return {bad() + QStringLiteral(
                            ": This wheel has at least one value missing from the proper sequence. "
                            "Some positions of this wheel's pool are on no ticket, so the numbers put there "
                            "are never played: it is not a full wheel."),
                bad() + QStringLiteral(
                            ": This wheel has at least one value larger than the largest value allowed."),
                bad() + QStringLiteral(": This wheel does not have the correct number of lines."),
                bad() + QStringLiteral(": This wheel has at least one line with missing values."),
                missing() + QStringLiteral(" not found."),
                QStringLiteral("\"../x.dat\" is not a wheel file name.")};
    }

    bool setUp()
    {
        env.makeFile(QStringLiteral("App/Wheels/t2/k3/") + good(), "1\t2\t3\n1\t2\t4\n1\t3\t4\n2\t3\t4\n");
        // Two lines are enough for all four faults: the name calls for three lines, 6 exceeds the
        // pool of 5, the numbers 3, 4 and 5 are on no ticket, and the second line has two values
        // in place of three.
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Wheels/") + bad(), "1\t2\t6\n1\t2\n");
        Database &db = fx.db();
        // The chain stops at the first failure and returns false without reaching Commit(). The
        // rows do not go in in the order of findings(), so a scan in order of insertion would not
        // match it.
        return fx.isValid() && GlobalModule::InsertWheel(db, missing(), GlobalModule::ProgramWheelLocation()) &&
               GlobalModule::InsertWheel(db, bad(), GlobalModule::UserWheelLocation()) &&
               GlobalModule::InsertWheel(db, good(), GlobalModule::ProgramWheelLocation()) &&
               db.SQLExecute(QStringLiteral("insert into wheels (wheelname, numbersmatch, numbersdrawn, wheellocation) "
                                            "values (?, 4, 1, 'PROG')"),
                             {invalid()}) &&
               db.Commit();
    }

    // Sorted by name, so the result does not depend on the order of insertion. A failed query
    // gives an empty list, just as an empty table does.
    QStringList rows() const
    {
        QStringList names;
        if (const auto rs = fx.db().SQLSelect(QStringLiteral("select wheelname from wheels order by wheelname"))) {
            for (const auto &row : rs->rows())
                names << row.at(0).toString();
        }
        return names;
    }
};
