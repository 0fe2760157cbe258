/*
 * Lets the user click two buttons, shows a guess at the next click and tallies how the guesses
 * did. A click goes to btnInput_Action, which passes the button's index to m_game, appends the new
 * prediction to the Play tab and calls CalcResults to copy the game's counters to the Results tab.
 * Counting and predicting are left to m_game, so the window must tell it of a click before it
 * reads anything back.
 */
#include "info/ui/frmPOC.h"

#include "core/ErrorReporting.h"
#include "core/GlobalModule.h"
#include "core/ui/CloseItem.h"
#include "core/ui/WindowRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// QLabel detects rich text by itself, so the paragraph tags in the pages are rendered and not
// shown. Without word wrap each paragraph would be one long line and would not fit the fixed
// window.
QLabel *textPage(const QString &html, QWidget *parent)
{
    auto *label = new QLabel(html, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(8);
    return label;
}

// Returns the label it was given, so a label can be created, named and stored in one expression.
QLabel *named(QLabel *label, const char *name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// The game receives a function rather than a number, so it can draw a fresh value whenever it
// needs one. The draws come from the program's shared generator, GlobalModule::Rand.
frmPOC::frmPOC(QWidget *parent)
    : ToolWindow(parent), m_game([] { return GlobalModule::Rand.InRange(0, 1); })
{
    setObjectName(QStringLiteral("frmPOC"));
    setWindowTitle(QStringLiteral("Quorvane Proof-of-Concept"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // The fixed size keeps the prediction side at the place and width that btnHide_Action's shift
    // counts on.
    setFixedSize(480, 360);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));

    tabs->addTab(textPage(QStringLiteral(
                              "<p>This \"game\" is a greatly simplified display of the same kind of predictive "
                              "technology that Quorvane uses to study lottery drawings.</p>"
                              "<p>To play, click the two buttons on the \"Play\" tab in random order. After every "
                              "click the program tries to predict which button you will click next.</p>"
                              "<p>The left side of the \"Play\" tab shows the predictions. Hide it while you play, "
                              "by hand or by moving the window partly off the left side of the screen: seeing the "
                              "predictions would skew the results.</p>"
                              "<p>The predictions are shown to prove that the program does not make them \"after "
                              "the fact\".</p>"),
                          tabs),
                 QStringLiteral("Introduction"));

    auto *play = new QWidget(tabs);
    auto *predictionHeading = new QLabel(QStringLiteral("<b>Prediction Side</b>"), play);
    auto *hideNote = new QLabel(QStringLiteral("Hide this side of the window while playing!"), play);
    hideNote->setWordWrap(true);
    txtPredictions = new QPlainTextEdit(play);
    txtPredictions->setObjectName(QStringLiteral("txtPredictions"));
    txtPredictions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnHide = new QPushButton(QStringLiteral("Hide"), play);
    btnHide->setObjectName(QStringLiteral("btnHide"));
    btnHide->setToolTip(QStringLiteral("Click to automatically hide this side"));
    auto *playHeading = new QLabel(QStringLiteral("<b>Play Side</b>"), play);
    auto *instruction = new QLabel(QStringLiteral("Click these two buttons in random order."), play);
    instruction->setWordWrap(true);
    // The index is captured by value, because the loop variable is gone by the time a button is
    // clicked. Indexes start at 0 in the code and the object names, and at 1 in the captions:
    // index 0 is "Button 1".
    for (int i = 0; i < 2; ++i) {
        btnInput[i] = new QPushButton(QStringLiteral("Button %1").arg(i + 1), play);
        btnInput[i]->setObjectName(QStringLiteral("btnInput%1").arg(i));
        connect(btnInput[i], &QPushButton::clicked, this, [this, i] { btnInput_Action(i); });
    }
    // Stays empty until the first click, when btnInput_Action fills it.
    labClickCount = named(new QLabel(play), "labClickCount");
    labClickCount->setWordWrap(true);
    auto *moreNote = new QLabel(QStringLiteral("The more clicks you make, the more accurate the program becomes."), play);
    moreNote->setWordWrap(true);
    auto *recommend = new QLabel(
        QStringLiteral("We strongly recommend you make at least 64 clicks to accurately test this program."), play);
    recommend->setWordWrap(true);

    auto *left = new QVBoxLayout;
    left->addWidget(predictionHeading);
    left->addWidget(hideNote);
    left->addWidget(txtPredictions, 1);
    left->addWidget(btnHide, 0, Qt::AlignLeft);
    auto *right = new QVBoxLayout;
    right->addWidget(playHeading);
    right->addWidget(instruction);
    right->addWidget(btnInput[0]);
    right->addWidget(btnInput[1]);
    right->addWidget(labClickCount);
    right->addStretch(1);
    right->addWidget(moreNote);
    right->addWidget(recommend);
    // The prediction side takes the window's left 220 pixels, which Hide moves off screen.
    auto *playLayout = new QHBoxLayout(play);
    auto *leftSide = new QWidget(play);
    // A fixed width keeps long predictions from widening this side past the strip that Hide moves
    // off the screen; they wrap instead.
    leftSide->setFixedWidth(200);
    leftSide->setLayout(left);
    // Without the layout's default margins, the full 200 pixels go to the predictions.
    left->setContentsMargins(0, 0, 0, 0);
    playLayout->addWidget(leftSide);
    playLayout->addSpacing(12);
    playLayout->addLayout(right, 1);
    tabs->addTab(play, QStringLiteral("Play"));

    auto *results = new QWidget(tabs);
    auto *grid = new QGridLayout(results);
    // Puts one result on a grid row as caption, number and unit. The number label must exist
    // before the call, as its pointer is passed by value. The reference captures are fine because
    // the lambda is used just within this constructor.
    const auto addLine = [&](int row, const QString &caption, QLabel *number, const QString &word) {
        grid->addWidget(new QLabel(caption, results), row, 0);
        // The zero stays until CalcResults replaces it; for the percentage that takes a first
        // guess.
        number->setText(QStringLiteral("0"));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setMinimumWidth(60);
        grid->addWidget(number, row, 1);
        grid->addWidget(new QLabel(word, results), row, 2);
    };
    labNumberOfEntries = named(new QLabel(results), "labNumberOfEntries");
    labNumberOfGuesses = named(new QLabel(results), "labNumberOfGuesses");
    labCorrectGuesses = named(new QLabel(results), "labCorrectGuesses");
    labPercentCorrect = named(new QLabel(results), "labPercentCorrect");
    addLine(0, QStringLiteral("You made:"), labNumberOfEntries, QStringLiteral("entries."));
    addLine(1, QStringLiteral("This program made:"), labNumberOfGuesses, QStringLiteral("total guesses."));
    addLine(2, QStringLiteral("This program made:"), labCorrectGuesses, QStringLiteral("correct guesses."));
    addLine(3, QStringLiteral("Percent of correct guesses:"), labPercentCorrect, QStringLiteral("%"));
    auto *fifty = new QLabel(
        QStringLiteral("If this program were making blind, random guesses, the percent correct would be 50% correct. "
                       "Anything over 50% is indicative of this program's ability to detect the hidden "
                       "patterns/weighted influences in your clicking."),
        results);
    fifty->setWordWrap(true);
    grid->addWidget(fifty, 4, 0, 1, 3);
    // Row 5 holds nothing and takes the spare height, which keeps the lines together at the top.
    grid->setRowStretch(5, 1);
    // The unit column takes the spare width, so each number stays next to its caption.
    grid->setColumnStretch(2, 1);
    tabs->addTab(results, QStringLiteral("Results"));

    tabs->addTab(textPage(QStringLiteral(
                              "<p>The program assumes that a person's behaviour is not truly random, even when the "
                              "person tries hard to click at random, and that it shows patterns the person is "
                              "unaware of.</p>"
                              "<p>Lottery officials likewise try to make their drawings random, while non-random "
                              "influences may be at work: the weight of the ink on the balls, the thickness of "
                              "their plastic. Quorvane works to find such influences.</p>"
                              "<p>This \"Proof-of-Concept\" uses only a two-state neural depth of four, whereas "
                              "Quorvane's lottery analysis is far more advanced and uses a three-state neural "
                              "depth of up to 32.</p>"),
                          tabs),
                 QStringLiteral("How It Works"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(tabs);

    connect(btnHide, &QPushButton::clicked, this, &frmPOC::btnHide_Action);
    BindCloseItem(this);
}

void frmPOC::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPOC"), [] { return new frmPOC; });
}

void frmPOC::btnInput_Action(int index)
{
    GlobalModule::Trap("2DD", [&] {
        // Has to come first: the count and the prediction read below must already include this
        // click.
        m_game.click(index);
        const int count = m_game.entries();
        labClickCount->setText(QStringLiteral("You have clicked the buttons %1 %2")
                                   .arg(count)
                                   .arg(count == 1 ? QStringLiteral("time.") : QStringLiteral("times.")));
        // Each click adds one paragraph after a blank line: what was clicked, then the
        // prediction, written before the next click can be made.
        txtPredictions->moveCursor(QTextCursor::End);
        // insertPlainText writes at the cursor and replaces a selection, so the cursor is first
        // moved to the end, wherever the user had left it. The indexes are shown plus one: a click
        // on index 0 with a prediction of 1 reads "Button 1" and "button 2".
        txtPredictions->insertPlainText(
            QStringLiteral("\n\nYou clicked Button %1. This program predicts that you will click button %2 next.")
                .arg(index + 1)
                .arg(m_game.prediction() + 1));
        CurrentLine += 6;
        // Set after the insertion, when the maximum already counts the new lines, so the newest
        // prediction is in view.
        txtPredictions->verticalScrollBar()->setValue(txtPredictions->verticalScrollBar()->maximum());
        CalcResults();
    });
}

// Copies the totals from m_game anew on each call and adds nothing up itself, so calling it again
// changes no number.
void frmPOC::CalcResults()
{
    GlobalModule::Trap("032", [&] {
        labNumberOfEntries->setText(QString::number(m_game.entries()));
        labNumberOfGuesses->setText(QString::number(m_game.guesses()));
        labCorrectGuesses->setText(QString::number(m_game.correctGuesses()));
        // Before the first guess there is nothing to take a percentage of, so the label keeps the
        // "0" it was given in the constructor.
        if (m_game.guesses() > 0)
            labPercentCorrect->setText(m_game.percentCorrect());
    });
}

void frmPOC::btnHide_Action()
{
    // The x is absolute, so a second press leaves the window where it is. Where the leftmost
    // screen starts at 0, the window's first 220 pixels are hidden and about 260 of its 480
    // remain, which hold the Play side. The height on the screen does not change.
    move(-220, y());
}
