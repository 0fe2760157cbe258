#include "platform/Database.h"

#include "platform/BoundedCalls.h"
#include "platform/RowDigest.h"
#include "platform/SqliteHeap.h"
#include "platform/SqliteTempFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

namespace {

struct StatementDeleter
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column)));
    }
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
    }
    }
}

int bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

Database::BusyQuestion &busyQuestion()
{
    static Database::BusyQuestion question;
    return question;
}

bool onWindowThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

qint64 steadyMs()
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadline();
}

// The innermost owner scope of this thread; none means the program's own commands.
thread_local const Database::OwnerScope *t_ownerScope = nullptr;

QString heldMessage(const QString &holder)
{
    const QString who = holder.isEmpty() ? QStringLiteral("Another command") : holder;
    return who +
           QStringLiteral(" holds changes to the database that are not saved yet; please try again when it "
                          "has ended.");
}

// The files of this process whose write lock is held by named work that lets the program go
// on meanwhile (a script run keeps its writes until it ends): another connection that finds
// such a file locked has nothing to wait for on its thread, and says who holds it at once.
struct FileHold
{
    const Database *holder = nullptr;
    QString name;
};

QMutex &holdsLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, FileHold> &holds()
{
    static QHash<QString, FileHold> files;
    return files;
}

// Statements that SQLite counts as reads but that open, end or nest a transaction.
bool controlsTransaction(const QString &keyword)
{
    static const QStringList keywords = {QStringLiteral("BEGIN"),     QStringLiteral("COMMIT"),
                                         QStringLiteral("END"),       QStringLiteral("ROLLBACK"),
                                         QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    return keywords.contains(keyword);
}

// Whether nothing but blanks, comments and semicolons lies in [text, end): what SQLite leaves
// after the first statement of a text that holds one statement only.
bool onlyBlanksAndComments(const char *text, const char *end)
{
    while (text < end) {
        const char c = *text;
        if (c == ';' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            ++text;
        } else if (c == '-' && end - text >= 2 && text[1] == '-') {
            while (text < end && *text != '\n')
                ++text;
        } else if (c == '/' && end - text >= 2 && text[1] == '*') {
            text += 2;
            while (text < end && !(*text == '*' && end - text >= 2 && text[1] == '/'))
                ++text;
            text = text < end ? text + 2 : end; // an unclosed comment runs to the end, as SQLite reads it
        } else {
            return false;
        }
    }
    return true;
}

// SQLite's heap bound of a statement on its thread, for as long as it lives or until lifted.
class StatementCeiling
{
public:
    explicit StatementCeiling(qint64 bytes) : m_previous(SqliteHeap::SetThreadCeiling(bytes)) {}
    ~StatementCeiling() { lift(); }
    StatementCeiling(const StatementCeiling &) = delete;
    StatementCeiling &operator=(const StatementCeiling &) = delete;
    void lift()
    {
        if (!m_lifted)
            SqliteHeap::SetThreadCeiling(m_previous);
        m_lifted = true;
    }

private:
    const qint64 m_previous;
    bool m_lifted = false;
};

} // namespace

RecordSet::RecordSet(QStringList columns, QVector<QVector<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

QString RecordSet::FieldName(int index) const
{
    return index >= 1 && index <= m_columns.size() ? m_columns.at(index - 1) : QString();
}

QVariant RecordSet::Field(const QString &name) const
{
    if (atEnd())
        return {};
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return m_rows.at(m_pos).at(i);
    }
    return {};
}

QVariant RecordSet::IdxField(int index) const
{
    if (atEnd() || index < 1 || index > m_columns.size())
        return {};
    return m_rows.at(m_pos).at(index - 1);
}

Database::OwnerScope::OwnerScope(const void *owner, const QString &name)
    : m_owner(owner), m_name(name), m_previous(t_ownerScope)
{
    t_ownerScope = this;
}

Database::OwnerScope::~OwnerScope()
{
    t_ownerScope = m_previous;
}

Database::Database()
{
    SqliteHeap::Install(); // before the first connection starts SQLite
    SqliteTempFiles::Install();
}

Database::~Database()
{
    Close();
}

bool Database::Connect(const QString &path, bool create, bool readOnly)
{
    Close();
    clearError();
    m_pageLimits.clear(); // a new handle has SQLite's own
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0)) |
        SQLITE_OPEN_FULLMUTEX;
    // A write-protected file without a journal beside it is opened as immutable: reading it
    // then makes no "-shm" or "-wal" file, which would outlive this run (read-only, as the
    // file is now) and keep the database read-only after the user allows writing again. A
    // rollback journal beside it may be hot (changes a crash left half written): immutable
    // would read those as committed, so SQLite is left to see it.
    QByteArray name = path.toUtf8();
    int uri = 0;
    if (readOnly && QFileInfo(path + QStringLiteral("-wal")).size() == 0 &&
        !QFileInfo::exists(path + QStringLiteral("-shm")) &&
        !QFileInfo::exists(path + QStringLiteral("-journal"))) {
        name = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
        uri = SQLITE_OPEN_URI;
    }
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags | uri, nullptr);
    if (rc != SQLITE_OK) {
        setError(rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    m_path = path;
    m_canonicalPath = QFileInfo(path).canonicalFilePath();
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // fts3_tokenizer with two arguments takes a machine address from SQL (a crash at the next
    // use); nothing of the program needs it.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    RowDigest::Register(m_db); // without it a digest fails as any statement does, and says why
    m_create = create;
    m_readOnly = readOnly;
    m_boundedCallsInPlace = false;
    sqlite3_busy_handler(m_db, &Database::busyHandler, this);
    // SQLite calls these as a transaction ends, also when it rolls one back itself after a failure.
    sqlite3_commit_hook(m_db, &Database::transactionEnded, this);
    sqlite3_rollback_hook(
        m_db, [](void *self) { transactionEnded(self); }, this);
    // A file that is not a database shows itself at the first statement; a read-only one is
    // only read, in the journal mode it has.
    const bool ready = readOnly ? SQLExecute(QStringLiteral("select count(*) from sqlite_master"))
                                : SQLExecute(QStringLiteral("PRAGMA journal_mode=WAL")) &&
                                      SQLExecute(QStringLiteral("PRAGMA synchronous=NORMAL"));
    if (!ready) {
        const int code = m_errorCode;
        const QString message = m_errorMessage;
        Close();
        setError(code, message);
        return false;
    }
    return true;
}

void Database::Close()
{
    if (!m_db)
        return;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    syncHold();
    m_path.clear();
    m_canonicalPath.clear();
}

void Database::setError(int code, const QString &message)
{
    m_severalStatements = false;
    // SQLite tells a write that a full disk refused as "disk I/O error" where it cannot grow its
    // shared-memory or journal file: the cause the system gave makes it the full disk it is.
    if ((code & 0xff) == SQLITE_IOERR && m_db &&
        (sqlite3_system_errno(m_db) == ENOSPC || sqlite3_system_errno(m_db) == EDQUOT))
        code = SQLITE_FULL;
    // Busy because other work of the program holds the file: waiting longer would not help.
    const bool held = (code & 0xff) == SQLITE_BUSY && !m_heldBy.isEmpty();
    m_errorCode = held ? SQLITE_LOCKED : code;
    m_errorMessage = held ? heldMessage(m_heldBy) : message;
}

void Database::clearError()
{
    m_severalStatements = false;
    m_errorCode = 0;
    m_errorMessage.clear();
    m_heldBy.clear();
}

bool Database::BackupTo(const QString &target)
{
    clearError();
    if (refusedWhileStepping())
        return false;
    if (!m_db) {
        setError(SQLITE_MISUSE, QStringLiteral("The database is not open."));
        return false;
    }
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    sqlite3 *raw = nullptr;
    int rc = sqlite3_open_v2(partial.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> copy(raw, &sqlite3_close_v2);
    if (rc == SQLITE_OK) {
        if (sqlite3_backup *backup = sqlite3_backup_init(copy.get(), "main", m_db, "main")) {
            // Another connection writing holds the file only briefly: wait as a statement would.
            const QDeadlineTimer deadline(BusyTimeoutMs);
            do {
                rc = sqlite3_backup_step(backup, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(20);
            } while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && !deadline.hasExpired());
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = sqlite3_errcode(copy.get());
        } else {
            rc = sqlite3_errcode(copy.get());
        }
    }
    if (rc != SQLITE_OK) {
        setError(rc, copy ? QString::fromUtf8(sqlite3_errmsg(copy.get()))
                          : QString::fromUtf8(sqlite3_errstr(rc)));
        if (m_errorMessage.isEmpty() || m_errorMessage == QLatin1String("not an error"))
            m_errorMessage = QString::fromUtf8(sqlite3_errstr(rc));
        QFile::remove(partial);
        return false;
    }
    copy.reset(); // the backup has written and committed every page
    for (const QString &companion : {QStringLiteral("-wal"), QStringLiteral("-shm"), QString()}) {
        if (QFile::exists(target + companion) && !QFile::remove(target + companion)) {
            setError(SQLITE_CANTOPEN,
                     QStringLiteral("The earlier copy \"%1\" cannot be replaced.").arg(target + companion));
            QFile::remove(partial);
            return false;
        }
    }
    if (!QFile::rename(partial, target)) {
        setError(SQLITE_CANTOPEN, QStringLiteral("The copy cannot be written to \"%1\".").arg(target));
        QFile::remove(partial);
        return false;
    }
    return true;
}

bool Database::IsReadOnly() const
{
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

void Database::setBusyQuestion(BusyQuestion question)
{
    busyQuestion() = std::move(question);
}

bool Database::IsBusyError() const
{
    return (m_errorCode & 0xff) == SQLITE_BUSY || (m_errorCode & 0xff) == SQLITE_LOCKED;
}

bool Database::IsRowRefusal() const
{
    const int primary = m_errorCode & 0xff;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH || primary == SQLITE_TOOBIG ||
           primary == SQLITE_RANGE;
}

bool Database::IsDuplicateError() const
{
    return m_errorCode == SQLITE_CONSTRAINT_UNIQUE || m_errorCode == SQLITE_CONSTRAINT_PRIMARYKEY;
}

int Database::busyHandler(void *self, int count)
{
    auto *db = static_cast<Database *>(self);
    if (const QString holder = db->heldByOtherWork(); !holder.isEmpty()) {
        db->m_heldBy = holder;
        return 0;
    }
    if (db->m_giveUpWaiting && db->m_giveUpWaiting())
        return 0;
    const qint64 now = steadyMs();
    if (count == 0)
        db->m_busySince = now;
    const int limit = onWindowThread() && busyQuestion() ? BriefBusyWaitMs : BusyTimeoutMs;
    if (now - db->m_busySince >= limit)
        return 0;
    sqlite3_sleep(count < 10 ? 2 : 20);
    return 1;
}

bool Database::askAgainWhenBusy() const
{
    return (m_errorCode & 0xff) == SQLITE_BUSY && onWindowThread() && busyQuestion() &&
           busyQuestion()(m_path);
}

bool Database::InTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

// A statement that writes opens the implicit transaction first, whatever keyword it begins
// with ("WITH … INSERT" writes too). Statements that SQLite refuses inside a transaction
// (changing the journal mode, VACUUM, ATTACH, DETACH) run on their own, as do the
// transaction statements themselves (SQLite reports them as read-only, except BEGIN IMMEDIATE
// and BEGIN EXCLUSIVE, which open the transaction themselves). IMMEDIATE takes the
// write lock at once, so a busy worker connection is waited for here, under the time-out.
// Outside a transaction the statement's work becomes the owner of whatever it opens; inside
// one, only its owner's statements may do more than read.
bool Database::beginIfNeeded(sqlite3_stmt *stmt, bool &began)
{
    return beginIfNeeded(LeadingKeyword(QString::fromUtf8(sqlite3_sql(stmt))), sqlite3_stmt_readonly(stmt),
                         began);
}

bool Database::beginIfNeeded(const QString &keyword, bool reads, bool &began)
{
    static const QStringList ownTransaction = {QStringLiteral("PRAGMA"), QStringLiteral("VACUUM"),
                                               QStringLiteral("ATTACH"), QStringLiteral("DETACH"),
                                               QStringLiteral("BEGIN")};
    began = false;
    if (InTransaction())
        return (reads && !controlsTransaction(keyword)) || !refusedForOwner();
    m_transactionOwner = t_ownerScope ? t_ownerScope->m_owner : nullptr;
    m_transactionOwnerName = t_ownerScope ? t_ownerScope->m_name : QString();
    m_explicitTransaction = keyword == QLatin1String("BEGIN") || keyword == QLatin1String("SAVEPOINT");
    // BEGIN IMMEDIATE and EXCLUSIVE count as writes, but open the transaction themselves.
    if (reads || ownTransaction.contains(keyword) || controlsTransaction(keyword))
        return true;
    char *err = nullptr;
    const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        setError(rc, QString::fromUtf8(err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    began = true;
    return true;
}

bool Database::refusedForOwner()
{
    const void *current = t_ownerScope ? t_ownerScope->m_owner : nullptr;
    if (!InTransaction() || m_transactionOwner == current)
        return false;
    setError(SQLITE_LOCKED, heldMessage(m_transactionOwnerName));
    return true;
}

void Database::syncHold()
{
    const bool holding = m_db && m_transactionOwner && !m_canonicalPath.isEmpty() &&
                         sqlite3_txn_state(m_db, nullptr) == SQLITE_TXN_WRITE;
    if (holding == m_holdShown)
        return;
    m_holdShown = holding;
    const QMutexLocker locker(&holdsLock());
    if (holding)
        holds().insert(m_canonicalPath, {this, m_transactionOwnerName});
    else if (holds().value(m_canonicalPath).holder == this)
        holds().remove(m_canonicalPath);
}

QString Database::heldByOtherWork() const
{
    if (m_canonicalPath.isEmpty())
        return {};
    const QMutexLocker locker(&holdsLock());
    const FileHold hold = holds().value(m_canonicalPath);
    return hold.holder && hold.holder != this ? hold.name : QString();
}

void Database::rollBackKeepingError()
{
    if (!InTransaction())
        return; // SQLite rolled back itself
    const int code = m_errorCode;
    const QString message = m_errorMessage;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    setError(code, message);
    syncHold();
}

std::unique_ptr<RecordSet> Database::SQLSelect(const QString &sql, const QVariantList &values)
{
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    const auto keep = [&rows](const QVector<QVariant> &row) {
        rows << row;
        return true;
    };
    if (!SQLEach(sql, values, keep, &columns))
        return nullptr;
    return std::make_unique<RecordSet>(std::move(columns), std::move(rows));
}

bool Database::SQLEach(const QString &sql, const QVariantList &values, const RowReader &row,
                       QStringList *columns)
{
    for (;;) {
        bool delivered = false;
        if (eachOnce(sql, values, row, columns, delivered))
            return true;
        // Rows already handed on would come twice: only a statement that gave none runs again.
        if (delivered || !askAgainWhenBusy())
            return false;
    }
}

bool Database::eachOnce(const QString &sql, const QVariantList &values, const RowReader &row,
                        QStringList *columns, bool &delivered)
{
    const auto showHold = qScopeGuard([this] { syncHold(); });
    clearError();
    if (refusedWhileStepping())
        return false;
    if (!m_db) {
        setError(SQLITE_MISUSE, QStringLiteral("The database is not open."));
        return false;
    }
    sqlite3_stmt *raw = nullptr;
    const QByteArray text = sql.toUtf8();
    // Reading the text takes memory too: it counts toward the statement's bound.
    m_statementHeapBase = SqliteHeap::ThreadBytes();
    m_memoryExceeded = false;
    StatementCeiling ceiling(m_statementMemoryLimit > 0 ? m_statementHeapBase + m_statementMemoryLimit : 0);
    const char *rest = nullptr;
    m_tableToEmpty.clear();
    m_objectToDrop.clear();
    m_writesTemp = false;
    int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &raw, &rest);
    StatementHandle stmt(raw);
    if (rc != SQLITE_OK) {
        setError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
        return false;
    }
    if (m_oneStatementOnly && rest && !onlyBlanksAndComments(rest, text.constData() + text.size())) {
        setError(SQLITE_ERROR, QStringLiteral("The text holds more than one statement, and only one may run "
                                              "here: nothing of it ran."));
        m_severalStatements = true;
        return false;
    }
    if (columns)
        columns->clear();
    if (!stmt) // nothing but blanks or comments
        return true;
    // A missing value would silently become NULL: refuse a count that does not match.
    const int parameters = sqlite3_bind_parameter_count(stmt.get());
    if (values.size() != parameters) {
        setError(SQLITE_RANGE, values.size() > parameters
                                   ? QStringLiteral("More values than the statement has parameters.")
                                   : QStringLiteral("Fewer values than the statement has parameters."));
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        rc = bindValue(stmt.get(), i + 1, values.at(i));
        if (rc != SQLITE_OK) {
            setError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
            return false;
        }
    }
    bool began = false;
    if (!beginIfNeeded(stmt.get(), began))
        return false;
    // The transaction this statement opened ends with it when it fails, also by an exception
    // from `row`.
    bool succeeded = false;
    const auto ownTransaction = qScopeGuard([&] {
        ceiling.lift(); // the rollback is never refused its memory
        if (began && !succeeded) {
            sqlite3_reset(stmt.get());
            rollBackKeepingError();
        }
    });
    const int columnCount = sqlite3_column_count(stmt.get());
    if (columns) {
        columns->reserve(columnCount);
        for (int c = 0; c < columnCount; ++c)
            *columns << QString::fromUtf8(sqlite3_column_name(stmt.get(), c));
    }
    const auto outOfMemory = [this] {
        setError(SQLITE_NOMEM, QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM)));
        return false;
    };
    if (m_statementStart) {
        QString refusal;
        if (!m_statementStart({sqlite3_stmt_readonly(stmt.get()) != 0, m_writesTemp}, refusal)) {
            setError(SQLITE_ABORT, refusal);
            return false;
        }
    }
    if (!m_tableToEmpty.isEmpty() && !emptyTableToDrop())
        return m_memoryExceeded ? outOfMemory() : false;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        delivered = true;
        if (pastMemoryLimit())
            return outOfMemory();
        if (!row)
            continue;
        QVector<QVariant> cells;
        cells.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            // Only texts and blobs are asked for their size: it would turn a number into text.
            const int type = sqlite3_column_type(stmt.get(), c);
            if (m_cellCheck && (type == SQLITE_TEXT || type == SQLITE_BLOB) &&
                !m_cellCheck(sqlite3_column_bytes(stmt.get(), c))) {
                setError(SQLITE_TOOBIG,
                         QStringLiteral("A value of the result is larger than this reading takes."));
                return false;
            }
            cells << columnValue(stmt.get(), c);
        }
        if (!row(cells))
            return succeeded = true;
    }
    if (m_memoryExceeded)
        return outOfMemory(); // the progress handler ended the statement there
    if (rc != SQLITE_DONE) {
        setError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
        return false;
    }
    return succeeded = true;
}

bool Database::SQLExecute(const QString &sql, const QVariantList &values)
{
    return SQLSelect(sql, values) != nullptr;
}

bool Database::SQLExecuteScript(const QString &sql)
{
    const auto showHold = qScopeGuard([this] { syncHold(); });
    clearError();
    if (refusedWhileStepping())
        return false;
    if (!m_db) {
        setError(SQLITE_MISUSE, QStringLiteral("The database is not open."));
        return false;
    }
    const QByteArray text = sql.toUtf8();
    const char *tail = text.constData();
    // A transaction the script's statements opened ends with them when one fails.
    bool began = false;
    bool succeeded = false;
    const auto ownTransaction = qScopeGuard([&] {
        if (began && !succeeded)
            rollBackKeepingError();
    });
    while (tail && *tail) {
        sqlite3_stmt *raw = nullptr;
        const char *next = nullptr;
        int rc = sqlite3_prepare_v2(m_db, tail, -1, &raw, &next);
        StatementHandle stmt(raw);
        if (rc != SQLITE_OK) {
            setError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
            return false;
        }
        if (stmt) {
            bool opened = false;
            if (!beginIfNeeded(stmt.get(), opened))
                return false;
            began = began || opened;
            while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                setError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
                return false;
            }
        }
        tail = next;
    }
    return succeeded = true;
}

bool Database::finish(const char *statement)
{
    const auto showHold = qScopeGuard([this] { syncHold(); });
    clearError();
    if (refusedWhileStepping())
        return false;
    if (!InTransaction())
        return m_db != nullptr;
    if (refusedForOwner())
        return false;
    for (;;) {
        char *err = nullptr;
        const int rc = sqlite3_exec(m_db, statement, nullptr, nullptr, &err);
        if (rc == SQLITE_OK)
            return true;
        setError(rc, QString::fromUtf8(err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
        if (!askAgainWhenBusy())
            break;
    }
    // A commit that failed leaves nothing open to lock the other connections out.
    if (qstrcmp(statement, "COMMIT") == 0)
        rollBackKeepingError();
    return false;
}

bool Database::Commit()
{
    return finish("COMMIT");
}

bool Database::Rollback()
{
    return finish("ROLLBACK");
}

void Database::closeTemporaryDatabase()
{
    if (!sqlite3_get_autocommit(m_db))
        return;
    for (sqlite3_stmt *stmt = sqlite3_next_stmt(m_db, nullptr); stmt; stmt = sqlite3_next_stmt(m_db, stmt))
        if (sqlite3_stmt_busy(stmt))
            return;
    // SQLite closes its temp database, file and all, when the place of temporary storage
    // changes; the place then goes back as it was, with nothing left to close. Dropping table by
    // table walks every page the tables hold instead: 2.5 GB took 20 s.
    int place = -1;
    {
        sqlite3_stmt *raw = nullptr;
        sqlite3_prepare_v2(m_db, "pragma temp_store", -1, &raw, nullptr);
        const StatementHandle stmt(raw);
        if (stmt && sqlite3_step(stmt.get()) == SQLITE_ROW)
            place = sqlite3_column_int(stmt.get(), 0);
    }
    if (place < 0 || place > 2)
        return;
    const QByteArray other = "pragma temp_store = " + QByteArray::number(place == 1 ? 0 : 1);
    m_pageLimits.remove(QStringLiteral("temp"));
    if (sqlite3_exec(m_db, other.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        sqlite3_exec(m_db, ("pragma temp_store = " + QByteArray::number(place)).constData(), nullptr, nullptr,
                     nullptr);
}

bool Database::DropTemporaryObjects()
{
    clearError();
    if (refusedWhileStepping())
        return false;
    if (!m_db)
        return true;
    closeTemporaryDatabase();
    QStringList drops;
    {
        sqlite3_stmt *raw = nullptr;
        int rc = sqlite3_prepare_v2(m_db,
                                    "select type, name from temp.sqlite_master where type in ('trigger', "
                                    "'view', 'table') and name not like 'sqlite\\_%' escape '\\' "
                                    "order by type = 'table', type = 'view'",
                                    -1, &raw, nullptr);
        const StatementHandle stmt(raw);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            if ((rc = sqlite3_step(stmt.get())) != SQLITE_ROW)
                break;
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 1)));
            drops << QStringLiteral("drop %1 if exists temp.\"%2\"")
                         .arg(QString::fromUtf8(
                                  reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0))),
                              QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")));
        }
        if (rc != SQLITE_DONE) {
            setError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
            return false;
        }
    }
    for (const QString &drop : drops) {
        char *err = nullptr;
        const int rc = sqlite3_exec(m_db, drop.toUtf8().constData(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            setError(rc, QString::fromUtf8(err ? err : sqlite3_errstr(rc)));
            sqlite3_free(err);
            return false;
        }
    }
    return true;
}

QString Database::RollbackAfterFailure()
{
    const QString message = m_errorMessage;
    Rollback();
    return message;
}

bool Database::KeyRepeated() const
{
    return m_errorCode == SQLITE_CONSTRAINT_PRIMARYKEY;
}

qint64 Database::LastRowID() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::Changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

bool Database::IsValidTableName(const QString &name)
{
    // Anchored at the very end: "$" alone would let a name with a trailing line end pass.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9_]*")));
    return pattern.match(name).hasMatch();
}

QString Database::QuoteTable(const QString &name)
{
    if (!IsValidTableName(name))
        return {};
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString Database::QuoteMainTable(const QString &name)
{
    const QString quoted = QuoteTable(name);
    return quoted.isEmpty() ? quoted : QStringLiteral("main.") + quoted;
}

QString Database::TableNameError(const QString &name)
{
    return QStringLiteral("\"%1\" is not a valid table name: a table name begins with a letter "
                          "and holds only letters, digits and underscores.")
        .arg(name);
}

QString Database::LeadingKeyword(const QString &sql)
{
    // Read as SQLite's tokenizer reads it: ASCII blanks, a "--" comment to the end of its line,
    // a "/*" comment to its first "*/"; a comment left open holds no keyword. Asked for at
    // every statement, so no regular expression.
    const auto isBlank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = sql.at(i).unicode();
        if (isBlank(c)) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i + 2);
            if (end < 0)
                return {};
            i = end + 1;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return {};
            i = end + 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < n && isLetter(sql.at(end).unicode()))
        ++end;
    QString keyword(end - i, Qt::Uninitialized);
    for (qsizetype k = 0; k < keyword.size(); ++k)
        keyword[k] = QChar(sql.at(i + k).unicode() & ~char16_t(0x20)); // ASCII letters only
    return keyword;
}

void Database::SetGuard(Guard guard)
{
    m_guard = std::move(guard);
    if (m_db)
        sqlite3_set_authorizer(m_db, m_guard ? &Database::guardCallback : nullptr, this);
}

int Database::guardCallback(void *self, int action, const char *a1, const char *a2, const char *schema,
                            const char *)
{
    auto *db = static_cast<Database *>(self);
    if (db->m_ownLook)
        return SQLITE_OK;
    // "CREATE TABLE temp.x" is told as a table of the schema "temp", not as a temporary table.
    const bool inTemp = schema && qstrcmp(schema, "temp") == 0;
    // SQLite names the schema of every table a statement writes, and of what it makes or drops.
    if (inTemp && action != SQLITE_READ && action != SQLITE_PRAGMA)
        db->m_writesTemp = true;
    Access access = Access::Other;
    switch (action) {
    case SQLITE_CREATE_TABLE:
        access = inTemp ? Access::TemporaryTable : Access::CreateTable;
        break;
    case SQLITE_CREATE_VIEW:
        access = inTemp ? Access::TemporaryTable : Access::CreateView;
        break;
    case SQLITE_CREATE_INDEX:
        access = Access::CreateIndex;
        break;
    case SQLITE_INSERT:
        access = Access::Insert;
        break;
    case SQLITE_READ:
        access = Access::Read;
        break;
    case SQLITE_UPDATE:
        access = Access::Update;
        break;
    case SQLITE_DELETE:
        access = Access::Delete;
        break;
    case SQLITE_DROP_TABLE:
        access = Access::DropTable;
        break;
    case SQLITE_ATTACH:
        access = Access::Attach;
        break;
    case SQLITE_DETACH:
        access = Access::Detach;
        break;
    case SQLITE_PRAGMA:
        access = Access::Pragma;
        break;
    case SQLITE_FUNCTION:
        access = Access::Function;
        a1 = a2; // SQLite gives the function's name second
        a2 = nullptr;
        break;
    case SQLITE_CREATE_VTABLE:
        access = Access::CreateVirtualTable;
        break;
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_VIEW:
        access = Access::TemporaryTable;
        break;
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
        access = Access::CreateTrigger;
        break;
    case SQLITE_ALTER_TABLE:
        access = Access::AlterTable;
        break;
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX:
        access = Access::DropIndex;
        break;
    default:
        break;
    }
    const QString object = a1 ? QString::fromUtf8(a1) : QString();
    const QString table = a2 ? QString::fromUtf8(a2) : QString();
    if (!db->m_guard(access, object, table))
        return SQLITE_DENY;
    if (db->m_stepwiseDeletes) {
        // SQLite's own tables (the schema's rows of a DROP among them, where an ignored delete
        // would skip the whole DROP) keep SQLite's way; they are never large.
        const bool sqlitesOwn = object.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
        // A DROP asks for the delete of what it drops, and an ignored one would drop nothing: the
        // rows of a table are gone one at a time before it runs (emptyTableToDrop), a view has none.
        const bool dropsIt =
            action == SQLITE_DELETE && object.compare(db->m_objectToDrop, Qt::CaseInsensitive) == 0;
        if (action == SQLITE_DELETE && !sqlitesOwn && !dropsIt)
            return SQLITE_IGNORE; // the rows go one at a time: no clearing of the table in one step
        if (action == SQLITE_DROP_TABLE || action == SQLITE_DROP_TEMP_TABLE)
            db->m_tableToEmpty = {schema ? QString::fromUtf8(schema) : QStringLiteral("main"), object};
        if (action == SQLITE_DROP_TABLE || action == SQLITE_DROP_TEMP_TABLE || action == SQLITE_DROP_VIEW ||
            action == SQLITE_DROP_TEMP_VIEW)
            db->m_objectToDrop = object;
    }
    return SQLITE_OK;
}

bool Database::emptyTableToDrop()
{
    const auto quoted = [](QString name) {
        return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    };
    const QByteArray sql =
        (QStringLiteral("delete from ") + quoted(m_tableToEmpty.at(0)) + QLatin1Char('.') + quoted(m_tableToEmpty.at(1)))
            .toUtf8();
    m_tableToEmpty.clear();
    m_objectToDrop.clear();
    sqlite3_stmt *raw = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &raw, nullptr);
    const StatementHandle stmt(raw);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        }
    if (rc == SQLITE_OK || rc == SQLITE_DONE)
        return true;
    setError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    return false;
}

void Database::Interrupt()
{
    if (m_db)
        sqlite3_interrupt(m_db);
}

bool Database::IsInterruptedError() const
{
    return (m_errorCode & 0xff) == SQLITE_INTERRUPT;
}

void Database::SetProgressHandler(std::function<bool()> handler, int instructions)
{
    m_progress = std::move(handler);
    if (m_db)
        sqlite3_progress_handler(m_db, m_progress ? instructions : 0,
                                 m_progress ? &Database::progressCallback : nullptr, this);
}

bool Database::SetCallBounds(bool on)
{
    if (on && !m_boundedCallsInPlace && m_db) {
        if (!BoundedCalls::Register(m_db, this)) {
            m_callBounds = false;
            return false;
        }
        m_boundedCallsInPlace = true;
    }
    m_callBounds = on && m_boundedCallsInPlace;
    return m_callBounds == on;
}

void Database::RestoreSQLiteFunctions()
{
    if (!m_boundedCallsInPlace || m_callBounds || m_inProgress || m_progress || InTransaction() ||
        sqlite3_next_stmt(m_db, nullptr))
        return;
    sqlite3 *const previous = m_db;
    const QString path = m_path;
    const QString canonicalPath = m_canonicalPath;
    const int code = m_errorCode;
    const QString message = m_errorMessage;
    m_db = nullptr; // Connect must not close it before the new one is open
    if (Connect(path, m_create, m_readOnly)) {
        sqlite3_close_v2(previous);
        if (m_guard)
            sqlite3_set_authorizer(m_db, &Database::guardCallback, this);
    } else {
        Close();
        m_db = previous;
        m_path = path;
        m_canonicalPath = canonicalPath;
        m_boundedCallsInPlace = true;
    }
    setError(code, message);
}

bool Database::AnswerDuringStep()
{
    return progressCallback(this) != 0;
}

bool Database::pastMemoryLimit()
{
    if (m_statementMemoryLimit > 0 &&
        SqliteHeap::ThreadBytes() - m_statementHeapBase > m_statementMemoryLimit)
        m_memoryExceeded = true;
    return m_memoryExceeded;
}

int Database::transactionEnded(void *self)
{
    ++static_cast<Database *>(self)->m_transactionEnds;
    return 0; // the commit goes on
}

int Database::progressCallback(void *self)
{
    auto *db = static_cast<Database *>(self);
    if (db->pastMemoryLimit())
        return 1;
    if (db->m_inProgress || !db->m_progress)
        return 0;
    db->m_inProgress = true;
    // The program's own work that the handler lets run is not the statement's.
    const qint64 ceiling = SqliteHeap::SetThreadCeiling(0);
    const bool stop = db->m_progress();
    SqliteHeap::SetThreadCeiling(ceiling);
    db->m_inProgress = false;
    return stop ? 1 : 0;
}

bool Database::refusedWhileStepping()
{
    if (!m_inProgress)
        return false;
    setError(SQLITE_LOCKED, QStringLiteral("The database is busy with a statement that is still running."));
    return true;
}

bool Database::IsTooBigError() const
{
    return (m_errorCode & 0xff) == SQLITE_TOOBIG;
}

void Database::SetCellCheck(CellCheck check)
{
    m_cellCheck = std::move(check);
}

qint64 Database::SetHeapLimit(qint64 bytes)
{
    return sqlite3_hard_heap_limit64(bytes);
}

bool Database::IsOutOfMemoryError() const
{
    return (m_errorCode & 0xff) == SQLITE_NOMEM;
}

bool Database::IsDiskFullError() const
{
    return (m_errorCode & 0xff) == SQLITE_FULL;
}

int Database::SetLengthLimit(int bytes)
{
    return m_db ? sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, bytes) : 0;
}

// SQLite's own limit of pages, which every schema of a connection has until one is set: read
// once from a connection of its own, so that putting it back never depends on a read of the
// user's connection that may fail (a limit set then would stay). 0 when it cannot be read.
qint64 sqlitePageLimit()
{
    static const qint64 limit = [] {
        sqlite3 *db = nullptr;
        qint64 pages = 0;
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "pragma max_page_count", -1, &raw, nullptr) == SQLITE_OK) {
            const StatementHandle stmt(raw);
            if (sqlite3_step(stmt.get()) == SQLITE_ROW)
                pages = sqlite3_column_int64(stmt.get(), 0);
        }
        sqlite3_close(db);
        return pages;
    }();
    return limit;
}

qint64 Database::PragmaNumber(const char *pragma)
{
    if (!m_db)
        return -1;
    const QScopedValueRollback ownLook(m_ownLook, true);
    const QByteArray sql = QByteArrayLiteral("pragma ") + pragma;
    sqlite3_stmt *raw = nullptr;
    sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &raw, nullptr);
    const StatementHandle stmt(raw);
    return stmt && sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int64(stmt.get(), 0) : qint64(-1);
}

bool Database::SetPageLimit(const QString &schema, qint64 pages)
{
    if (!m_db || sqlitePageLimit() <= 0)
        return false;
    if (m_pageLimits.value(schema, -1) == pages)
        return true;
    // 0 would leave the limit as it is; a limit below the pages there are is read as those pages.
    const QByteArray limit =
        schema.toUtf8() + ".max_page_count = " + QByteArray::number(std::clamp<qint64>(pages, 1, sqlitePageLimit()));
    if (PragmaNumber(limit.constData()) < 0)
        return false;
    m_pageLimits.insert(schema, pages);
    return true;
}

void Database::ClearPageLimits()
{
    if (!m_db)
        return;
    const QScopedValueRollback ownLook(m_ownLook, true);
    for (auto it = m_pageLimits.cbegin(); it != m_pageLimits.cend(); ++it) {
        const QByteArray sql =
            "pragma " + it.key().toUtf8() + ".max_page_count = " + QByteArray::number(sqlitePageLimit());
        sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    }
    m_pageLimits.clear();
}

int Database::SetColumnLimit(int columns)
{
    return m_db ? sqlite3_limit(m_db, SQLITE_LIMIT_COLUMN, columns) : 0;
}

int Database::SetStatementLengthLimit(int bytes)
{
    return m_db ? sqlite3_limit(m_db, SQLITE_LIMIT_SQL_LENGTH, bytes) : 0;
}

int Database::SetPatternLimit(int bytes)
{
    return m_db ? sqlite3_limit(m_db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, bytes) : 0;
}

// ---- Change ------------------------------------------------------------------------------

Change::Change(Database &db, const QString &name)
    : m_db(db), m_name(Database::QuoteTable(name)), m_outermost(!db.InTransaction())
{
    // On its own the change begins as a writer. A savepoint would open a deferred transaction,
    // and one whose first statement reads is refused at its first write, with no wait, while
    // another connection or program holds the write lock; BEGIN IMMEDIATE waits for it under the
    // busy time-out as every statement that writes does.
    m_open = !m_name.isEmpty() && m_db.SQLExecute(m_outermost ? QStringLiteral("begin immediate")
                                                              : QStringLiteral("savepoint ") + m_name);
}

// The failure that ended the change stays on the connection's flags.
Change::~Change()
{
    if (!m_open)
        return;
    if (m_outermost) {
        m_db.rollBackKeepingError();
        return;
    }
    const int code = m_db.m_errorCode;
    const QString message = m_db.m_errorMessage;
    m_db.SQLExecute(QStringLiteral("rollback to ") + m_name);
    m_db.SQLExecute(QStringLiteral("release ") + m_name);
    m_db.setError(code, message);
}

bool Change::Keep()
{
    if (!m_open)
        return false;
    if (m_outermost) {
        m_open = false; // committed, or rolled back by the commit that failed
        return m_db.Commit();
    }
    if (!m_db.SQLExecute(QStringLiteral("release ") + m_name))
        return false; // undone when the change goes
    m_open = false;
    return true;
}

bool Change::Apply(Database &db, const QString &name, const std::function<bool()> &steps)
{
    Change change(db, name);
    return change.isOpen() && steps() && change.Keep();
}

// ---- ReadSnapshot ------------------------------------------------------------------------

ReadSnapshot::ReadSnapshot(Database &db) : m_db(db)
{
    if (m_db.InTransaction()) {
        m_open = true;
        return;
    }
    // A deferred transaction takes its snapshot at its first read: read the schema at once, so
    // that the snapshot is the moment it began, not the moment of the caller's first query.
    m_own = m_db.SQLExecute(QStringLiteral("begin"));
    m_open = m_own && m_db.SQLSelect(QStringLiteral("select count(*) from sqlite_schema")) != nullptr;
}

// A transaction that read only has nothing to keep: ending it changes nothing in the file.
ReadSnapshot::~ReadSnapshot()
{
    if (!m_own || !m_db.InTransaction())
        return;
    const int code = m_db.m_errorCode;
    const QString message = m_db.m_errorMessage;
    m_db.Rollback();
    m_db.setError(code, message);
}

// ---- Statement ---------------------------------------------------------------------------

Statement::Statement(Database &db, sqlite3_stmt *stmt)
    : m_db(db), m_stmt(stmt), m_keyword(Database::LeadingKeyword(QString::fromUtf8(sqlite3_sql(stmt)))),
      m_reads(sqlite3_stmt_readonly(stmt) != 0)
{
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

std::unique_ptr<Statement> Statement::Prepare(Database &db, const QString &sql)
{
    db.clearError();
    if (db.refusedWhileStepping())
        return nullptr;
    if (!db.m_db) {
        db.setError(SQLITE_MISUSE, QStringLiteral("The database is not open."));
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    const int rc = sqlite3_prepare_v2(db.m_db, text.constData(), int(text.size()), &raw, nullptr);
    if (rc != SQLITE_OK || !raw) {
        sqlite3_finalize(raw);
        db.setError(rc != SQLITE_OK ? rc : SQLITE_MISUSE, rc != SQLITE_OK
                                                              ? QString::fromUtf8(sqlite3_errmsg(db.m_db))
                                                              : QStringLiteral("The statement is empty."));
        return nullptr;
    }
    return std::unique_ptr<Statement>(new Statement(db, raw));
}

bool Statement::bound(int rc)
{
    if (rc != SQLITE_OK)
        m_db.setError(rc, QString::fromUtf8(sqlite3_errmsg(m_db.m_db)));
    return rc == SQLITE_OK;
}

int Statement::ParameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

bool Statement::Bind(int index, const QVariant &value)
{
    const int rc = bindValue(m_stmt, index, value);
    return bound(rc);
}

bool Statement::BindText(int index, QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    const int rc = sqlite3_bind_text(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    return bound(rc);
}

bool Statement::BindUtf8(int index, QByteArrayView text)
{
    // A null pointer would bind NULL: an empty text stays an empty text.
    const int rc =
        sqlite3_bind_text(m_stmt, index, text.data() ? text.data() : "", int(text.size()), SQLITE_TRANSIENT);
    return bound(rc);
}

bool Statement::BindInt(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    return bound(rc);
}

Statement::Step Statement::Next()
{
    const auto showHold = qScopeGuard([this] { m_db.syncHold(); });
    m_db.clearError();
    bool began = false;
    if (m_db.refusedWhileStepping() || !m_db.beginIfNeeded(m_keyword, m_reads, began))
        return Step::Failed;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE)
        return Step::Done;
    m_db.setError(rc, QString::fromUtf8(sqlite3_errmsg(m_db.m_db)));
    // The row failed alone when it opened the transaction: rows before it belong to a
    // transaction an earlier step opened and stay.
    if (began) {
        sqlite3_reset(m_stmt);
        m_db.rollBackKeepingError();
    }
    return Step::Failed;
}

void Statement::Reset()
{
    sqlite3_reset(m_stmt);
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

bool Statement::IsNumber(int column) const
{
    const int type = sqlite3_column_type(m_stmt, column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

QString Statement::Text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

QByteArrayView Statement::Utf8(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

int Statement::Int32(int column) const
{
    return sqlite3_column_int(m_stmt, column);
}

std::optional<qint64> Statement::Integer(int column) const
{
    // One call into the statement (each takes the connection's lock) rather than two.
    sqlite3_value *value = sqlite3_column_value(m_stmt, column);
    if (sqlite3_value_type(value) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_value_int64(value);
}

QVariant Statement::Value(int column) const
{
    return columnValue(m_stmt, column);
}
