#pragma once

#include "platform/Database.h"

#include <QStringList>
#include <QVariantList>

// The answer of one query, each row's columns joined by "|"; a failing query gives one line
// "error: " and the database's message, so a comparison shows why.
inline QStringList rowsOf(Database &db, const QString &sql, const QVariantList &values = {})
{
    const auto rs = db.SQLSelect(sql, values);
    if (!rs)
        return {QStringLiteral("error: ") + db.ErrorMessage()};
    QStringList rows;
    for (const auto &row : rs->rows()) {
        QStringList fields;
        for (const QVariant &value : row)
            fields << value.toString();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}
