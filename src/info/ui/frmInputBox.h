#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for one line of text. The caller sets the public fields, then GetInput runs the
// dialog modally and gives the text confirmed with OK; after Cancel it gives the empty
// text and result() is Rejected, which is how a caller tells the two apart.
class frmInputBox : public QDialog
{
    Q_OBJECT

public:
    explicit frmInputBox(QWidget *parent = nullptr);

    QString Prompt;
    QString DefaultValue;
    QString Mask; // see EntryMask; empty for none
    QString DialogTitle;
    int LimitText = 0; // the most characters the field takes; 0 for no limit

    QString GetInput();

private Q_SLOTS:
    void btnOK_Action();
    void btnCancel_Action();

private:
    QString m_answer;
    QLabel *labQuery;
    QLineEdit *txtResponse;
    QPushButton *btnCancel;
    QPushButton *btnOK;
};
