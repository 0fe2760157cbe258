#pragma once

#include <QLocale>

// The locale of a test that compares the program's numbers and dates with English text
// ("1,234 errors found.", "19.7% finished", "07/04/26"): called in initTestCase, so that the
// test passes under any system locale. Tests of the locale paths set the locale of each case.
inline void useEnglishLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}
