/*
 * Checks how a print nudge, the small shift given to a printed slip, passes between typed amounts,
 * stepped amounts, stored text and the shift in inches. Most tests are table driven: a _data
 * function fills rows, and the function of the same name runs once per row. The stored text is
 * amount, direction digit, amount, direction digit, joined by hyphens, and it carries no unit, so
 * the unit is handed in whenever text is written or a shift is worked out. The last test takes the
 * same text through a LOTTERIES table and checks that a refused store leaves the other rows alone.
 */
#include "playslips/PrintNudge.h"

#include "platform/Database.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace PrintNudge;

using namespace Qt::StringLiterals;

class tst_PrintNudge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Many calls below pass no locale while their expected texts have a decimal point, so the
    // default locale is pinned instead of being taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void steps_data();
    void steps();
    void fieldsTakeTheUserForm_data();
    void fieldsTakeTheUserForm();
    void adjustment_data();
    void adjustment();
    void storedTextRoundTrips_data();
    void storedTextRoundTrips();
    void refusesBrokenStoredText_data();
    void refusesBrokenStoredText();
    void storesOnlyForAnExistingLottery();
};

// One step is the last decimal shown: 0.001 in inches, 0.01 in millimetres. Amounts may come in
// with the padded zeros of the stored form, but a step gives them back without padding, so "01.00"
// steps down to "0.99".
void tst_PrintNudge::steps_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("in down at 0 stays") << false << false << "0.000" << "0.000";
    QTest::newRow("in down from 0.001") << false << false << "0.001" << "0.000";
    QTest::newRow("in up from 0") << false << true << "0.000" << "0.001";
    QTest::newRow("in up carries") << false << true << "0.009" << "0.010";
    // One more step would be 10.000, which needs a second digit before the point, so the amount
    // stays where it is. The millimetre limit of 99.99 below works the same way.
    QTest::newRow("in up stops at the field's top") << false << true << "9.999" << "9.999";
    // 0.0004 less 0.001 would be -0.0006. The result is held at zero because the direction is kept
    // apart from the amount, which has no sign of its own.
    QTest::newRow("in down from a fraction of a step never goes below 0") << false << false << "0.0004" << "0.000";
    QTest::newRow("mm up from 0") << true << true << "00.00" << "0.01";
    QTest::newRow("mm down at 0 stays") << true << false << "00.00" << "0.00";
    QTest::newRow("mm down from 1.00") << true << false << "01.00" << "0.99";
    QTest::newRow("mm up stops at the field's top") << true << true << "99.99" << "99.99";
    QTest::newRow("empty reads as 0") << false << true << "" << "0.001";
}

void tst_PrintNudge::steps()
{
    QFETCH(bool, millimetres);
    QFETCH(bool, up);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const SlipUnit unit = millimetres ? SlipUnit::Millimeters : SlipUnit::Inches;
    QCOMPARE(up ? stepUp(before, unit) : stepDown(before, unit), after);
}

// Typed and stepped texts use the decimal sign and digits of the language, while the stored text
// uses a point and plain digits. French "1,5" becomes "1,51" after one step and is stored as
// "01.50".
void tst_PrintNudge::fieldsTakeTheUserForm_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stepped");
    QTest::addColumn<QString>("stored");

    QTest::newRow("German inches") << u"de_DE"_s << false << u"0,015"_s << u"0,016"_s << u"0.015-0-0.000-0"_s;
    QTest::newRow("French millimetres")
        << u"fr_FR"_s << true << u"1,5"_s << u"1,51"_s << u"01.50-0-00.00-0"_s;
    // The escapes are Arabic-Indic digits around the Arabic decimal separator: 0.015 before the
    // step and 0.016 after it.
    QTest::newRow("Arabic inches") << u"ar_EG"_s << false << u"\u0660\u066B\u0660\u0661\u0665"_s
                                   << u"\u0660\u066B\u0660\u0661\u0666"_s << u"0.015-0-0.000-0"_s;
    QTest::newRow("English inches") << u"en_US"_s << false << u"0.015"_s << u"0.016"_s
                                    << u"0.015-0-0.000-0"_s;
}

void tst_PrintNudge::fieldsTakeTheUserForm()
{
    QFETCH(QString, language);
    QFETCH(bool, millimetres);
    QFETCH(QString, typed);
    QFETCH(QString, stepped);
    QFETCH(QString, stored);
    const QLocale locale(language);
    const SlipUnit unit = millimetres ? SlipUnit::Millimeters : SlipUnit::Inches;
    // The field takes what the user types, the arrows write the same form, and the stored text
    // has a point whatever the language.
    const QRegularExpression field(QRegularExpression::anchoredPattern(amountPattern(unit, locale)));
    QVERIFY(field.match(typed).hasMatch());
    // A letter where the decimal sign belongs must be refused. A pattern that used a bare point
    // without escaping it would match the x and fail here.
    QVERIFY(!field.match(millimetres ? u"1x5"_s : u"0x015"_s).hasMatch());
    QCOMPARE(stepUp(typed, unit, locale), stepped);
    // Left and Up are stored as 0, Right and Down as 1, which is why the expected texts of this
    // test have 0 after both amounts.
    const NudgeSetting nudge{readAmount(typed, locale), NudgeSetting::Left, 0, NudgeSetting::Up};
    QCOMPARE(nudge.text(unit), stored);
    // The shown amount has its full decimals, so it can differ from what was typed: "1,5" comes
    // back as "1,50". Stepping "1,51" down gives that same full form to compare with.
    QCOMPARE(shownAmount(NudgeSetting::fromText(stored)->horizontal, unit, locale),
             stepDown(stepped, unit, locale));
}

// Left and up are negative, right and down positive, and the shift is in inches whichever unit the
// text was written in. 01.00 mm gives 1 * 0.03937 = 0.03937, and 00.50 mm up gives -0.019685.
void tst_PrintNudge::adjustment_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("ax");
    QTest::addColumn<double>("ay");

    QTest::newRow("in 0.010 left") << false << "0.010-0-0.000-1" << -0.01 << 0.0;
    QTest::newRow("in 0.015 right, 0.020 up") << false << "0.015-1-0.020-0" << 0.015 << -0.02;
    QTest::newRow("mm 01.00 right, 00.50 up") << true << "01.00-1-00.50-0" << 0.03937 << -0.019685;
    QTest::newRow("zero keeps right and down") << false << "0.000-1-0.000-1" << 0.0 << 0.0;
}

void tst_PrintNudge::adjustment()
{
    QFETCH(bool, millimetres);
    QFETCH(QString, stored);
    QFETCH(double, ax);
    QFETCH(double, ay);
    const auto setting = NudgeSetting::fromText(stored);
    // QVERIFY leaves the function when it fails, so an empty result is not dereferenced below.
    QVERIFY(setting);
    const QPointF shift = setting->adjustment(millimetres ? SlipUnit::Millimeters : SlipUnit::Inches);
    // The tolerance is absolute because some expected values are 0, where a relative comparison is
    // of no use. Seventeen digits in the message show the double in full.
    QVERIFY2(qAbs(shift.x() - ax) < 1e-12, qPrintable(QString::number(shift.x(), 'g', 17)));
    QVERIFY2(qAbs(shift.y() - ay) < 1e-12, qPrintable(QString::number(shift.y(), 'g', 17)));
}

void tst_PrintNudge::storedTextRoundTrips_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("readAsMillimetres");
    QTest::addColumn<QString>("shown");

    QTest::newRow("inch nudge") << "0.005-1-0.000-1" << false << "0.005-1-0.000-1";
    QTest::newRow("mm nudge") << "00.40-0-01.25-1" << true << "00.40-0-01.25-1";
    // The digits are reread under the other unit, not converted: 00.50 becomes 0.500, not the
    // 0.020 that half a millimetre would be in inches. Only the number of decimals changes, so the
    // new text still reads back as an equal setting.
    QTest::newRow("mm nudge under an inch definition keeps its digits") << "00.50-1-00.50-0" << false
                                                                       << "0.500-1-0.500-0";
}

void tst_PrintNudge::storedTextRoundTrips()
{
    QFETCH(QString, stored);
    QFETCH(bool, readAsMillimetres);
    QFETCH(QString, shown);
    const auto setting = NudgeSetting::fromText(stored);
    QVERIFY(setting);
    QCOMPARE(setting->text(readAsMillimetres ? SlipUnit::Millimeters : SlipUnit::Inches), shown);
    QCOMPARE(NudgeSetting::fromText(shown), setting);
}

// Each row breaks one rule of the stored form: four fields, directions 0 or 1, unsigned amounts
// with a point, and nothing beyond the largest amount a field can hold, 99.99.
void tst_PrintNudge::refusesBrokenStoredText_data()
{
    QTest::addColumn<QString>("stored");

    QTest::newRow("empty") << "";
    QTest::newRow("three fields") << "0.005-1-0.000";
    QTest::newRow("direction 2") << "0.005-2-0.000-1";
    QTest::newRow("negative amount") << "-0.005-1-0.000-1";
    QTest::newRow("not a number") << "abc-1-0.000-1";
    QTest::newRow("beyond any field") << "100.00-1-0.000-1";
    QTest::newRow("comma") << "0,005-1-0.000-1";
}

void tst_PrintNudge::refusesBrokenStoredText()
{
    QFETCH(QString, stored);
    QVERIFY(!NudgeSetting::fromText(stored));
}

void tst_PrintNudge::storesOnlyForAnExistingLottery()
{
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Connect(dir.filePath(QStringLiteral("nudge.db"))));
    QVERIFY(db.SQLExecute(QStringLiteral("create table LOTTERIES (LOTID string, NUDGE string)")));
    // MM starts with NULL, so the store has to work for a lottery that never had a nudge. PB is
    // the bystander whose value must still be there at the end.
    QVERIFY(db.SQLExecute(QStringLiteral("insert into LOTTERIES values ('PB', '0.010-0-0.000-0'), ('MM', NULL)")));
    // The setup is committed first, so that the InTransaction check further down speaks of
    // storeNudge alone.
    QVERIFY(db.Commit());

    const NudgeSetting nudge{0.005, NudgeSetting::Right, 0, NudgeSetting::Down};
    QString error;
    QVERIFY(storeNudge(db, QStringLiteral("MM"), nudge.text(SlipUnit::Inches), error));
    QCOMPARE(readNudge(db, QStringLiteral("MM"))->text(SlipUnit::Inches), QStringLiteral("0.005-1-0.000-1"));

    // A lottery renamed or deleted since loading, or none loaded: refused, nothing else touched.
    QVERIFY(!storeNudge(db, QStringLiteral("GONE"), nudge.text(SlipUnit::Inches), error));
    QVERIFY(error.contains(QStringLiteral("GONE")));
    QVERIFY(!storeNudge(db, QString(), nudge.text(SlipUnit::Inches), error));
    // Neither the successful store nor the two refused ones may leave a transaction open.
    QVERIFY(!db.InTransaction());
    QCOMPARE(readNudge(db, QStringLiteral("PB"))->text(SlipUnit::Inches), QStringLiteral("0.010-0-0.000-0"));
    // An unknown lottery reads as no value at all, which differs from a nudge of zero.
    QCOMPARE(readNudge(db, QStringLiteral("GONE")), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_PrintNudge)
#include "tst_printnudge.moc"
