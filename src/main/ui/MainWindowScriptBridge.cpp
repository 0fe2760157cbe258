/*
 * Carries out a script's reads and commands on the widgets of the main window. Reads take the
 * present state from the controls or the suggestion model, and nothing is cached here. Commands go
 * through a method of the window or of a page, or change the control itself so that its own
 * signals bring on the rest. Two helpers turn the scripting interface's choices and filter groups
 * into the widgets of the parameters page, and the methods for choices and filters go through
 * them.
 */
#include "main/ui/MainWindowScriptBridge.h"

#include "core/ui/DateControl.h"
#include "main/SuggestionListModel.h"
#include "main/ui/AnalysisPage.h"
#include "main/ui/NotesPage.h"
#include "main/ui/ProjectionParametersPage.h"
#include "main/ui/ResultsPage.h"
#include "main/ui/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextEdit>

#include <span>

namespace {

// The enumerators and the widget names cross over: Mode is popEngine, while Engine is
// popAnalysisType. A value without a case gives null, and the callers dereference the result, so a
// new enumerator needs its case here.
QComboBox *choiceBox(const ProjectionParametersPage &page, scripting::ScriptMainWindow::Choice choice)
{
    using Choice = scripting::ScriptMainWindow::Choice;
    switch (choice) {
    case Choice::Mode:
        return page.popEngine;
    case Choice::Engine:
        return page.popAnalysisType;
    case Choice::Sectors:
        return page.popNPSectors;
    case Choice::SamplingSize:
        return page.popNPThermalSize;
    }
    return nullptr;
}

// The span views the page's own boxes and copies none, so it must not outlive the page. A group
// without a case gives an empty span, whose count is 0 and which has no valid index.
std::span<QCheckBox *const> filterBoxes(const ProjectionParametersPage &page,
                                        scripting::ScriptMainWindow::Filters group)
{
    using Filters = scripting::ScriptMainWindow::Filters;
    switch (group) {
    case Filters::Assertion:
        return page.chkAssertion;
    case Filters::Rejection:
        return page.chkFilters;
    case Filters::Limitation:
        return page.chkLimiters;
    }
    return {};
}

} // namespace

MainWindowScriptBridge &MainWindowScriptBridge::instance()
{
    // Built on the first call from the window that frmMain::instance() gives at that moment; later
    // calls return the same bridge, still bound to that window.
    static MainWindowScriptBridge bridge(*frmMain::instance());
    return bridge;
}

QStringList MainWindowScriptBridge::suggestions() const
{
    return w.resultsPage->suggestionModel->suggestions();
}

void MainWindowScriptBridge::setSuggestions(const QStringList &rows)
{
    w.listPostedSuggestions(rows);
}

QString MainWindowScriptBridge::analysis() const
{
    return w.analysisPage->txtAnalysis->toPlainText();
}

QString MainWindowScriptBridge::notes() const
{
    return w.notesPage->txtNotes->toPlainText();
}

void MainWindowScriptBridge::setNotes(const QString &text)
{
    // The text change enables or disables Delete, as typing does.
    w.notesPage->replaceNoteText(text);
}

int MainWindowScriptBridge::lotteryCount() const
{
    return w.popSelectLottery->count();
}

QString MainWindowScriptBridge::lotteryText() const
{
    return w.popSelectLottery->currentText();
}

void MainWindowScriptBridge::selectLottery(int index)
{
    // A run belongs to the lottery it started for: while it runs the chooser is locked, for
    // a script as for the user.
    if (w.popSelectLottery->isEnabled())
        w.selectLottery(index);
}

bool MainWindowScriptBridge::pressStart()
{
    return w.btnStart_Action();
}

int MainWindowScriptBridge::choiceCount(Choice choice) const
{
    return choiceBox(*w.parametersPage, choice)->count();
}

// QComboBox reports -1 when no entry is current.
int MainWindowScriptBridge::choiceIndex(Choice choice) const
{
    return choiceBox(*w.parametersPage, choice)->currentIndex();
}

void MainWindowScriptBridge::setChoiceIndex(Choice choice, int index)
{
    // The mode's rule runs even when the entry stays, as the chooser's change would.
    if (choice == Choice::Mode)
        w.parametersPage->selectEngine(index);
    else
        choiceBox(*w.parametersPage, choice)->setCurrentIndex(index);
}

QString MainWindowScriptBridge::depthText() const
{
    return w.parametersPage->labDepth->text();
}

void MainWindowScriptBridge::setDepthPosition(int position)
{
    ProjectionParametersPage &page = *w.parametersPage;
    {
        // With the slider's signals held back, setValue cannot bring on the handler through them,
        // so the direct call below decides when it runs. The inner block ends the blocking before
        // that call. QSlider keeps the value within its range, so the labels must be made from the
        // slider and not from `position`.
        const QSignalBlocker quiet(page.sliderDepth);
        page.sliderDepth->setValue(position);
    }
    // The labels follow even when the slider stays where it was.
    page.sliderDepth_ValueChanged();
}

QDate MainWindowScriptBridge::scope() const
{
    return w.parametersPage->dateControlNScope->date();
}

void MainWindowScriptBridge::setScope(const QDate &date)
{
    w.parametersPage->setScopeDate(date);
}

int MainWindowScriptBridge::filterCount(Filters group) const
{
    return int(filterBoxes(*w.parametersPage, group).size());
}

// `box` counts from 0 and must be below filterCount(group): with a count of 3, the valid values
// are 0 to 2. The same holds for filterEnabled and setFilter.
bool MainWindowScriptBridge::filterOn(Filters group, int box) const
{
    return filterBoxes(*w.parametersPage, group)[std::size_t(box)]->isChecked();
}

bool MainWindowScriptBridge::filterEnabled(Filters group, int box) const
{
    return filterBoxes(*w.parametersPage, group)[std::size_t(box)]->isEnabled();
}

// setChecked emits toggled only when the state changes, so setting a box to the state it already
// has runs no rule.
void MainWindowScriptBridge::setFilter(Filters group, int box, bool on)
{
    // A change of an assertion box runs its rule through the box's own toggled signal.
    filterBoxes(*w.parametersPage, group)[std::size_t(box)]->setChecked(on);
}

int MainWindowScriptBridge::deviationCount() const
{
    return int(w.parametersPage->radNLD.size());
}

bool MainWindowScriptBridge::deviationOn(int button) const
{
    return w.parametersPage->radNLD[std::size_t(button)]->isChecked();
}

// Only switches a button on: within an exclusive group Qt releases the button chosen before.
// `button` runs from 0 to deviationCount() - 1.
void MainWindowScriptBridge::setDeviation(int button)
{
    w.parametersPage->radNLD[std::size_t(button)]->setChecked(true);
}
