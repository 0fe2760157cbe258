#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

// "About Quorvane": a borderless box beside the splash picture with the product's name, its
// version, the copyright line, the reserved-rights notice and the credits. Modal; OK, Return,
// Escape and File > Close close it. It changes nothing.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    // Makes the window reachable by its name "frmAbout".
    static void Register();

private:
    void Event_Open();

    QPushButton *btnOK;
    QLabel *ImageWell1;
    QLabel *labTitle;
    QLabel *labProgramVersion;
    QLabel *labCopyright;
    QLabel *labReserved;
    QTextEdit *TextArea1;
};
