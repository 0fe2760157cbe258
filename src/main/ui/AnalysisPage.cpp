/*
 * Builds a page with a rich-text editor above a row of Copy, Save and help buttons. Copy and Save
 * are not connected to anything here, so the owner of the page has to connect them through the
 * public members.
 */
#include "main/ui/AnalysisPage.h"

#include "main/ui/HelpButton.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

AnalysisPage::AnalysisPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalysisPage"));
    txtAnalysis = new QTextEdit(this);
    txtAnalysis->setObjectName(QStringLiteral("txtAnalysis"));
    txtAnalysis->setAcceptRichText(true);
    // Tab leaves the editor instead of typing a tab character, so keyboard users can reach the
    // buttons.
    txtAnalysis->setTabChangesFocus(true);
    txtAnalysis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btnCopyAnalysis = new QPushButton(QStringLiteral("Copy"), this);
    btnCopyAnalysis->setObjectName(QStringLiteral("btnCopyAnalysis"));
    btnCopyAnalysis->setToolTip(QStringLiteral("Copy analysis to system clipboard"));
    btnSaveAnalysis = new QPushButton(QStringLiteral("Save"), this);
    btnSaveAnalysis->setObjectName(QStringLiteral("btnSaveAnalysis"));
    btnSaveAnalysis->setToolTip(QStringLiteral("Save analysis to text file"));
    bevHelp = CreateHelpButton(this, 4);

    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(btnCopyAnalysis);
    bottomRow->addStretch(1);
    bottomRow->addWidget(btnSaveAnalysis);
    bottomRow->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    // The stretch gives the text all height that the button row does not need.
    layout->addWidget(txtAnalysis, 1);
    layout->addLayout(bottomRow);
}
