/*
 * Gives export windows their controls at fixed pixel places, the save dialog, and access to the
 * database. The control makers mostly pass on to WindowParts and then set the geometry, with a
 * common height of 22 pixels for labels, pop-ups and push buttons. lookUpLottery goes through
 * connection(), so it throws when no database is open but returns nothing when the lottery cannot
 * be loaded.
 */
#include "transfer/ui/export/ExportWindowParts.h"

#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/RuntimeErrors.h"
#include "platform/Prompt.h"
#include "transfer/ui/WindowParts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace ExportWindowParts {

QLabel *label(QWidget *window, const char *name, const QString &text, int x, int y, int width)
{
    auto *l = new QLabel(text, window);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, width, 22);
    return l;
}

QComboBox *popup(QWidget *window, const char *name, const QStringList &items, int current, int x, int y,
                 int width, const QString &tip)
{
    QComboBox *box = WindowParts::combo(window, QString::fromLatin1(name), items, current, tip);
    box->setGeometry(x, y, width, 22);
    return box;
}

QPushButton *pushButton(QWidget *window, const char *name, const QString &caption, const QString &tip, int x,
                        int y, int width)
{
    QPushButton *button = WindowParts::button(window, QString::fromLatin1(name), caption, tip);
    button->setGeometry(x, y, width, 22);
    return button;
}

QToolButton *helpButton(QWidget *window, int x, int y)
{
    QToolButton *button = WindowParts::helpButton(window);
    // Only moved, because WindowParts has already fixed its size at 26 by 26.
    button->move(x, y);
    return button;
}

std::optional<QString> askExportFile(const QString &suggestedName)
{
    FileRequest request;
    request.title = QStringLiteral("Export Lottery Data");
    request.prompt = QStringLiteral("Save Export File As");
    request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Export Files"));
    request.suggestedName = suggestedName;
    request.filters = QStringList{WindowParts::textFilter()};
    return Prompt::get().saveFile(request);
}

Database &connection()
{
    Database *db = GlobalModule::db();
    // Throwing here lets callers use the reference without a test of their own.
    if (!db)
        throw NilObjectException("no database connection");
    return *db;
}

std::optional<DrawingExport::Lottery> lookUpLottery(const QString &name)
{
    QString error;
    std::optional<DrawingExport::Lottery> lottery = DrawingExport::Lookup(connection(), name, &error);
    // The message is shown here, so a caller that gets nothing back should just stop and not
    // report it again.
    if (!lottery)
        Prompt::message(error);
    return lottery;
}

} // namespace ExportWindowParts
