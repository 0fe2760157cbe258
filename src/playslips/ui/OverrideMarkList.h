#pragma once

#include "playslips/PlayslipDefinition.h"
#include "playslips/SlipUnits.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QTableWidget;

// The mark list `listMarkCoords` of every mark's position, with "Ignore Sizing Controls and
// Allow Override" and the Load, Save and Copy of its tab-delimited lines. While the box is
// ticked the H and V cells are edited in place and the list is kept as it is: the wizard
// offers its computed marks through replaceComputed(), which then changes nothing.
class OverrideMarkList : public QWidget
{
    Q_OBJECT

public:
    explicit OverrideMarkList(QWidget *parent = nullptr);

    // The rows in the plain form of the definition and the exchange files; the list shows the
    // coordinates in the user's number form and reads a hand edit in that form.
    QList<OverrideMark> marks() const;
    // Rows from a definition or a file, coordinates in the plain form.
    void setMarks(const QList<OverrideMark> &marks);
    // The computed marks replace the list unless override is allowed; true when they did.
    bool replaceComputed(const QList<OverrideMark> &marks);

    bool allowOverride() const;
    void setAllowOverride(bool allow);

    // The unit of the coordinates. With `convert` (the user switched units) every H and V cell
    // is rewritten in the new unit from its exact value, hand edits read as they stand.
    void setUnit(SlipUnit unit, bool convert);
    SlipUnit unit() const { return m_unit; }

    // The lottery's name, which the suggested name of the Save file begins with.
    void setLotteryName(const QString &name) { m_lotteryName = name; }

    QCheckBox *chkAllowOverride;
    QTableWidget *listMarkCoords;
    QPushButton *btnImportOverrides;
    QPushButton *btnExportOverrides;
    QPushButton *btnCopyOverride;

Q_SIGNALS:
    // The definition counts as changed: the wizard enables its Save button.
    void changed();
    // The pointer entered the list (`picture` is "PSW_1_7") or left it (empty: the page's
    // own picture comes back). The help text stays.
    void hint(const QString &picture);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillRows(const QList<OverrideMark> &marks);
    void rowsChanged();
    void btnImportOverrides_Action();

    SlipUnit m_unit = SlipUnit::Millimeters;
    QString m_lotteryName;
};
