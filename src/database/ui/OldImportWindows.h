#pragma once

#include "core/ui/ToolWindow.h"
#include "database/OldDatabaseImport.h"

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;
class Worker;

// The frame of "Import v6 Database" and "Import v7 Database": choose the kinds of lotteries,
// then Select picks the old file and the import runs on a thread of its own with its own
// connection, so the window stays live; Stop (or closing the window) ends it after the lottery
// under way has been rolled back. The results list each lottery brought over and each one, or
// each drawing, that was refused. Select works once per opening of the window, and only on a
// database without lotteries, or to finish an import of the same file that was cut short;
// otherwise it offers the forced rebuild.
class OldImportWindow : public ToolWindow
{
public:
    QLabel *Label2;
    QGroupBox *GroupBox1;
    std::array<QRadioButton *, 3> rad1;
    QCheckBox *chkVirtual = nullptr; // version 7 only
    QPushButton *btnSelect;
    QPushButton *btnStop;
    QLabel *Label1;
    QTextEdit *txtResults;
    QPushButton *btnClose;
    QToolButton *bevHelp;

    bool isRunning() const;

protected:
    OldImportWindow(OldDatabaseImport::Version version, QWidget *parent);
    ~OldImportWindow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Texts;
    static const Texts &textsOf(OldDatabaseImport::Version version);
    void btnSelect_Action();
    void btnStop_Action();
    void finished();
    void appendLine(const QString &line);
    static QString arrivalLine(const OldDatabaseImport::Arrival &arrival);
    static QString refusalLine(const OldDatabaseImport::Refusal &refusal);

    const Texts &m_texts;
    OldDatabaseImport::Version m_version;
    std::unique_ptr<Worker> m_worker;
    std::shared_ptr<OldDatabaseImport::Outcome> m_outcome;
};

class frmImpV6DB : public OldImportWindow
{
public:
    explicit frmImpV6DB(QWidget *parent = nullptr);
    static void Register();
};

class frmImpV7DB : public OldImportWindow
{
public:
    explicit frmImpV7DB(QWidget *parent = nullptr);
    static void Register();
};
