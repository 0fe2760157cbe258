#pragma once

#include "playslips/PlayslipDefinition.h"
#include "playslips/SlipUnits.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The special marks of a playslip: the list `listSpecialMarks` and its editor (add, change,
// delete, clear, and Load, Save and Copy of the tab-delimited lines). The wizard embeds it as
// its special-marks page, fills it from a definition with setMarks() and reads it back with
// marks() when it saves.
class SpecialMarkEditor : public QWidget
{
    Q_OBJECT

public:
    explicit SpecialMarkEditor(QWidget *parent = nullptr);

    // The rows in the plain form of the definition and the exchange files ("12.5"); the list
    // shows the coordinates in the user's number form ("12,5" under de_DE) and reads what is
    // typed there in that form. A coordinate that is no number keeps its text.
    QList<SpecialMark> marks() const;
    void setMarks(const QList<SpecialMark> &marks);

    // The unit of the coordinates. With `convert` (the user switched units) every H and V cell
    // is rewritten in the new unit from its exact value; the entry fields are left as typed.
    // Without it (a definition is being read) only the labels and the format change.
    void setUnit(SlipUnit unit, bool convert);
    SlipUnit unit() const { return m_unit; }
    QString UOMFormat() const { return SlipUnits::UOMFormat(m_unit); }

    // The lottery's name, which the suggested name of the Save file begins with.
    void setLotteryName(const QString &name) { m_lotteryName = name; }

    // The row of the last cell click, which Change rewrites.
    int CurrentRow = 0;

    QTableWidget *listSpecialMarks;
    QLabel *labMarkName;
    QLineEdit *txtMarkName;
    QLabel *labSMH;
    QLineEdit *txtSMH;
    QLabel *labUOM14;
    QLabel *labSMV;
    QLineEdit *txtSMV;
    QLabel *labUOM15;
    QPushButton *btnImport;
    QPushButton *btnExportSpecial;
    QPushButton *btnClear;
    QPushButton *btnCopySpecial;
    QPushButton *btnNew;
    QPushButton *btnDelete;
    QPushButton *btnAdd;

Q_SIGNALS:
    // The definition counts as changed: the wizard enables its Save button.
    void changed();
    // The pointer is over a coordinate field: the page shows `picture` and `helpText`;
    // both empty when it leaves (the page's own picture and text come back).
    void hint(const QString &picture, const QString &helpText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EnableAdd();
    void AbleSpecialControls(bool enable);
    void ClearSpecialInput();
    void listSpecialMarks_CellClick(int row);
    void btnNew_Action();
    void btnAdd_Action();
    void btnDelete_Action();
    void btnImport_Action();
    void btnExportSpecial_Action();
    void btnCopySpecial_Action();
    void writeRow(int row, const QString &name);

    SlipUnit m_unit = SlipUnit::Millimeters;
    QString m_lotteryName;
};
