#pragma once

#include "scripting/ScriptMainWindow.h"

class frmMain;

// The main window as the scripting laboratory's built-ins drive it: each setter goes through
// the handler that the user's action on the same control runs, synchronously, so a script's
// calls act in its order exactly as clicks would.
class MainWindowScriptBridge final : public scripting::ScriptMainWindow
{
public:
    explicit MainWindowScriptBridge(frmMain &window) : w(window) {}

    // The bridge over the program's one main window.
    static MainWindowScriptBridge &instance();

    QStringList suggestions() const override;
    void setSuggestions(const QStringList &rows) override;
    QString analysis() const override;
    QString notes() const override;
    void setNotes(const QString &text) override;

    int lotteryCount() const override;
    QString lotteryText() const override;
    void selectLottery(int index) override;
    bool pressStart() override;

    int choiceCount(Choice choice) const override;
    int choiceIndex(Choice choice) const override;
    void setChoiceIndex(Choice choice, int index) override;

    QString depthText() const override;
    void setDepthPosition(int position) override;
    QDate scope() const override;
    void setScope(const QDate &date) override;

    int filterCount(Filters group) const override;
    bool filterOn(Filters group, int box) const override;
    bool filterEnabled(Filters group, int box) const override;
    void setFilter(Filters group, int box, bool on) override;

    int deviationCount() const override;
    bool deviationOn(int button) const override;
    void setDeviation(int button) override;

private:
    frmMain &w;
};
