#pragma once

#include "core/ui/ToolWindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// "DBF to TXT Converter": turns a dBase table into separated text with CR line ends that
// the import windows read (the names line, an empty record line, one line per live record).
class frmDBFtoTXT : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmDBFtoTXT(QWidget *parent = nullptr);
    static void Register();

private Q_SLOTS:
    void btnSelect_Action();
    void btnConvert_Action();
    void bevHelp_Action();

private:
    void Enable(bool state);
    // True when the table was read whole and the text written.
    bool DBFtoTXT(const QString &output);

    QString fIN;
    QPushButton *btnSelect, *btnConvert;
    QLabel *labFieldSep;
    QComboBox *popFieldSep;
    QToolButton *bevHelp;
};
