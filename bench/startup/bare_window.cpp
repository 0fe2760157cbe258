// The yardstick of the start-up benchmark: the least a Qt Widgets program does before a
// window shows, a label in a window of its own.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("A bare Qt window"));
    label.setWindowTitle(QStringLiteral("Bare Qt window"));
    label.resize(320, 120);
    label.show();
    return QApplication::exec();
}
