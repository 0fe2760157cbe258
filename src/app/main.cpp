#include "info/ui/QtPrompter.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setOrganizationName(QStringLiteral("Tessarine"));
    Prompt::install(std::make_unique<QtPrompter>());

    // Until the main window exists, a plain window shows that the program runs.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorvane"));
    auto *label = new QLabel(QStringLiteral("Quorvane v8"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(640, 400);
    window.show();
    return app.exec();
}
