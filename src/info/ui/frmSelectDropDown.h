#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// Asks for one choice out of a short list. The caller sets the window title and the public
// fields; GetInput runs the dialog modally and gives the chosen entry's position counted
// from 1, or 0 after Cancel (and for an empty list).
class frmSelectDropDown : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectDropDown(QWidget *parent = nullptr);

    QString Prompt;
    QStringList Values; // the entries, in order, as given (not trimmed, empty ones kept)
    QString ButtonCaption;

    int GetInput();

private Q_SLOTS:
    void btnCancel_Action();
    void btnPrimary_Action();

private:
    int m_response = 0;
    QLabel *labCaption;
    QComboBox *popDropDown;
    QPushButton *btnPrimary;
    QPushButton *btnCancel;
};
