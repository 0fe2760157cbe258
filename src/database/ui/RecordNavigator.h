#pragma once

#include "database/RecordSource.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>
#include <memory>

class Database;
class QLabel;
class QLineEdit;
class QToolButton;
class StatementRunner;

// A record navigator over the program's database: runs one query, stands on one of its rows,
// and shows that row in the text fields bound to its columns. Its buttons go to the first,
// previous, next and last record; each move it makes is announced afterwards, and a button
// that has nowhere to go (previous on the first record, anything without rows) announces
// nothing. It only reads: the bound fields are read-only. It keeps the row numbers of its
// query's rows and reads the record it shows, so a table of any length is never held whole.
class RecordNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit RecordNavigator(QWidget *parent = nullptr);
    ~RecordNavigator() override;

    void setDatabase(Database *db) { m_db = db; }
    void setTableName(const QString &table) { m_table = table; }
    const QString &tableName() const { return m_table; }
    // `sql` reads every column of the navigator's table: "SELECT * FROM table …".
    void setSQLQuery(const QString &sql, const QVariantList &values = {})
    {
        m_source.setQuery(m_table, sql, values);
    }
    const QString &SQLQuery() const { return m_source.query(); }

    // Runs the query and shows its first row (or empty fields). False when it was refused.
    bool RunQuery();
    // The same on a connection of its own off the window thread, so a long query never holds
    // the window: a run still going is ended first, and the rows shown stay until the new ones
    // are in. `done` follows on the window thread (not for a run a later one ended).
    void RunQueryInBackground(std::function<void(bool ran)> done);
    bool isQuerying() const { return m_querying; }
    int RecordCount() const { return m_source.RecordCount(); }
    int Position() const { return m_source.Position(); }
    // Shows record `number` counted from 1; outside the rows nothing moves.
    void GoToRecord(int number);

    void setCaption(const QString &caption);
    QString caption() const;

    // `field` shows `column` of the current record from now on, and cannot be typed into.
    void bind(QLineEdit *field, const QString &column);

    QToolButton *btnFirst;
    QToolButton *btnPrevious;
    QToolButton *btnNext;
    QToolButton *btnLast;

Q_SIGNALS:
    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();

private:
    void moveTo(int number, void (RecordNavigator::*announce)());
    void showRecord();

    Database *m_db = nullptr;
    QString m_table;
    RecordSource m_source;
    QLabel *m_caption;
    QList<QPair<QLineEdit *, QString>> m_fields;
    std::unique_ptr<StatementRunner> m_runner;
    bool m_querying = false;
    int m_generation = 0; // of the last background run started
};
