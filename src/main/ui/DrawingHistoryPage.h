#pragma once

#include "main/DrawingStore.h"
#include "main/Game.h"

#include <QWidget>

#include <QList>

#include <array>
#include <exception>
#include <memory>
#include <optional>

class DrawingHistoryModel;
class ExportRun;
class MonthCalendar;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;
class QToolButton;

// The "Drawing History" page of the main window: the chosen lottery's stored drawings,
// newest first, and the form in which the user enters, replaces and deletes a drawing of a
// date chosen in the calendar or in the list. The main window hosts it, hands it the chosen
// lottery and reads the drawing date and count back.
class DrawingHistoryPage : public QWidget
{
    Q_OBJECT

public:
    explicit DrawingHistoryPage(QWidget *parent = nullptr);
    ~DrawingHistoryPage() override;

    // Shapes the form and the list for the lottery, lists its drawings and moves the drawing
    // date to the next drawing day after the newest of them.
    void setGame(const Game &game);
    // No lottery: the heading, the list and the 24 boxes emptied.
    void clearGame();

    // Drawings listed by the last reload.
    int NumberOfDrawings() const;
    // The date under which Enter stores and Delete removes a drawing: "YYYY-MM-DD", or empty.
    QString SelectedDate() const;
    // The oldest listed drawing's date, "YYYY-MM-DD"; empty when none is listed.
    QString earliestDrawingDate() const;

    QLabel *labLottery;
    QToolButton *bevAlert;
    QTableView *listLottery;
    QLabel *StaticText1;
    QLineEdit *txtDate;
    MonthCalendar *calMain;
    QGroupBox *groupEntry;
    std::array<QLabel *, 24> labDraw{};
    std::array<QLineEdit *, 24> txtDraw{};
    QGroupBox *groupStats;
    QTextEdit *txtStats;
    QPushButton *btnClear;
    QPushButton *btnUpdate;
    QPushButton *btnDeleteRecord;
    QPushButton *btnEnterNumbers;
    QPushButton *btnParse;
    QToolButton *bevHelp; // the page's member of the help buttons, index 0
    // Shown while a virtual lottery's drawings are gathered; ends the gathering.
    QPushButton *btnStopGathering;

Q_SIGNALS:
    // A drawing was stored or deleted; the history has been reloaded.
    void historyChanged();
    // The next drawing date after a reload, for the date the suggestions are for.
    void nextDrawingDateChanged(const QDate &date);
    // A virtual lottery's drawings, gathered on a worker after setGame returned, are listed.
    void drawingsGathered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildList();
    void buildDateColumn();
    void buildEntryGroup();
    void buildButtons();
    void layOut();
    void setFocusOrder();

    void UpdateTab1();
    void UpdateList();
    // Lists what a load gave, or says why there is nothing.
    void showLoaded(std::optional<QList<StoredDrawing>> drawings, const QString &error,
                    const QStringList &leftOut);
    // A virtual lottery's listing: its table filled anew when a member changed, and its rows
    // read, on a worker, the heading telling the progress and btnStopGathering ending it.
    void gatherVirtualLottery();
    void CalcNextDwgDate();
    void DisplayCalendar(const QDate &date);
    void ClearDraws();
    void ValidateInput();
    void HideStats(bool enabled);
    void ShowStats();
    void SortNumbers();
    bool CheckNumberRange();
    bool CheckNumberDuplicates();
    // True when the drawing date is today or earlier, or the user wants a later one all the same.
    bool ConfirmFutureDate();
    bool PushToDatabase();
    QStringList boxTexts() const;
    void showMessages(const QStringList &messages);
    void setSelectedDate(const QString &sqlDate);

    void btnClear_Action();
    void btnParse_Action();
    void btnEnterNumbers_Action();
    void btnDeleteRecord_Action();
    void btnUpdate_Action();
    void txtDraw_TextChange(int index);
    void calMain_DayClicked(int day, int month, int year, int unused);
    void calMain_SelectionChanged();
    void listLottery_CellClick(int row);
    void txtDate_MouseDown();
    // True for the Tab that comes right after a full box moved the focus on by itself.
    bool swallowTabAfterAutoMove(QEvent *event);

    DrawingHistoryModel *m_history;
    std::unique_ptr<ExportRun> m_gathering; // the listing of a virtual lottery under way
    Game m_game;
    QString m_selectedDate;
    // Where a full box moved the focus by itself, until the next key or focus change there.
    QWidget *m_autoMovedTo = nullptr;
};
