#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// The rows a query produced, read into memory at once so that no statement stays open
// while a window or worker walks them. Walked like a cursor (EOF / MoveNext) or by index.
class RecordSet
{
public:
    RecordSet(QStringList columns, QVector<QVector<QVariant>> rows);

    bool atEnd() const { return m_pos >= m_rows.size(); }
    void MoveNext() { ++m_pos; }
    void MoveFirst() { m_pos = 0; }
    int RecordCount() const { return int(m_rows.size()); }
    int FieldCount() const { return int(m_columns.size()); }
    QString FieldName(int index) const; // 1-based like IdxField

    // Value of the current row by column name (case-insensitive) or by 1-based index.
    QVariant Field(const QString &name) const;
    QVariant IdxField(int index) const;
    QString Text(const QString &name) const { return Field(name).toString(); }
    int Int(const QString &name) const { return Field(name).toInt(); }

    const QStringList &columns() const { return m_columns; }
    const QVector<QVector<QVariant>> &rows() const { return m_rows; }

private:
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    int m_pos = 0;
};

// One SQLite connection with the contract the windows rely on: statements never throw;
// afterwards Error(), ErrorCode() and ErrorMessage() tell what happened. The first
// statement that changes data opens a transaction that lasts until Commit() or Rollback(),
// so "change, then commit" reads as it does everywhere in the program. Values always
// enter as bound parameters; table names as checked, quoted identifiers.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the file, creating it when `create` is set. WAL journal, synchronous=NORMAL,
    // and a busy time-out so a worker's connection and the window's wait for each other.
    bool Connect(const QString &path, bool create = true);
    void Close();
    bool IsConnected() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // `values` bind to the statement's parameters in order, exactly one for each.
    std::unique_ptr<RecordSet> SQLSelect(const QString &sql, const QVariantList &values = {});
    bool SQLExecute(const QString &sql, const QVariantList &values = {});
    // Runs several statements separated by semicolons (a backup or an SQL file); no values.
    bool SQLExecuteScript(const QString &sql);

    bool Commit();
    bool Rollback();
    bool InTransaction() const;

    bool Error() const { return m_errorCode != 0; }
    int ErrorCode() const { return m_errorCode; }
    QString ErrorMessage() const { return m_errorMessage; }
    qint64 LastRowID() const;
    int Changes() const;

    // A table name that comes from data must look like one of ours before it reaches SQL.
    static bool IsValidTableName(const QString &name);
    // "name" with inner quotes doubled; refuses (returns empty) a name IsValidTableName rejects.
    static QString QuoteTable(const QString &name);
    static QString TableNameError(const QString &name);

    sqlite3 *handle() const { return m_db; }

private:
    void setError(int code, const QString &message);
    void clearError();
    bool beginIfNeeded(sqlite3_stmt *stmt);

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_errorCode = 0;
    QString m_errorMessage;
};
