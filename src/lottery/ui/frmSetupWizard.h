#pragma once

#include "lottery/LotteryDefinition.h"

#include <QDialog>

#include <array>
#include <memory>

class HttpGet;
class MainWindowHooks;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class Worker;

// "Lottery Setup Wizard": defines a new lottery, either from the catalogue of built-in
// lotteries chosen by locale and name, or by hand, one question per page. Its pages 0 to 10
// are the catalogue choice, name, type, numbers drawn, numbers played, pool, bonus pool,
// second bonus pool, days and time, summary and loading. Which of them Next and Back visit is
// the page path of the lottery type. Creating a built-in lottery loads its past drawings from
// the dataset files or the data service on the last page. While the wizard is open the main
// window is hidden; however it closes, the main window rebuilds its lottery list and shows.
class frmSetupWizard : public QDialog
{
    Q_OBJECT

public:
    // `mainWindow` may be null (tests): nothing is hidden, rebuilt or shown then.
    explicit frmSetupWizard(MainWindowHooks *mainWindow = nullptr, QWidget *parent = nullptr);
    ~frmSetupWizard() override;

    // Makes the wizard reachable by its name "frmSetupWizard" for the menus and the main
    // window's lottery list, with the registered main window as the one it hides.
    static void Register();

    // The definition being built and the page model, as the pages show them.
    const LotteryDefinition &definition() const { return d; }
    QString path() const { return Path; }
    int currentPos() const { return CurrentPos; }
    bool valuesLoaded() const { return ValuesLoaded; }

    QLabel *ImageWell2;
    QStackedWidget *PagePanel1;
    HttpGet *HTTPSock;
    std::array<QToolButton *, 12> bevHelp{}; // member 10 does not exist
    std::array<QPushButton *, 9> btnBack{};
    std::array<QPushButton *, 8> btnNext{};

    // Page 0.
    QLabel *labQuestion0;
    QLabel *StaticText36;
    QComboBox *popLocale;
    QLabel *labLotteryName;
    QComboBox *popLotteryName;
    QLabel *labExample0;
    QLabel *labStatus;
    QPushButton *btnRefresh;
    QPushButton *btnYes;
    QPushButton *btnNo;
    // Page 1.
    QLineEdit *txtLotteryName;
    // Page 2.
    QComboBox *popLotteryType;
    QLabel *labExample2;
    // Pages 3 to 7.
    QComboBox *popNumbersDrawn;
    QComboBox *popNumbersPlayed;
    QComboBox *popMinPool;
    QComboBox *popMaxPool;
    QComboBox *popMinBonusPool1;
    QComboBox *popMaxBonusPool1;
    QComboBox *popMinBonusPool2;
    QComboBox *popMaxBonusPool2;
    // Page 8.
    std::array<QCheckBox *, 7> chkDay{};
    QPushButton *btnClearAll;
    QPushButton *btnSelectAll;
    QComboBox *popTime;
    // Page 9.
    QLabel *labName;
    QLabel *labLotteryType;
    QLabel *labNumberPool;
    QLabel *labBonPoolCap;
    QLabel *labBonusPool;
    QLabel *labBonPoolCap2;
    QLabel *labBonusPool2;
    QLabel *labNumbersDrawn;
    QLabel *labNumbersPlayed;
    QLabel *labDrawDays;
    QLabel *labDrawTimes;
    QPushButton *btnFinish;
    // Page 10.
    QLabel *labLoading;
    QLabel *labLoadResults;
    QPushButton *btnDone;

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Building the window (frmSetupWizardLayout.cpp).
    void buildFrame();
    QWidget *buildPage0();
    QWidget *buildQuestionPage(int page, const QString &title, const QString &question, const char *titleName,
                               const char *questionName);
    void buildPages();
    void buildSummaryPage(QWidget *page);
    void buildLoadingPage(QWidget *page);
    void addBottomRow(QWidget *page, int pageNumber, int back, int next);
    void connectHandlers();

    // The spine.
    void Event_Open();
    void Event_Close();
    void resetToStandard();
    bool _mnuClose_Action();
    void showPage();
    void chooseDefault(int page);
    void chooseFirstPageDefault(bool shown);
    void btnYes_Action();
    void btnNo_Action();
    void txtLotteryName_TextChange();
    void btnNext_Action();
    void btnBack_Action();
    void bevHelp_Action();
    void btnRefresh_Action();
    void btnDone_Action();

    // Pages and values.
    void popLotteryType_Change();
    void popNumbersDrawn_Change();
    void poolLabel(QLabel *label, QComboBox *lowest, QComboBox *highest);
    void chkDay_Action();
    void btnSelectAll_Action();
    void btnClearAll_Action();
    void SetMaxPool(int highest);
    void SetValues();
    void ReadValues();
    void UpdateSummary();
    void selectTime(const QString &time);

    // Catalogue choice.
    void PopulateLocale();
    void popLocale_Change();
    void popLotteryName_Change();
    bool askNotListed(const QString &refreshOffer);
    void customLotteryStep();
    // The chosen catalogue entry into the draft; false, told when it is damaged, when there is none.
    bool LoadSettings();

    // Creation and loading.
    void btnFinish_Action();
    void FillLottery();
    void Download();
    void HTTPSock_PageReceived(const QByteArray &body);
    void storeDownload();
    void HTTPSock_Error(const QString &text);
    void HTTPSock_ReceiveProgress();
    void setWaiting(bool waiting);
    // The main window rebuilds its lottery list and shows the lottery this wizard created.
    void rebuildMainList();
    // Shows `message` on the loading page and offers the import window (without a data service).
    void offerImport(const QString &message);

    // Catalogue upkeep.
    void ReportLotteryCount();
    void RebuildLOTDEF();
    void RefreshLotteryList();
    bool GetData(int *added, QString *message);

    MainWindowHooks *m_main;
    QString m_created;         // the name of the lottery this wizard created, once it has
    bool m_openImport = false; // the user asked for the import window after the creation
    LotteryDefinition d;
    QString Path;
    int CurrentPos = 0;
    bool ValuesLoaded = false;
    bool Flag = false;
    bool m_opened = false;
    bool m_closing = false;
    bool m_waiting = false;
    // A downloaded history is read on a worker; what it read waits in m_download.
    struct HistoryRead;
    std::shared_ptr<HistoryRead> m_download;
    std::unique_ptr<Worker> m_reader;
};
