/*
 * Checks that calls made through Prompt reach whichever prompter is current, and that a scripted
 * one answers them from prepared queues instead of waiting for a user. ScopedPrompter puts the
 * scripted prompter in place for the length of a block. A test queues its answers first, makes the
 * calls, then reads back what was recorded; the last one carries this through to a real PDF.
 */
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using Kind = ScriptedPrompter::Kind;

class TestPrompt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersInOrderAndNeverBlocks();
    void scopeRestoresThePreviousPrompter();
    void printDialogPrintsToPdf();
};

void TestPrompt::answersInOrderAndNeverBlocks()
{
    ScopedPrompter prompter;
    prompter->queueText(QStringLiteral("first"));
    prompter->queueTextCancel();
    // Queued before the text inputs run out, yet the third inputText() below does not take it:
    // answers wait by kind of request, so this one is still there for the first Ask.
    prompter->queueAnswer(Answer::Alternate);

    TextInput input;
    input.prompt = QStringLiteral("Key?");
    QCOMPARE(Prompt::get().inputText(input).value_or(QString()), QStringLiteral("first"));
    QVERIFY(!Prompt::get().inputText(input).has_value());
    QCOMPARE(prompter->unanswered(), 0);

    // Nothing left queued: recorded, counted, answered with Cancel.
    QVERIFY(!Prompt::get().inputText(input).has_value());
    Question question;
    question.message = QStringLiteral("Save?");
    QCOMPARE(Prompt::ask(question), Answer::Alternate);
    QCOMPARE(Prompt::ask(question), Answer::Cancel);
    QVERIFY(!Prompt::get().openFile(FileRequest{}).has_value());
    QCOMPARE(prompter->unanswered(), 3);
    QCOMPARE(prompter->remaining(), 0);

    Prompt::beep();
    Prompt::message(QStringLiteral("Done."));
    const auto requests = prompter->requests();
    // Three text inputs, two questions, one file request, the beep and the message make 8, so
    // index 3 is the first question and index 6 the beep.
    QCOMPARE(requests.size(), 8);
    QCOMPARE(requests.at(3).kind, Kind::Ask);
    QCOMPARE(requests.at(3).text, QStringLiteral("Save?"));
    QVERIFY(requests.at(3).answered);
    QVERIFY(!requests.at(4).answered);
    QCOMPARE(requests.at(6).kind, Kind::Beep);
    QCOMPARE(prompter->messages(), QStringList{QStringLiteral("Done.")});
}

void TestPrompt::scopeRestoresThePreviousPrompter()
{
    {
        ScopedPrompter outer;
        {
            ScopedPrompter inner;
            Prompt::message(QStringLiteral("inner"));
            QCOMPARE(inner->messages().size(), 1);
        }
        Prompt::message(QStringLiteral("outer"));
        QCOMPARE(outer->messages(), QStringList{QStringLiteral("outer")});
    }
    QVERIFY(!dynamic_cast<ScriptedPrompter *>(&Prompt::get()));
}

void TestPrompt::printDialogPrintsToPdf()
{
    ScopedPrompter prompter;
    QTemporaryDir dir;
    const QString named = dir.filePath(QStringLiteral("page.pdf"));
    prompter->queuePrintDialog(false);
    prompter->queuePrintDialog(true, named);
    // Accepted without a path: the prompter picks the file itself, which the loop's empty expected
    // value stands for.
    prompter->queuePrintDialog(true);

    QPrinter cancelled;
    QVERIFY(!Prompt::get().printDialog(cancelled));

    for (const QString &expected : {named, QString()}) {
        QPrinter printer;
        QVERIFY(Prompt::get().printDialog(printer));
        const QString path = prompter->printedPdf();
        if (!expected.isEmpty())
            QCOMPARE(path, expected);
        QCOMPARE(printer.outputFileName(), path);
        QPainter painter(&printer);
        painter.drawText(QPointF(72, 72), QStringLiteral("This box shows the limits."));
        // Ending the painter finishes the PDF; before that the file could not be read back whole.
        painter.end();
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(pdfText(path).contains(QStringLiteral("This box shows the limits.")));
    }
}

QTEST_MAIN(TestPrompt)
#include "tst_prompt.moc"
