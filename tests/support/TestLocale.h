#pragma once

#include <QLocale>

// The locale of a test that compares the program's numbers and dates with English text
// ("1,234 errors found.", "19.7% finished", "07/04/26"): called in initTestCase, so that the
// test passes under any system locale. Tests of the locale paths set the locale of each case.
inline void useEnglishLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Makes `locale` the default while it lives, for a test of a locale path; the default before
// it comes back afterwards, also when a check fails on the way.
class ScopedLocale
{
public:
    explicit ScopedLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_before); }
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

private:
    QLocale m_before; // the default when it was made
};
