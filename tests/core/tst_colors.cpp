/*
 * Checks the lookup from colour names to colour values. Rows compare single names and near misses,
 * then a walk over the whole list shows that names and colours pair off one to one. An unknown
 * name gives black, not an error, so black has to be told apart from a missing entry.
 */
#include "core/Colors.h"

#include <QSet>
#include <QTest>

using namespace GlobalModule;

class tst_Colors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void getColor_data();
    void getColor();
    void namesAndColorsMatchOneToOne();
};

void tst_Colors::getColor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    const QColor black(0, 0, 0);
    QTest::newRow("first, Azure") << "Azure" << QColor(0x00, 0x7F, 0xFF);
    QTest::newRow("Black") << "Black" << black;
    QTest::newRow("Russett, two t") << "Russett" << QColor(0x80, 0x46, 0x1B);
    QTest::newRow("Slate Gray is light blue") << "Slate Gray" << QColor(0xC6, 0xE2, 0xFF);
    QTest::newRow("Pale Green") << "Pale Green" << QColor(0x98, 0xF8, 0x98);
    QTest::newRow("last, Yellow") << "Yellow" << QColor(0xFF, 0xFF, 0x00);
    // Only an exact match counts: a missing letter, another case or a trailing blank all end in
    // black.
    QTest::newRow("Russet, one t, unknown") << "Russet" << black;
    QTest::newRow("empty name") << "" << black;
    QTest::newRow("case counts") << "azure" << black;
    QTest::newRow("trailing blank") << "Azure " << black;
}

void tst_Colors::getColor()
{
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QCOMPARE(GetColor(name), color);
}

// Every menu item has a colour of its own and the order is the table's.
void tst_Colors::namesAndColorsMatchOneToOne()
{
    const QStringList &names = ColorNames();
    QCOMPARE(names.size(), 46);
    QCOMPARE(names.first(), QStringLiteral("Azure"));
    QCOMPARE(names.indexOf(QStringLiteral("Lapis Lazuli")), 16);
    QCOMPARE(names.last(), QStringLiteral("Yellow"));
    QSet<QRgb> colors;
    for (const QString &name : names) {
        const QColor color = GetColor(name);
        // Black for any other name would mean it is listed but has no colour.
        QVERIFY2(name == QLatin1String("Black") || color != QColor(Qt::black), qPrintable(name));
        colors.insert(color.rgb());
    }
    // As many distinct colours as names, so no two names share one.
    QCOMPARE(colors.size(), 46);
}

QTEST_GUILESS_MAIN(tst_Colors)
#include "tst_colors.moc"
