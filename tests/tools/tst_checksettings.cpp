/*
 * Packs a check's choices into one integer with Value, unpacks stored integers with Read, and
 * compares both with figures worked out by hand. The lottery type goes into both calls, because
 * the low bits hold a list index for the lotto type and bet-kind flags for the pick types. A last
 * test runs Value and then Read over whole ranges of settings, so the two must stay inverse to one
 * another.
 */
#include "tools/CheckSettings.h"

#include <QTest>

namespace {

constexpr int kLotto = 0;
constexpr int kPick3 = 3;
constexpr int kPick4 = 4;
constexpr int kPick5 = 10;

CheckSettings lotto(int index, bool noWins, bool other)
{
    CheckSettings s;
    s.matchIndex = index;
    s.noWins = noWins;
    s.otherBit = other;
    return s;
}

CheckSettings pick(unsigned kinds, bool noWins, bool other = false)
{
    CheckSettings s;
    s.betKinds = kinds;
    s.noWins = noWins;
    s.otherBit = other;
    return s;
}

} // namespace

Q_DECLARE_METATYPE(CheckSettings)

class tst_CheckSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stored_data();
    void stored();
    void read_data();
    void read();
    void everySettingSurvives();
};

// What a close stores.
void tst_CheckSettings::stored_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<CheckSettings>("settings");
    QTest::addColumn<int>("value");

    // 514 is 512 for no wins plus the list index 2; the next row adds 1024 for otherBit and comes
    // to 1538.
    QTest::newRow("lotto \"3\" and no wins") << kLotto << lotto(2, true, false) << 514;
    QTest::newRow("lotto \"3\", no wins, bit 10 kept") << kLotto << lotto(2, true, true) << 1538;
    // An index of -1 is stored as 0, so it comes back as index 0 and not as -1.
    QTest::newRow("lotto without a chosen minimum") << kLotto << lotto(-1, false, false) << 0;
    QTest::newRow("Pick 4 straight, box, exact 2") << kPick4 << pick(1 + 2 + 64, false) << 67;
    QTest::newRow("Pick 4 straight, box, exact 2, bit 10") << kPick4 << pick(67, false, true) << 1091;
    // Bet kind 512 would fall on the no-wins bit, so Value moves it up to 2048. With no wins and
    // kind 1 as well, the sum is 2048 + 512 + 1 = 2561.
    QTest::newRow("Pick 4 last 3 apart from no wins") << kPick4 << pick(512, false) << 2048;
    QTest::newRow("Pick 4 no wins apart from last 3") << kPick4 << pick(0, true) << 512;
    QTest::newRow("Pick 4 both") << kPick4 << pick(512 + 1, true) << 2048 + 512 + 1;
}

void tst_CheckSettings::stored()
{
    QFETCH(int, type);
    QFETCH(CheckSettings, settings);
    QFETCH(int, value);
    QCOMPARE(settings.Value(type), value);
}

// What a lottery choice restores, old values included.
void tst_CheckSettings::read_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<CheckSettings>("settings");

    QTest::newRow("empty column") << kLotto << qint64(0) << lotto(0, false, false);
    QTest::newRow("lotto 515") << kLotto << qint64(515) << lotto(3, true, false);
    QTest::newRow("lotto 514 with bit 10") << kLotto << qint64(1538) << lotto(2, true, true);
    QTest::newRow("lotto ignores the bet-kind bit") << kLotto << qint64(2048 + 4) << lotto(4, false, false);
    QTest::newRow("Pick 4 67") << kPick4 << qint64(67) << pick(67, false);
    QTest::newRow("Pick 3 old bit 9 is no wins only") << kPick3 << qint64(512 + 3) << pick(3, true);
    QTest::newRow("Pick 4 old bit 9 is no wins only") << kPick4 << qint64(512 + 256) << pick(256, true);
    QTest::newRow("Pick 4 last 3") << kPick4 << qint64(2048 + 1024) << pick(512, false, true);
    // The value has bits 12 to 30 set and nothing below, so neither a bet kind nor a flag may come
    // out of it.
    QTest::newRow("high bits fall away") << kPick5 << qint64(0x7FFFF000) << pick(0, false);
}

void tst_CheckSettings::read()
{
    QFETCH(int, type);
    QFETCH(qint64, value);
    QFETCH(CheckSettings, settings);
    QCOMPARE(CheckSettings::Read(value, type), settings);
}

// Every combination of the window's settings comes back as it was stored.
void tst_CheckSettings::everySettingSurvives()
{
    // The index starts at 0 because -1 does not survive storing. The kinds run to 1023 to cover
    // all ten bits, the moved 512 among them.
    for (bool noWins : {false, true})
        for (bool other : {false, true}) {
            for (int index = 0; index < 80; ++index) {
                const CheckSettings s = lotto(index, noWins, other);
                QCOMPARE(CheckSettings::Read(s.Value(kLotto), kLotto), s);
            }
            for (int type : {kPick3, kPick4, kPick5})
                for (unsigned kinds = 0; kinds < 1024; ++kinds) {
                    const CheckSettings s = pick(kinds, noWins, other);
                    QCOMPARE(CheckSettings::Read(s.Value(type), type), s);
                }
        }
}

QTEST_GUILESS_MAIN(tst_CheckSettings)
#include "tst_checksettings.moc"
