#pragma once

#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QDateEdit>
#include <QTest>

// Types `text` into `widget` key by key, as a keyboard of its script does (QTest::keyClicks
// sends only Latin-1 characters).
inline void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x100)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types `text` into a date box as a user does: the focus comes by Tab (the whole date is
// selected), the keys arrive one by one, and Tab leaves the box.
inline void typeDate(QDateEdit *box, const QString &text)
{
    QWidget *window = box->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    if (box->hasFocus())
        box->clearFocus(); // so that the focus comes in anew
    box->setFocus(Qt::TabFocusReason);
    typeKeys(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Types `date` in the box's own display form.
inline void typeDate(QDateEdit *box, QDate date)
{
    typeDate(box, date.toString(box->displayFormat()));
}

// Types into `box` each common form of 4 July 2026, the box showing another date before each:
// its own form, yyyy-MM-dd, M/d/yy, M/d/yyyy with and without zeros (month first, as the
// default preferences have it), "070426", "4 Jul 2026"; then texts that are no date ("02/30/26", "7/4"),
// which must be refused with a beep, the box keeping its date. Returns one line per fault, none when the box
// did all that. `shown` receives what the box showed after each text, for the record.
inline QStringList typedFormFaults(QDateEdit *box, const ScriptedPrompter &prompter,
                                   QStringList *shown = nullptr)
{
    const QDate july4(2026, 7, 4);
    const QDate other(2026, 3, 9);
    const QStringList forms = {
        july4.toString(box->displayFormat()), QStringLiteral("2026-07-04"), QStringLiteral("7/4/26"),
        QStringLiteral("07/04/2026"),         QStringLiteral("7/4/2026"),   QStringLiteral("070426"),
        QStringLiteral("4 Jul 2026")};
    const QStringList noDates = {QStringLiteral("02/30/26"), QStringLiteral("7/4")};
    QStringList faults;
    const auto record = [&](const QString &typed) {
        if (shown)
            *shown << typed + QStringLiteral(" -> ") + box->text();
    };
    for (const QString &form : forms) {
        box->setDate(other);
        const int beeps = prompter.beeps();
        typeDate(box, form);
        record(form);
        if (box->date() != july4 || prompter.beeps() != beeps)
            faults << QStringLiteral("%1: \"%2\" gave %3")
                          .arg(box->objectName(), form, box->date().toString(Qt::ISODate));
    }
    for (const QString &noDate : noDates) {
        box->setDate(other);
        const int beeps = prompter.beeps();
        typeDate(box, noDate);
        record(noDate);
        if (box->date() != other || prompter.beeps() != beeps + 1)
            faults << QStringLiteral("%1: \"%2\" gave %3 with %4 beeps")
                          .arg(box->objectName(), noDate, box->date().toString(Qt::ISODate))
                          .arg(prompter.beeps() - beeps);
    }
    return faults;
}

// typedFormFaults() for each of `boxes`; what each box showed after each text goes to the
// test log ("QINFO"), the table of forms typed and dates held.
inline QStringList dateBoxFaults(const QList<QDateEdit *> &boxes, const ScriptedPrompter &prompter)
{
    QStringList faults;
    for (QDateEdit *box : boxes) {
        QStringList shown;
        faults << typedFormFaults(box, prompter, &shown);
        qInfo("%s [%s]: %s", qPrintable(box->objectName()), qPrintable(box->displayFormat()),
              qPrintable(shown.join(QStringLiteral(" | "))));
    }
    return faults;
}
