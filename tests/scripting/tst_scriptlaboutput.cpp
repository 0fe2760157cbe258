/*
 * Checks how a script grid is saved as a tab-separated report or a workbook, and a script picture
 * as an image file. The tests share one pattern: fill a grid or draw a picture, queue the answer
 * to the save dialog, call ScriptLabOutput, then compare the file, the dialog's texts and the
 * messages shown. The answer must be queued before the call, since the dialog is answered from
 * that queue. A temporary folder and a prompter are made anew for each test and data row, so
 * neither files nor recorded messages carry over. The number-reading test skips dialog and file
 * and reads the workbook from memory.
 */
#include "core/GlobalModule.h"
#include "platform/NumberFormat.h"
#include "scripting/ScriptGrid.h"
#include "scripting/ScriptLabOutput.h"
#include "scripting/ScriptPicture.h"
#include "spreadsheet/ExportWorkbook.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"
#include "support/WrittenWorkbook.h"

#include <QFile>
#include <QImage>
#include <QTest>

namespace {

// The literals are read as UTF-8, so expected texts may hold characters beyond ASCII.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *text : list)
        out << QString::fromUtf8(text);
    return out;
}

// A grid of `columns` columns headed "H0", "H1", … holding `rows`, each a list of its cells.
void fill(ScriptGrid &grid, int columns, const QList<QStringList> &rows)
{
    grid.setColumnCount(columns);
    for (int c = 0; c < columns; ++c)
        grid.setHeading(c, QStringLiteral("H%1").arg(c));
    for (const QStringList &cells : rows) {
        // The first cell goes in with the row itself and the others by setCell on the row just
        // added. value(0) gives an empty text for an empty list, where at(0) would assert. A list
        // shorter than the grid leaves its last cells unset: {"c"} in three columns is expected
        // back from the workbook as "c" and two empty texts.
        grid.addRow(cells.value(0));
        for (int c = 1; c < cells.size(); ++c)
            grid.setCell(grid.rowCount() - 1, c, cells.at(c));
    }
}

QByteArray contents(const QString &path)
{
    // A file that cannot be opened yields "(missing)", so a failed save differs from one that
    // wrote an empty file. It is opened without the Text flag, so line ends are compared as the
    // bytes stored.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class TestScriptLabOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and, for those with a _data function, before
    // each of its rows.
    void init()
    {
        m_env = std::make_unique<TempEnvironment>();
        m_prompter = std::make_unique<ScopedPrompter>();
    }
    void cleanup()
    {
        // The prompter goes before the environment, the reverse of the order in which init made
        // them.
        m_prompter.reset();
        m_env.reset();
    }

    void report_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("hideAlerts");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("an empty grid: the heading line only")
            << 3 << QList<QStringList>{} << false << QByteArray("H0\tH1\tH2\n");
        QTest::newRow("one column: no TAB")
            << 1 << QList<QStringList>{texts({"a"}), texts({"b"})} << false << QByteArray("H0\na\nb\n");
        // The first row has two cells for three columns: "3,17", TAB, "x\ty", TAB and an empty
        // last cell, so a reader of the line finds four fields. The quotes in the second row are
        // written as they are, neither doubled nor stripped.
        QTest::newRow("cells unchanged, a TAB in a cell adds a field, empty cells stay")
            << 3 << QList<QStringList>{texts({"3,17", "x\ty"}), texts({"", "", "\"q\""})} << true
            << QByteArray("H0\tH1\tH2\n3,17\tx\ty\t\n\t\t\"q\"\n");
    }
    void report()
    {
        QFETCH(int, columns);
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, hideAlerts);
        QFETCH(QByteArray, file);
        GlobalModule::settings.HideAlerts = hideAlerts;
        ScriptGrid grid;
        fill(grid, columns, rows);
        const QString path = m_env->root() + QStringLiteral("/report.txt");
        (*m_prompter)->queueFile(path);
        ScriptLabOutput::SaveGridReport(grid);
        QCOMPARE(contents(path), file);
        // Exactly one save dialog may have been shown. QCOMPARE leaves the function when it fails,
        // so asked[0] below is reached only when there is an entry.
        const auto asked = (*m_prompter)->requestsOf(ScriptedPrompter::Kind::SaveFile);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].file.suggestedName, QStringLiteral("Script Lab report.txt"));
        QCOMPARE(asked[0].file.title, QStringLiteral("Save Report"));
        QCOMPARE(asked[0].file.prompt, QStringLiteral("Export Report As"));
        // HideAlerts silences the word of success only; the file has been compared above in either
        // case.
        QCOMPARE((*m_prompter)->messages(),
                 hideAlerts ? QStringList() : texts({"Report has been successfully saved."}));
    }

    void reportCancelledOrRefused()
    {
        // One grid serves both calls, and the messages add up over them: none after the cancelled
        // dialog, then one for the folder that does not exist. The count of 1 thus belongs to the
        // second call alone.
        ScriptGrid grid;
        (*m_prompter)->queueFileCancel();
        ScriptLabOutput::SaveGridReport(grid);
        QCOMPARE((*m_prompter)->messages(), QStringList());
        (*m_prompter)->queueFile(m_env->root() + QStringLiteral("/no such folder/report.txt"));
        ScriptLabOutput::SaveGridReport(grid);
        QCOMPARE((*m_prompter)->messages().size(), 1);
        QVERIFY(
            (*m_prompter)->messages().at(0).startsWith(QLatin1String("The report could not be saved to")));
    }

    // A cell is described as its text, a colon and its kind, S for text and N for a number; a
    // shade of "-" means none. Each row of this table gives the three settings and then what the
    // workbook must hold under them.
    void workbook_data()
    {
        QTest::addColumn<bool>("headerRow");
        QTest::addColumn<bool>("rowNumbers");
        QTest::addColumn<int>("shading");
        QTest::addColumn<QList<QStringList>>("cells");
        QTest::addColumn<QList<QStringList>>("shades");
        QTest::addColumn<QStringList>("widths");
        const QStringList none3(3, QStringLiteral("-")), none4(4, QStringLiteral("-"));
        // Row numbers add a first column headed "#", which makes four columns of three. "07" stays
        // text because a number would lose its zero, while "7", "2.5" and "-3" become numbers.
        QTest::newRow("header row and row numbers, no shading")
            << true << true << -1
            << QList<QStringList>{texts({"#:S", "H0:S", "H1:S", "H2:S"}),
                                  texts({"1:N", "07:S", "7:N", "x:S"}),
                                  texts({"2:N", "b:S", "2.5:N", "-3:N"}), texts({"3:N", "c:S", ":S", ":S"})}
            << QList<QStringList>{none4, none4, none4, none4} << QStringList(4, QStringLiteral("50"));
        // Shading counts the grid's rows, not the sheet's. Here sheet rows 0 and 2 are coloured;
        // with a header row, as in the case below, the same grid rows are sheet rows 1 and 3 and
        // the header stays plain.
        QTest::newRow("no header row: no widths either, odd rows shaded")
            << false << false << 4
            << QList<QStringList>{texts({"07:S", "7:N", "x:S"}), texts({"b:S", "2.5:N", "-3:N"}),
                                  texts({"c:S", ":S", ":S"})}
            << QList<QStringList>{QStringList(3, QStringLiteral("#98F898")), none3,
                                  QStringList(3, QStringLiteral("#98F898"))}
            << QStringList();
        QTest::newRow("header row without row numbers, shaded")
            << true << false << 0
            << QList<QStringList>{texts({"H0:S", "H1:S", "H2:S"}), texts({"07:S", "7:N", "x:S"}),
                                  texts({"b:S", "2.5:N", "-3:N"}), texts({"c:S", ":S", ":S"})}
            << QList<QStringList>{none3, QStringList(3, QStringLiteral("#FFD700")), none3,
                                  QStringList(3, QStringLiteral("#FFD700"))}
            << QStringList(3, QStringLiteral("50"));
    }
    void workbook()
    {
        QFETCH(bool, headerRow);
        QFETCH(bool, rowNumbers);
        QFETCH(int, shading);
        QFETCH(QList<QStringList>, cells);
        QFETCH(QList<QStringList>, shades);
        QFETCH(QStringList, widths);
        GlobalModule::settings.ExcelRows = headerRow;
        GlobalModule::settings.ExcelColumns = rowNumbers;
        // The setting is a narrow signed value, so the -1 that stands for no shading passes
        // through the cast unchanged.
        GlobalModule::settings.ExcelCol = std::int8_t(shading);
        GlobalModule::settings.HideAlerts = true;
        ScriptGrid grid;
        fill(grid, 3, {texts({"07", "7", "x"}), texts({"b", "2.5", "-3"}), texts({"c"})});
        const QString path = m_env->root() + QStringLiteral("/grid.xls");
        (*m_prompter)->queueFile(path);
        ScriptLabOutput::ExportGrid(grid);
        // The export's word is always shown, whatever HideAlerts says.
        QCOMPARE((*m_prompter)->messages(), texts({"The grid has been successfully exported."}));
        QCOMPARE((*m_prompter)->requestsOf(ScriptedPrompter::Kind::SaveFile).at(0).file.suggestedName,
                 QStringLiteral("Script Grid.xls"));
        QString error;
        const WrittenWorkbook book = readWorkbookFile(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(book.sheetName(), QStringLiteral("Script Grid"));
        // The row counts are compared first, so the loop cannot pass over surplus rows or index
        // past the end of the workbook's.
        QCOMPARE(book.rows().size(), cells.size());
        for (int r = 0; r < cells.size(); ++r) {
            QCOMPARE(book.cells(r), cells[r]);
            QCOMPARE(book.shading(r), shades[r]);
        }
        QCOMPARE(book.widths(), widths);
    }

    // A cell goes out as the grid shows it: a number in the user's form (as a script's Format
    // writes it) or the plain one (as Str writes it) is a Number of that value; any other text,
    // and one the two forms read as different numbers, stays the text it is.
    void cellsKeepTheValueTheyShow_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale c = QLocale::c();
        // Format gives "24,33" in German, which only the user's form reads as 24.33; the next
        // case, "24.33", is readable only in the plain form. Both must end as the same number.
        QTest::newRow("de: Format's decimals")
            << german << Format(24.333, u"0.00", german) << QStringLiteral("24.33:N");
        QTest::newRow("de: Str's decimals") << german << QStringLiteral("24.33") << QStringLiteral("24.33:N");
        QTest::newRow("de: thousands")
            << german << QStringLiteral("1.234.567,5") << QStringLiteral("1234567.5:N");
        // German reads "1.234" as 1234 and the plain form reads it as 1.234. As the two differ,
        // neither is chosen and the text is kept.
        QTest::newRow("de: read two ways") << german << QStringLiteral("1.234") << QStringLiteral("1.234:S");
        QTest::newRow("de: negative") << german << QStringLiteral("-7") << QStringLiteral("-7:N");
        QTest::newRow("C: Format's decimals") << c << Format(24.333, u"0.00", c) << QStringLiteral("24.33:N");
        QTest::newRow("C: thousands") << c << QStringLiteral("1,234") << QStringLiteral("1234:N");
        QTest::newRow("en: thousands and decimals")
            << english << QStringLiteral("1,234.5") << QStringLiteral("1234.5:N");
        // These texts are to stay text under either locale. The locale's name goes into the row's
        // tag to keep the tags apart.
        for (const QLocale &locale : {german, c}) {
            const QString name = locale.name() + QStringLiteral(": ");
            QTest::addRow("%s drawing", qPrintable(name))
                << locale << QStringLiteral("30-20-05-41-07-09") << QStringLiteral("30-20-05-41-07-09:S");
            QTest::addRow("%s fraction", qPrintable(name))
                << locale << QStringLiteral("4/2") << QStringLiteral("4/2:S");
            // 9007199254740993 is 2^53 + 1, which a double cannot hold: as a number it would come
            // back as 9007199254740992, so it must stay text.
            QTest::addRow("%s 16 digits", qPrintable(name))
                << locale << QStringLiteral("9007199254740993") << QStringLiteral("9007199254740993:S");
            QTest::addRow("%s word", qPrintable(name))
                << locale << QStringLiteral("Hot") << QStringLiteral("Hot:S");
            QTest::addRow("%s empty", qPrintable(name)) << locale << QString() << QStringLiteral(":S");
        }
    }
    void cellsKeepTheValueTheyShow()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QString, written);
        // The locale has to be in force while GridWorkbook reads the cells, so this object must
        // outlive that call.
        const ScopedLocale inForce(locale);
        ScriptGrid grid;
        fill(grid, 2, {{QStringLiteral("Mon"), text}});
        // Default options give a header row and row numbers, so the grid's only row is sheet row 1
        // and begins with "1:N".
        const auto workbook = ScriptLabOutput::GridWorkbook(grid, ExportOptions{});
        const WrittenWorkbook book = readWorkbook(*workbook);
        QCOMPARE(book.cells(1), (QStringList{QStringLiteral("1:N"), QStringLiteral("Mon:S"), written}));
    }

    void emptyGridExport()
    {
        // With no header row and no grid rows the sheet has nothing to hold, yet the export still
        // writes a workbook and reports success.
        GlobalModule::settings.ExcelRows = false;
        ScriptGrid grid;
        const QString path = m_env->root() + QStringLiteral("/empty.xls");
        (*m_prompter)->queueFile(path);
        ScriptLabOutput::ExportGrid(grid);
        QCOMPARE((*m_prompter)->messages(), texts({"The grid has been successfully exported."}));
        QString error;
        QCOMPARE(readWorkbookFile(path, &error).rows().size(), 0);
    }

    // The picture goes out in the format its name says and reads back pixel for pixel.
    void graphics_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG") << "chart.png"
                             << "chart.png" << QByteArray("png");
        QTest::newRow("BMP") << "chart.bmp"
                             << "chart.bmp" << QByteArray("bmp");
        // A name without a known extension gets ".png" added, so the file to look for differs from
        // the name the dialog returned.
        QTest::newRow("no known extension: PNG") << "chart"
                                                 << "chart.png" << QByteArray("png");
    }
    void graphics()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QFETCH(QByteArray, format);
        ScriptPicture picture(60, 40);
        picture.setColor(200, 10, 30);
        picture.fillOval(5, 5, 30, 20);
        // This is the last pixel of a 60 by 40 picture, with three different channel values: a
        // cut-off edge, a flipped image or swapped channels would show in the comparison.
        picture.setPixel(59, 39, 1, 2, 3);
        (*m_prompter)->queueFile(m_env->root() + u'/' + name);
        ScriptLabOutput::SaveGraphics(&picture);
        QCOMPARE((*m_prompter)->messages(), texts({"The graphics was saved."}));
        const auto asked = (*m_prompter)->requestsOf(ScriptedPrompter::Kind::SaveFile);
        QCOMPARE(asked.at(0).file.title, QStringLiteral("Save Graphics"));
        QCOMPARE(asked.at(0).file.prompt, QStringLiteral("Save Graphics As"));
        QImage read;
        QVERIFY(read.load(m_env->root() + u'/' + written, format.constData()));
        // QImage's equality also compares the pixel format, and a loader may choose its own, so
        // the image read is brought to RGB32 first. PNG and BMP lose nothing, which allows an
        // exact comparison.
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture.image());
    }

    void noGraphicsOrCancelled()
    {
        // Without a picture no dialog may appear at all, so all requests are counted here and not
        // just messages.
        ScriptLabOutput::SaveGraphics(nullptr);
        QCOMPARE((*m_prompter)->requests().size(), 0);
        ScriptPicture picture(10, 10);
        (*m_prompter)->queueFileCancel();
        ScriptLabOutput::SaveGraphics(&picture);
        QCOMPARE((*m_prompter)->messages(), QStringList());
    }

private:
    // Members are destroyed in reverse order, so the prompter goes before the environment even
    // without cleanup.
    std::unique_ptr<TempEnvironment> m_env;
    std::unique_ptr<ScopedPrompter> m_prompter;
};

// Supplies main(). The .moc include below is needed because the Q_OBJECT class is declared in a
// source file rather than a header.
QTEST_MAIN(TestScriptLabOutput)
#include "tst_scriptlaboutput.moc"
