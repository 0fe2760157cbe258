#pragma once

#include "transfer/export/DrawingExport.h"

#include <QList>
#include <QString>

// A lottery's drawings as SQL INSERT statements, one a line, newest first. Values are SQL
// literals and names are identifiers that the sqlite3 shell reads back as they were meant:
// a quote inside a text is doubled, and a name that is not a plain word (or is a word of
// SQL itself) is written between double quotes.
namespace SqlExport {

struct Options
{
    QString tableName;
    bool appendSemicolon = true;
    QString drawDateName = QStringLiteral("DRAWDATE");
    QString drawTimeName = QStringLiteral("DRAWTIME");
    bool includeColumnNames = false;
    bool includeDrawTime = false;
    QString fieldPrefix = QStringLiteral("P");
    bool numbersAsText = true;
    int lineEnd = ExportLine::LF;
};

// `name` as an identifier: unchanged when it is a plain word (a letter or "_", then letters,
// digits and "_") that SQL does not reserve, else between double quotes, inner ones doubled.
QString Identifier(const QString &name);
// `text` as a string literal between single quotes, inner ones doubled.
QString Literal(const QString &text);

// The statement of one drawing, its line end included.
QString InsertStatement(const Options &options, const QString &drawDate, const QString &drawTime,
                        const QList<qint64> &numbers);

// Writes the statements of the drawings `rows` walks (DRAWDATE, DRAWTIME, N1 … Nk by
// position); gives the count.
int Statements(DrawingExport::DrawingRows &rows, int poolSize, const Options &options,
               DrawingExport::ChunkedWriter &out);

DrawingExport::Result ExportSql(Database &db, const DrawingExport::Lottery &lottery, const Options &options,
                                const QString &path, const DrawingExport::Progress &progress = {});

} // namespace SqlExport
