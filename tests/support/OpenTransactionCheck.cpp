/*
 * Asks the connection whether a transaction is still open and, if so, reports a Qt Test failure or
 * aborts the program; a null pointer passes.
 */
#include "support/OpenTransactionCheck.h"

#include "platform/Database.h"

#include <QTest>

void FailIfLeftInTransaction(const Database *db)
{
    if (!db || !db->InTransaction())
        return;
    const char *message = "The program's database connection was left inside a transaction: a command ended "
                          "without committing or rolling back what it began, which locks every other "
                          "connection out.";
    if (QTest::currentTestFunction())
        QTest::qFail(message, __FILE__, __LINE__);
    else
        qFatal("%s", message);
}
