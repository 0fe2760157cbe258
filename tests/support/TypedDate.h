#pragma once

#include <QDateEdit>
#include <QTest>

// Types `text` into a date box as a user does: the box has the focus with its first section
// selected, the keys arrive one by one, and Tab leaves the box.
inline void typeDate(QDateEdit *box, const QString &text)
{
    box->setFocus();
    box->setSelectedSection(box->sectionAt(0));
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Types `date` in the box's own display form.
inline void typeDate(QDateEdit *box, QDate date)
{
    typeDate(box, date.toString(box->displayFormat()));
}
