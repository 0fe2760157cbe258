#pragma once

#include "main/Game.h"

#include <QWidget>

#include <array>

class DateControl;
class QCheckBox;
class QComboBox;
class QDate;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;
class UpDownArrows;
struct RunParameters;
struct StoredParameters;

// The "Projection Parameters" page of the main window: how many suggestions (or which
// wheel), the scope of the drawing history, the analysis depth, the analysis engine and the
// three filter families. Its controls edit the lottery's saved parameters; the page keeps
// them consistent with one another (the engine against the sectors and the rejection
// filters, two assertions against the rejections they contradict, the depth against the
// drawings in scope).
class ProjectionParametersPage : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectionParametersPage(QWidget *parent = nullptr);

    // Choosing a lottery, in the order the window runs the steps: ResetOptions; setGame;
    // (the drawing history is listed and the scope set); PopulateNOD and
    // selectPreferredCount; UpdateSliderDepth; applyParameters when the lottery has some.
    void ResetOptions();
    // Takes the lottery: the sector hint for its pool, the page's defaults, and its filter
    // groups enabled or disabled by its type.
    void setGame(const Game &game);
    // Refills the count list: the discrete counts, then the wheels that fit the lottery.
    void PopulateNOD();
    // Selects the row of GlobalModule::Suggestions discrete suggestions, or the first row
    // when the list does not reach it.
    void selectPreferredCount();
    // Refills the count list as the preferences ask now (Hide Wheels), keeping the chosen count
    // where the list still holds it, else selecting the preferred one.
    void refillCounts();
    // Loads saved parameters into the controls. A value that names no item leaves its
    // control as it was; the assertion mask applies only when the text had one.
    void applyParameters(const StoredParameters &parameters);
    // Reads the controls a run takes into `parameters`: the chosen row of the count list,
    // the scope date, the engine settings, the depth and every filter switch as ticked
    // (whether or not the lottery's type lets it be used).
    void readInto(RunParameters &parameters) const;

    // Scope and depth.
    void setScopeDate(const QDate &date); // and counts the drawings from it
    void UpdateScopeCount();
    void RefreshScopeCount();
    void SetMaxSliderDepth(int perLevel, int drawings);
    void UpdateSliderDepth();
    int ScopePopulation() const { return m_scopePopulation; }
    int HighestDepthAllowed() const { return m_highestDepthAllowed; }
    int Depth() const { return m_depth; }

    QLabel *labDrwDate;
    QComboBox *popNumberOfSuggestions;
    QGroupBox *GroupBox3;
    DateControl *dateControlNScope;
    QPushButton *btnAll;
    QLabel *labScopeCount;
    QGroupBox *GroupBox4;
    UpDownArrows *udTweak;
    QSlider *sliderDepth;
    QLabel *labDepth;
    QLabel *labDwgsReqd;
    QLabel *labInterp;
    QGroupBox *groupNeuralPattern;
    QComboBox *popEngine;
    QComboBox *popNPSectors;
    QComboBox *popNPThermalSize;
    QComboBox *popAnalysisType;
    QGroupBox *groupAssFilters;
    std::array<QCheckBox *, 7> chkAssertion{};
    QPushButton *btnSet;
    QGroupBox *GroupRejFilters;
    std::array<QCheckBox *, 14> chkFilters{};
    QPushButton *btnSet2;
    QGroupBox *GroupLimitationDeviation;
    std::array<QRadioButton *, 3> radNLD{};
    QGroupBox *GroupLimitation;
    std::array<QCheckBox *, 10> chkLimiters{};
    QPushButton *btnPrintSettings;
    QPushButton *btnNext;
    QToolButton *bevHelp;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Return presses Next, the page's default button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Scripts drive the page through the handlers a user's action runs.
    friend class MainWindowScriptBridge;

    QWidget *buildScope();
    QWidget *buildDepth();
    QWidget *buildEngine();
    QWidget *buildAssertions();
    QWidget *buildRejections();
    QWidget *buildDeviation();
    QWidget *buildLimitations();
    void setFocusOrder();
    void placeSet2();

    void EnableFilters(bool available);
    void selectEngine(int index);
    void popEngine_Change();
    void SetFilters();
    void popNPThermalSize_Open();
    void sliderDepth_ValueChanged();
    void udTweak_Down();
    void udTweak_Up();
    void chkAssertion_Action(int index);

    Game m_game;
    int m_scopePopulation = 0;
    int m_highestDepthAllowed = 0;
    int m_depth = 0;
    QWidget *m_set2Place = nullptr; // keeps btnSet2's place inside the rejection group's frame
};
