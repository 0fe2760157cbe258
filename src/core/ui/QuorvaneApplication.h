#pragma once

#include <QApplication>

#include <exception>

// The program's QApplication. An error that escapes every routine ends here: in the
// delivery of an event (notify), in the start routine (handleUnhandled), or, as a last
// resort, in std::terminate. The application object reports it, and the application ends.
class QuorvaneApplication : public QApplication
{
    Q_OBJECT

public:
    QuorvaneApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Reports `error` through the application object and ends the event loops with a
    // failure code. The end of the application passes quietly.
    static void handleUnhandled(std::exception_ptr error);
};
