#include "core/GlobalModule.h"
#include "core/LongLines.h"
#include "support/FixtureDatabase.h"
#include "support/LongLineDevice.h"
#include "support/ResidentMemory.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"
#include "transfer/import/DrawingImporter.h"
#include "transfer/import/ImportTarget.h"
#include "transfer/ui/import/frmImportDelimited.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// A drawings file with a line of many megabytes, or one just short of the reader's limit:
// the import refuses or quotes such a line without holding it, and no pane of the import
// window gets more of it than it lays out at once.
class TestImportLongLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    // First, so that the peak memory it compares is the test's own.
    void refusesAHugeLineInLittleMemory();
    void panesGetShortLines();
};

namespace {

struct Fixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;

    Fixture()
    {
        GlobalModule::settings.Conflict = QStringLiteral("OVERWRITE");
        FixtureDatabase::Lottery joe;
        joe.name = QStringLiteral("Joe's Lotto");
        joe.table = QStringLiteral("L000");
        fx.addLottery(joe); // 6 numbers from 1 to 49
    }
};

template <typename T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

qsizetype longestLine(const QString &text)
{
    qsizetype longest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        longest = qMax(longest, line.size());
    return longest;
}

const QString TooLong2 = QStringLiteral("Input line #2 is longer than 65,536 bytes and was not read.");

} // namespace

// A 50 MB line between two good ones: the good lines are stored, the long one is reported
// by its number, and the import's peak memory stays far below the line's size.
void TestImportLongLines::refusesAHugeLineInLittleMemory()
{
    Fixture f;
    QVERIFY(f.fx.isValid());
    QString error;
    const std::optional<ImportTarget> target =
        ImportTarget::load(f.fx.db(), QStringLiteral("Joe's Lotto"), &error);
    QVERIFY2(target, qPrintable(error));
    ImportSettings settings;
    settings.delimited = {0, QStringLiteral("/"), QStringLiteral(","), QStringLiteral(",")};

    ResidentMemory::resetPeak();
    const qint64 before = ResidentMemory::peakKiB();
    LongLineDevice input("8/2/1999,1,2,3,4,5,6\n8/9/1999,", 50 * 1000 * 1000, "\n8/16/1999,7,8,9,10,11,12\n");
    DrawingImporter importer(f.fx.db(), *target);
    const ImportOutcome outcome = importer.run(input, settings);
    const qint64 grown = ResidentMemory::peakKiB() - before;

    QCOMPARE(outcome.linesRead, 3);
    QCOMPARE(outcome.stored, 2);
    QCOMPARE(outcome.issues.size(), 1);
    QCOMPARE(outcome.issues.first().lineMessage(), TooLong2);
    QVERIFY2(grown < 16 * 1024 + ResidentMemory::sanitizerSlackKiB, qPrintable(QStringLiteral("peak memory grew by %1 KiB").arg(grown)));
}

// The file preview and the error pane of the CSV import: a megabyte line shows as the
// reader's refusal, a line of 60,000 characters is cut in the preview and quoted short in
// the error pane, so each pane lays its lines out at once.
void TestImportLongLines::panesGetShortLines()
{
    Fixture f;
    QVERIFY(f.fx.isValid());
    QByteArray bytes = "8/2/1999,1,2,3,4,5,6\n8/9/1999," + QByteArray(1024 * 1024, '7') + "\n13/02/1999,";
    bytes += QByteArray("7,").repeated(30000) + "\n8/16/1999,7,8,9,10,11,12\n";
    const QString path = f.env.makeFile(QStringLiteral("Import Files/long.csv"), bytes);

    frmImportDelimited window{frmImportDelimited::Kind::CSV};
    window.show();
    child<QComboBox>(window, "popSelectLottery")->setCurrentText(QStringLiteral("Joe's Lotto"));
    f.prompter->queueFile(path);
    QTest::mouseClick(child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
    const QString preview = child<QPlainTextEdit>(window, "txtActualSample")->toPlainText();
    QVERIFY(preview.contains(QStringLiteral("{Line 2 is longer than 65,536 bytes and was not read.}")));
    QVERIFY(preview.contains(QStringLiteral("[line cut: 60,011 characters in all]")));
    QVERIFY(longestLine(preview) < LongLines::DisplayLimit + 100);

    QTest::mouseClick(child<QPushButton>(window, "btnImport"), Qt::LeftButton);
    const QString pane = child<QPlainTextEdit>(window, "txtLog")->toPlainText();
    QVERIFY2(pane.startsWith(TooLong2 + QStringLiteral("\n\nInput line #3: \"13/02/1999,7,7,")),
             qPrintable(pane.left(300)));
    QVERIFY(pane.contains(QStringLiteral("7,7\u2026\" appears to have an invalid date: \"13/02/1999\"")));
    QVERIFY2(longestLine(pane) < 300, qPrintable(QString::number(longestLine(pane))));
}

QTEST_MAIN(TestImportLongLines)
#include "tst_importlonglines.moc"
