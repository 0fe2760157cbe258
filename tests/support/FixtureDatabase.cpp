/*
 * Sets up a fresh database in a temporary folder, hands the connection to GlobalModule and fills
 * it with lotteries and drawings for a test. The constructor folds the outcome of its steps into
 * m_valid, so isValid() comes before any other use. Both add methods end in a commit or a
 * rollback, which the destructor's transaction check counts on. A lottery must be added before its
 * drawings, because adding it creates their table.
 */
#include "support/FixtureDatabase.h"

#include "core/GlobalModule.h"
#include "core/Schema.h"
#include "platform/Database.h"
#include "support/OpenTransactionCheck.h"

FixtureDatabase::FixtureDatabase()
{
    auto database = std::make_unique<Database>();
    m_valid = m_dir.isValid() && database->Connect(path());
    QStringList statements = {Schema::createLotteries(), Schema::createLotdef(), Schema::createWheels()};
    statements << Schema::lotteriesIndices() << Schema::lotdefIndices() << Schema::wheelsIndices();
    for (const QString &statement : statements)
        m_valid = m_valid && database->SQLExecute(statement);
    m_valid = m_valid && database->Commit();
    // Installed even after a failed step, so only isValid() tells whether the tables are there.
    GlobalModule::setDb(std::move(database));
    GlobalModule::DBOpen = true;
}

FixtureDatabase::~FixtureDatabase()
{
    // Has to run before setDb(nullptr), while GlobalModule still gives the connection to examine.
    FailIfLeftInTransaction(GlobalModule::db());
    GlobalModule::setDb(nullptr);
    GlobalModule::DBOpen = false;
}

Database &FixtureDatabase::db() const
{
    return *GlobalModule::db();
}

QString FixtureDatabase::path() const
{
    return m_dir.filePath(QStringLiteral("QV8_DATABASE.rsd"));
}

FixtureDatabase::Lottery::Lottery()
{
    drawingDays = 0x7f;
    drawTime = QStringLiteral("2100");
    minPool = 1;
    maxPool = 49;
    numbersDrawn = 6;
}

FixtureDatabase::Lottery::Lottery(const QString &name, const QString &table) : Lottery()
{
    this->name = name;
    this->table = table;
}

bool FixtureDatabase::addLottery(const Lottery &l)
{
    // With maxBonus1 10, maxBonus2 0 and 6 numbers drawn, bonus is 1 and NUMBERSPLAYED becomes 5
    // unless the lottery gives its own.
    const int bonus = (l.maxBonus1 > 0 ? 1 : 0) + (l.maxBonus2 > 0 ? 1 : 0);
    const bool ok =
        db().SQLExecute(
            QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, "
                           "LOTTERYTYPE, VIRTUALMEMBER, DRAWINGDAYS, DRAWTIME, MINPOOLNUMBER, MAXPOOLNUMBER, "
                           "MINBONUSPOOLNUMBER1, MAXBONUSPOOLNUMBER1, MINBONUSPOOLNUMBER2, "
                           "MAXBONUSPOOLNUMBER2, FIELDSIZE, NUMBERSDRAWN, NUMBERSPLAYED, UPDATED) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {l.table, l.lotId.isEmpty() ? l.table : l.lotId, l.name,
             l.tableType.isEmpty() ? l.table.left(1) : l.tableType, l.lotteryType,
             l.virtualMember.isEmpty() ? QVariant() : QVariant(l.virtualMember), l.drawingDays, l.drawTime,
             l.minPool, l.maxPool, l.minBonus1, l.maxBonus1, l.minBonus2, l.maxBonus2,
             int(QString::number(l.maxPool).size()), l.numbersDrawn,
             l.numbersPlayed > 0 ? l.numbersPlayed : l.numbersDrawn - bonus}) &&
        Schema::createDrawingTable(db(), l.table, l.numbersDrawn);
    // The comma runs Rollback and then yields false, so a failed insert or table does not leave
    // the transaction open.
    return ok ? db().Commit() : (db().Rollback(), false);
}

bool FixtureDatabase::addDrawing(const QString &table, const QString &date, const QString &time,
                                 const QList<int> &numbers)
{
    QStringList columns = {QStringLiteral("DRAWDATE"), QStringLiteral("DRAWTIME")};
    QVariantList values = {date, time};
    for (int i = 0; i < numbers.size(); ++i) {
        columns << QStringLiteral("N%1").arg(i + 1);
        values << numbers.at(i);
    }
    // Date and time are already in the list, so the repeat count is at least 1; six numbers make
    // eight values, one "?" and seven more.
    const QString sql = QStringLiteral("insert into ") + Database::QuoteTable(table) + QStringLiteral(" (") +
                        columns.join(QStringLiteral(", ")) + QStringLiteral(") values (?") +
                        QStringLiteral(", ?").repeated(values.size() - 1) + QLatin1Char(')');
    return db().SQLExecute(sql, values) ? db().Commit() : (db().Rollback(), false);
}
