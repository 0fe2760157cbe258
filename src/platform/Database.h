#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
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
    // `readOnly` opens the file for reading only and changes nothing in it, not even the
    // journal mode.
    bool Connect(const QString &path, bool create = true, bool readOnly = false);
    // True when the connection cannot write: opened read-only, or the file refuses writing.
    bool IsReadOnly() const;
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

    // How long a connection waits for another one that holds the database. A worker waits
    // up to BusyTimeoutMs; on the window thread, once a question is installed, a statement
    // waits BriefBusyWaitMs and then asks it (with the file's path) whether to wait again,
    // so the window never freezes without a word. Without a question the window thread
    // waits as long as a worker.
    static constexpr int BusyTimeoutMs = 10000;
    static constexpr int BriefBusyWaitMs = 1000;
    using BusyQuestion = std::function<bool(const QString &path)>;
    static void setBusyQuestion(BusyQuestion question);
    // True when the last failure was the database being held by another connection.
    bool IsBusyError() const;

    sqlite3 *handle() const { return m_db; }

private:
    void setError(int code, const QString &message);
    void clearError();
    bool beginIfNeeded(sqlite3_stmt *stmt);
    std::unique_ptr<RecordSet> selectOnce(const QString &sql, const QVariantList &values);
    bool finish(const char *statement);
    // After a busy failure on the window thread: asks whether to try again.
    bool askAgainWhenBusy() const;
    static int busyHandler(void *self, int count);

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_errorCode = 0;
    QString m_errorMessage;
    qint64 m_busySince = 0; // ms on a steady clock, from the first busy retry of a statement
};
