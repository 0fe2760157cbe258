#pragma once

#include "database/RecordSource.h"

#include <QList>
#include <QPair>
#include <QWidget>

class Database;
class QLabel;
class QLineEdit;
class QToolButton;

// A record navigator over the program's database: runs one query, stands on one of its rows,
// and shows that row in the text fields bound to its columns. Its buttons go to the first,
// previous, next and last record; each move it makes is announced afterwards, and a button
// that has nowhere to go (previous on the first record, anything without rows) announces
// nothing. It only reads: the bound fields are read-only.
class RecordNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit RecordNavigator(QWidget *parent = nullptr);

    void setDatabase(Database *db) { m_db = db; }
    void setTableName(const QString &table) { m_table = table; }
    const QString &tableName() const { return m_table; }
    void setSQLQuery(const QString &sql, const QVariantList &values = {}) { m_source.setQuery(sql, values); }
    const QString &SQLQuery() const { return m_source.query(); }

    // Runs the query and shows its first row (or empty fields). False when it was refused.
    bool RunQuery();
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
};
