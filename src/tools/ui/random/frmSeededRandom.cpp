/*
 * Shuffles a list of values typed by the user and saves the outcome as text. Typing decides
 * whether Start can be pressed, Start replaces the results, and Save writes the text of the
 * results pane. The label, the pane and the Save button are switched together, so that saving is
 * offered only after a shuffle that succeeded. The shuffling and the checking of the input are
 * both left to SeededShuffle, which reports a refusal through a message.
 */
#include "tools/ui/random/frmSeededRandom.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/SuggestionOutput.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"
#include "tools/SeededShuffle.h"
#include "tools/ui/random/RandomWindowParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

frmSeededRandom::frmSeededRandom(QWidget *parent) : ToolWindow(parent)
{
    RandomWindowParts::setUpWindow(this, QStringLiteral("frmSeededRandom"),
                                   QStringLiteral("Seeded Random Generator"));
    StaticText1 = new QLabel(QStringLiteral("Values to Shuffle:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    txtSeed = new QPlainTextEdit(this);
    txtSeed->setObjectName(QStringLiteral("txtSeed"));
    txtSeed->setToolTip(QStringLiteral("Enter seeds, separated by commas"));
    txtSeed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Tab key moves on to the next control instead of putting a TAB among the values.
    txtSeed->setTabChangesFocus(true);
    btnStart = RandomWindowParts::button(this, QStringLiteral("btnStart"), QStringLiteral("Start"),
                                         QStringLiteral("Click to start generation process"));
    labResults = new QLabel(QStringLiteral("Results:"), this);
    labResults->setObjectName(QStringLiteral("labResults"));
    txtResults = new QPlainTextEdit(this);
    txtResults->setObjectName(QStringLiteral("txtResults"));
    // Saving takes its text from this pane, so read-only keeps the file to what the shuffle gave.
    txtResults->setReadOnly(true);
    txtResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnSave = RandomWindowParts::button(this, QStringLiteral("btnSave"), QStringLiteral("Save"),
                                        QStringLiteral("Save results to file"));
    bevHelp = RandomWindowParts::helpButton(
        this, QStringLiteral("06-Utilities/08-Random Utilities/02-Generate Random Seeded Numbers.html"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(StaticText1, 0, 0, Qt::AlignTop);
    layout->addWidget(txtSeed, 0, 1);
    layout->addWidget(btnStart, 1, 1, Qt::AlignLeft);
    layout->addWidget(labResults, 2, 0, Qt::AlignTop);
    layout->addWidget(txtResults, 2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnSave);
    bottom->addStretch(1);
    bottom->addWidget(bevHelp);
    layout->addLayout(bottom, 3, 1);
    layout->setRowStretch(0, 1);
    // Of the spare height the results get three parts for each one the input gets.
    layout->setRowStretch(2, 3);
    resize(380, 400);
    setMinimumSize(380, 400);
    // Nothing has been shuffled yet. The call needs btnSave, labResults and txtResults, so it
    // stands after all three are made.
    setResultsEnabled(false);

    connect(txtSeed, &QPlainTextEdit::textChanged, this, &frmSeededRandom::txtSeed_TextChange);
    connect(btnStart, &QPushButton::clicked, this, &frmSeededRandom::btnStart_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmSeededRandom::btnSave_Action);
}

void frmSeededRandom::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmSeededRandom"), [] { return new frmSeededRandom; });
}

void frmSeededRandom::setResultsEnabled(bool enabled)
{
    btnSave->setEnabled(enabled);
    labResults->setEnabled(enabled);
    txtResults->setEnabled(enabled);
}

// Only Start is judged here. Results already shown stay enabled and can still be saved after the
// input has been changed, until the next Start.
void frmSeededRandom::txtSeed_TextChange()
{
    GlobalModule::Trap("053", [&] { btnStart->setEnabled(SeededShuffle::CanStart(txtSeed->toPlainText())); });
}

void frmSeededRandom::btnStart_Action()
{
    GlobalModule::Trap("2F8", [&] {
        // Cleared before the shuffle, so a refused input does not leave the former results
        // standing as if they belonged to it.
        txtResults->clear();
        QString message;
        const QString results = SeededShuffle::Shuffle(txtSeed->toPlainText(), m_shuffler, &message);
        if (!message.isEmpty()) {
            Prompt::message(message);
            // An earlier run may have enabled the results; with the pane now empty, Save must go
            // off again.
            setResultsEnabled(false);
            return;
        }
        txtResults->setPlainText(results);
        setResultsEnabled(true);
    });
}

// Asks for a path, writes the pane's text and tells the outcome. The minor message is reached only
// when WriteText has reported success.
void frmSeededRandom::btnSave_Action()
{
    GlobalModule::Trap("301", [&] {
        FileRequest request;
        request.title = QStringLiteral("Save Seeded Random Results");
        request.prompt = QStringLiteral("Save Results");
        request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Suggestions"));
        request.suggestedName = QStringLiteral("Seeded random results.txt");
        // The filter is made from suggestedName, so that field has to be set before this one.
        request.filters =
            QStringList{FileTypes::saveFilter(QStringLiteral("Random Numbers"), request.suggestedName)};
        const std::optional<QString> path = Prompt::get().saveFile(request);
        // Without a path there is nothing to do: no file is written and no message shown.
        if (!path)
            return;
        QString error;
        // A line feed is added because the pane's text need not end with one, and the last value
        // should be a finished line in the file.
        if (!SuggestionOutput::WriteText(*path, txtResults->toPlainText() + QLatin1Char('\n'), false,
                                         &error)) {
            Prompt::message(QStringLiteral("The results could not be saved.\n\n") + *path +
                            QStringLiteral(": ") + error);
            return;
        }
        GlobalModule::DisplayMinorMsg(QStringLiteral("Seeded Random results has been saved."));
    });
}
