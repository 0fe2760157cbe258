#pragma once

#include "core/ui/ToolWindow.h"
#include "database/BrowserSearch.h"

#include <QString>

class QSlider;
class QTabWidget;
class QToolButton;
class RecordNavigator;
class frmSearch;

// "Database Browser": the rows of LOTDEF, LOTTERIES and WHEELS, one record at a time, on three
// pages. Each page has a record navigator whose caption tells "Record n of m", a slider to
// jump through the records, a search button that shows or hides the Search window for that
// page's table, and a help button. Nothing in the window changes the database.
class frmDataBrowser : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmDataBrowser(QWidget *parent = nullptr);
    static void Register();

    // The table the Search window works on: "LOTDEF", "LOTTERIES" or "WHEELS"; empty until a
    // search button has shown it.
    QString TABLE;

    // Gives `query` to the navigator of `table`, runs it and shows its first record.
    void ApplyQuery(const QString &table, const BrowserSearch::Query &query);

    bool searchOpen() const { return SearchOpen; }
    // True while a search runs off the window thread.
    bool isSearching() const;
    int recordNumber(int page) const { return m_pages[page].recordNumber; }

    QTabWidget *tabMain;
    RecordNavigator *LDDataControl;
    RecordNavigator *LODataControl;
    RecordNavigator *WHDataControl;
    QSlider *slidLD;
    QSlider *slidLO;
    QSlider *slidWH;
    QToolButton *bevSearch[3];
    QToolButton *bevHelp[3];
    frmSearch *search;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Page
    {
        RecordNavigator *navigator = nullptr;
        QSlider *slider = nullptr;
        int recordNumber = 1;
        const char *updateCode;
        const char *sliderCode;
    };
    enum { LD, LO, WH };

    void Event_Open();
    void Update(int page);
    void moved(int page, int newRecordNumber);
    void slider_ValueChanged(int page);
    void bevSearch_Action(int index);
    void bevHelp_Action();
    QWidget *buildPage(int page, const QString &table, const QString &query, int pageStep);

    Page m_pages[3];
    bool SearchOpen = false;
};
