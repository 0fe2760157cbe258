/*
 * Builds three windows in turn, puts a text with one misspelt word into the text area of each and
 * reads back which characters are underlined. A row carries a factory and the object name of the
 * area; the window itself is made in the test function and deleted when that ends. The area may be
 * a QTextEdit or a QPlainTextEdit, and both lead to a QTextDocument.
 */
#include "core/SpellChecker.h"
#include "info/ui/frmClipboard.h"
#include "info/ui/frmProofread.h"
#include "info/ui/frmViewer.h"
#include "support/ScriptedPrompter.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <functional>
#include <memory>

using WindowFactory = std::function<QWidget *()>;
// Needed for a std::function to travel through a test table column, which stores its values by
// meta type.
Q_DECLARE_METATYPE(WindowFactory)

// The text areas that check spelling as the user types underline an unknown word, and only
// that word, with the checker the import file editor uses.
class TestSpellChecking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void underlinesUnknownWords_data();
    void underlinesUnknownWords();
};

void TestSpellChecking::underlinesUnknownWords_data()
{
    QTest::addColumn<WindowFactory>("make");
    QTest::addColumn<QString>("area");
    QTest::newRow("proofreader") << WindowFactory([] { return new frmProofread; }) << "txtText";
    QTest::newRow("file viewer") << WindowFactory([] { return new frmViewer; }) << "txtText";
    QTest::newRow("clipboard") << WindowFactory([] { return new frmClipboard; }) << "txtClipboard";
}

void TestSpellChecking::underlinesUnknownWords()
{
    QFETCH(WindowFactory, make);
    QFETCH(QString, area);
    // Without a dictionary no word can be found unknown, so the row is skipped, not failed.
    if (!SpellChecker::instance().isAvailable())
        QSKIP("The English Hunspell dictionary is not installed");
    // Declared before the window so that it outlives it: locals are destroyed in reverse order.
    ScopedPrompter prompter;
    const std::unique_ptr<QWidget> window(make());
    window->show();
    QTextDocument *document = nullptr;
    if (auto *rich = window->findChild<QTextEdit *>(area))
        document = rich->document();
    else if (auto *plain = window->findChild<QPlainTextEdit *>(area))
        document = plain->document();
    QVERIFY(document);
    document->setPlainText(QStringLiteral("Teh numbers drawn"));
    QList<QPair<int, int>> underlined;
    // A syntax highlighter lays its formats over the text in the block's layout; the character
    // formats of the document itself would not show them.
    for (const QTextLayout::FormatRange &range : document->firstBlock().layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            underlined << qMakePair(range.start, range.length);
    }
    // "Teh" starts at 0 and is 3 long. Comparing the whole list also fails the test if "numbers"
    // or "drawn" is underlined.
    QCOMPARE(underlined, (QList<QPair<int, int>>{{0, 3}}));
}

QTEST_MAIN(TestSpellChecking)
#include "tst_spellchecking.moc"
