#include "core/GlobalModule.h"
#include "info/ui/frmProofread.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTextToSpeech>

namespace {

struct SpeakerLog
{
    QStringList said;
    int stops = 0;
    QString refusal;
    Speaker *speaker = nullptr;
};

class RecordingSpeaker final : public Speaker
{
public:
    explicit RecordingSpeaker(SpeakerLog &log) : m_log(log) { log.speaker = this; }
    QString say(const QString &text) override
    {
        m_log.said << text;
        return m_log.refusal;
    }
    void stop() override { ++m_log.stops; }

private:
    SpeakerLog &m_log;
};

struct Fixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    SpeakerLog log;
    frmProofread window;

    Fixture()
    {
        window.setSpeaker(std::make_unique<RecordingSpeaker>(log));
        window.show();
    }
    QPushButton *button(const char *name) { return window.findChild<QPushButton *>(QLatin1String(name)); }
    QTextEdit *text() { return window.findChild<QTextEdit *>(QStringLiteral("txtText")); }
    // Which of Copy, Clear, Speak and Stop are enabled, as four letters ("CCS-").
    QString enabled()
    {
        QString flags;
        for (const char *name : {"btnCopy", "btnClear", "btnSpeak", "btnStop"})
            flags += button(name)->isEnabled() ? QLatin1Char(name[3]) : QLatin1Char('-');
        return flags;
    }
};

} // namespace

class TestFrmProofread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsFollowText();
    void speakAndStop();
    void speechEndsOnce();
    void clipboard();
    void loadAndDrop_data();
    void loadAndDrop();
    void systemVoice();
};

void TestFrmProofread::buttonsFollowText()
{
    Fixture f;
    QCOMPARE(f.enabled(), QStringLiteral("----"));
    QVERIFY(f.button("btnOpen")->isEnabled() && f.button("btnPaste")->isEnabled());
    QTest::keyClicks(f.text(), QStringLiteral("7"));
    QCOMPARE(f.enabled(), QStringLiteral("CCS-"));
    QTest::keyClick(f.text(), Qt::Key_Backspace);
    QCOMPARE(f.enabled(), QStringLiteral("----"));
}

void TestFrmProofread::speakAndStop()
{
    Fixture f;
    f.text()->setPlainText(QStringLiteral("3, 14, 15\n92"));
    QTest::mouseClick(f.button("btnSpeak"), Qt::LeftButton);
    QTest::mouseClick(f.button("btnSpeak"), Qt::LeftButton);
    // The whole text each time, unchanged; Stop becomes available.
    QCOMPARE(f.log.said, QStringList(2, QStringLiteral("3, 14, 15\n92")));
    QCOMPARE(f.enabled(), QStringLiteral("CCSS"));
    // Clear does not stop the speech.
    QTest::mouseClick(f.button("btnClear"), Qt::LeftButton);
    QCOMPARE(f.enabled(), QStringLiteral("---S"));
    QCOMPARE(f.log.stops, 0);
    QTest::mouseClick(f.button("btnStop"), Qt::LeftButton);
    QCOMPARE(f.log.stops, 1);
    QCOMPARE(f.enabled(), QStringLiteral("----"));

    // Where no voice can speak, the user is told so.
    f.log.refusal = QStringLiteral("No voice is available that can speak the text.");
    f.text()->setPlainText(QStringLiteral("1 2 3"));
    QTest::mouseClick(f.button("btnSpeak"), Qt::LeftButton);
    QCOMPARE(f.prompter->messages(), QStringList{f.log.refusal});
    QCOMPARE(f.enabled(), QStringLiteral("CCS-"));
}

// Speech that ends, by itself or by a failure the system reports twice (no audio device),
// takes Stop away and is told once per press; a report after Stop is not told.
void TestFrmProofread::speechEndsOnce()
{
    Fixture f;
    f.text()->setPlainText(QStringLiteral("4 8 15"));
    Speaker *speaker = f.log.speaker;
    QTest::mouseClick(f.button("btnSpeak"), Qt::LeftButton);
    QCOMPARE(f.enabled(), QStringLiteral("CCSS"));
    speaker->ended(QString());
    QCOMPARE(f.enabled(), QStringLiteral("CCS-"));
    QCOMPARE(f.prompter->messages(), QStringList());

    QTest::mouseClick(f.button("btnSpeak"), Qt::LeftButton);
    speaker->ended(QStringLiteral("The text could not be spoken: No audio device specified."));
    speaker->ended(QStringLiteral("The text could not be spoken: Audio device does not support format."));
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("The text could not be spoken: No audio device specified.")});
    QCOMPARE(f.enabled(), QStringLiteral("CCS-"));

    QTest::mouseClick(f.button("btnSpeak"), Qt::LeftButton);
    QTest::mouseClick(f.button("btnStop"), Qt::LeftButton);
    speaker->ended(QStringLiteral("The text could not be spoken: cut off."));
    QCOMPARE(f.prompter->messages().size(), 1);
    QCOMPARE(f.enabled(), QStringLiteral("CCS-"));
}

void TestFrmProofread::clipboard()
{
    Fixture f;
    GlobalModule::settings.HideAlerts = false;
    f.text()->setPlainText(QStringLiteral("12 24 36"));
    QTest::mouseClick(f.button("btnCopy"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12 24 36"));
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("Text box contents has been copied to the system clipboard.")});

    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    f.text()->selectAll();
    QTest::mouseClick(f.button("btnPaste"), Qt::LeftButton);
    QCOMPARE(f.text()->toPlainText(), QStringLiteral("pasted"));
    // No text on the clipboard: the text area empties.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::mouseClick(f.button("btnPaste"), Qt::LeftButton);
    QVERIFY(f.text()->toPlainText().isEmpty());
    QCOMPARE(f.enabled(), QStringLiteral("----"));
}

void TestFrmProofread::loadAndDrop_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("loaded");
    // (The file viewer's test shows a file of exactly the limit.)
    QTest::newRow("a list of numbers") << qint64(20) << true;
    QTest::newRow("beyond the limit") << qint64(8000001) << false;
}

void TestFrmProofread::loadAndDrop()
{
    QFETCH(qint64, size);
    QFETCH(bool, loaded);
    Fixture f;
    const QString path = f.env.makeFile(QStringLiteral("numbers.txt"), QByteArray(size, '7'));
    f.prompter->queueFile(path);
    QTest::mouseClick(f.button("btnOpen"), Qt::LeftButton);
    QCOMPARE(f.text()->toPlainText().size(), loaded ? size : 0);
    QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::OpenFile).first().file.title,
             QStringLiteral("Proofread File"));
    // A dropped file is held to the same limit.
    f.text()->setPlainText(QStringLiteral("kept"));
    f.window.txtText_DropObject(path);
    QCOMPARE(f.text()->toPlainText().size(), loaded ? size : 0);
    QCOMPARE(f.prompter->messages(),
             loaded ? QStringList() : QStringList(2, QStringLiteral("This file is too large to display.")));
}

// The set-up installs an offline voice; whatever the machine, Speak either speaks or says
// once why it cannot.
void TestFrmProofread::systemVoice()
{
    QVERIFY2(QTextToSpeech::availableEngines().contains(QStringLiteral("flite")),
             qPrintable(QTextToSpeech::availableEngines().join(QLatin1Char(','))));
    ScopedPrompter prompter;
    frmProofread window;
    window.show();
    window.findChild<QTextEdit *>(QStringLiteral("txtText"))->setPlainText(QStringLiteral("1 2 3"));
    auto *stop = window.findChild<QPushButton *>(QStringLiteral("btnStop"));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnSpeak")), Qt::LeftButton);
    // Spoken to its end or failed (a machine without an audio device): either way Stop goes,
    // and one press gives at most one message.
    QTRY_VERIFY_WITH_TIMEOUT(!stop->isEnabled(), 20000);
    QTest::qWait(300);
    QVERIFY2(prompter->messages().size() <= 1, qPrintable(prompter->messages().join(u'|')));
    for (const QString &message : prompter->messages())
        QVERIFY2(message.contains(QStringLiteral("spoken")) || message.contains(QStringLiteral("voice")),
                 qPrintable(message));
}

QTEST_MAIN(TestFrmProofread)
#include "tst_frmproofread.moc"
