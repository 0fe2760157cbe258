/*
 * Declares a window whose slots work in sequence, load, preprocess, tick and save, and share the
 * input path and the table of fields.
 */
#pragma once

#include "core/ui/ToolWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "Field Stripper": keeps the ticked fields of every line of a delimited file.
class frmFieldStripper : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmFieldStripper(QWidget *parent = nullptr);
    static void Register();

private Q_SLOTS:
    void btnLoad_Action();
    void btnPreprocess_Action();
    void listFields_CellClick();
    void btnSave_Action();

private:
    void enableSplitting(bool on);
    QString delimiter() const;

    // Path of the loaded input; empty means that there is nothing to save from.
    QString fIN;
    // File name of the input without its folder.
    QString DefaultFileName;
    QLabel *labFilePath, *labFieldDelimiter;
    QPlainTextEdit *txtPreview;
    QComboBox *popDelimiter;
    QCheckBox *chkIgnore1st;
    QPushButton *btnLoad, *btnPreprocess, *btnCancel, *btnSave;
    QTableWidget *listFields;
};
