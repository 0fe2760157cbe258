#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace scripting {

// What the lottery built-ins need of the program's main window: its suggestion list,
// analysis report and notes, the lottery chooser and Start, and the projection parameters.
// Every setter acts as the user's action on the same control does: the control's own change
// handling (loading a lottery, the engine's rule for the rejection filters, the assertions'
// rule, the depth labels, the scope count) has run when it returns. Indexes that name no
// entry are the caller's business: the window is handed only valid ones.
//
// The main window's area implements it over the real window; tests may use a fake. A run
// without a main window (the command-line runner, headless tests) has none.
class ScriptMainWindow
{
public:
    virtual ~ScriptMainWindow() = default;

    // The suggestion list (one text per row, first row first), the analysis report of the
    // last run and the notes as shown. Rows set are listed as a run's are (counted, ready to
    // print, export, edit, copy and save) for the lottery shown. setNotes writes no file.
    virtual QStringList suggestions() const = 0;
    virtual void setSuggestions(const QStringList &rows) = 0;
    virtual QString analysis() const = 0;
    virtual QString notes() const = 0;
    virtual void setNotes(const QString &text) = 0;

    // The lottery chooser: its entry count, the shown entry's text, and the choice of entry
    // `index` (0 <= index < lotteryCount()), which loads that lottery; nothing while a
    // suggestion run keeps the chooser locked.
    virtual int lotteryCount() const = 0;
    virtual QString lotteryText() const = 0;
    virtual void selectLottery(int index) = 0;
    // Presses Start: the Start handling runs to its end (checks, questions, the generator
    // started on the parameters read now) and returns without waiting for the run; true
    // when the run started, false when Start refused it (its message told the user why).
    virtual bool pressStart() = 0;

    // The pop-up menus of the suggestion engine.
    enum class Choice { Mode, Engine, Sectors, SamplingSize };
    virtual int choiceCount(Choice choice) const = 0;
    virtual int choiceIndex(Choice choice) const = 0;
    virtual void setChoiceIndex(Choice choice, int index) = 0;

    // The depth: the label's text ("-" until the slider first moves, else the depth), and
    // the slider's position (0 to 255; the depth is the position plus 1).
    virtual QString depthText() const = 0;
    virtual void setDepthPosition(int position) = 0;

    // The first date of the scope; a new date recounts the drawings in scope and moves the
    // depth to the highest level they allow.
    virtual QDate scope() const = 0;
    virtual void setScope(const QDate &date) = 0;

    // The three groups of filter check boxes, box i of a group counted from 0.
    enum class Filters { Assertion, Rejection, Limitation };
    virtual int filterCount(Filters group) const = 0;
    virtual bool filterOn(Filters group, int box) const = 0;
    virtual bool filterEnabled(Filters group, int box) const = 0;
    virtual void setFilter(Filters group, int box, bool on) = 0;

    // The limitation deviation's radio buttons (±1 σ, ±2 σ, ±3 σ).
    virtual int deviationCount() const = 0;
    virtual bool deviationOn(int button) const = 0;
    virtual void setDeviation(int button) = 0;
};

} // namespace scripting
