#pragma once

#include "core/ui/ToolWindow.h"
#include "wheels/ImportedWheel.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// "Wheel Importer": turns a wheel kept as plain text (one ticket per line, the numbers of a
// ticket separated by any one character that is not a digit) into a user wheel, with the
// guarantee the user states. It closes itself once the wheel is stored.
class frmWheelImporter : public ToolWindow
{
public:
    explicit frmWheelImporter(QWidget *parent = nullptr);

    static void Register();

private:
    void btnSelect_Action();
    void GetWheel(const QString &path);
    void Able(bool on);
    void setImportable(bool on);
    void popNumbersDrawn_Change();
    QString GenFileName() const;
    void btnImport_Action();

    ImportedWheel m_wheel; // WheelData, Separator, NumbersDrawn, WheelSize, WheelPoolSize

    QPushButton *btnSelect;
    QLabel *labStatus;
    QLabel *labNumberSeparatorCaption;
    QLabel *labNumberSeparator;
    QLabel *labNumbersDrawnCaption;
    QLabel *labNumbersDrawn;
    QLabel *labWheelPoolSizeCaption;
    QLabel *labWheelPoolSize;
    QLabel *labWheelSizeCaption;
    QLabel *labWheelSize;
    std::array<QLabel *, 5> lab{};
    QComboBox *popNumbersDrawn;
    QComboBox *popMatch;
    QPushButton *btnImport;
    QToolButton *bevHelp;
};
