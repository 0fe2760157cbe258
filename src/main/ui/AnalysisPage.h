#pragma once

#include <QWidget>

class QPushButton;
class QTextEdit;
class QToolButton;

// The "Analysis" page of the main window: the analysis report a suggestion run writes, which
// the user may edit before copying or saving it. The main window answers its buttons.
class AnalysisPage : public QWidget
{
    Q_OBJECT

public:
    explicit AnalysisPage(QWidget *parent = nullptr);

    QTextEdit *txtAnalysis;
    QPushButton *btnCopyAnalysis;
    QPushButton *btnSaveAnalysis;
    QToolButton *bevHelp;
};
