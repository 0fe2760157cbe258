/*
 * Holds the fixed table of document kinds and answers dialog and drop questions from it. filter
 * and accepts look a kind up by name through find, while saveFilter works from its arguments alone
 * and does not consult the table.
 */
#include "core/FileTypes.h"

#include <QFileInfo>

namespace FileTypes {

namespace {

FileType make(const char *name, const char *extensions, const char *macType, const char *macCreator)
{
    // Empty parts are skipped, so a stray semicolon adds no empty extension.
    return {QString::fromLatin1(name), QString::fromLatin1(extensions).split(u';', Qt::SkipEmptyParts),
            QString::fromLatin1(macType), QString::fromLatin1(macCreator)};
}

} // namespace

const QList<FileType> &all()
{
    static const QList<FileType> types = {
        make("Prefs", ".pref", "pref", "QVRC"),
        make("text/plain", ".asc;.txt;.tab;.csv;.sql;.log;.xml;.html;.htm;.dat;.def;.sql;.bas;.bat", "TEXT", "ttxt"),
        make("application/qvs", ".qv8", "????", "QVRC"),
        make("wheel", ".dat", "????", "QVRC"),
        make("SQLIteDB", ".rsd", "", ""),
        make("dbf", ".dbf", "", ""),
        make("Excel", ".xls", "", ""),
    };
    return types;
}

const FileType *find(const QString &name)
{
    // The list is static, so the pointer returned from it stays valid after the call.
    for (const FileType &type : all()) {
        if (type.name == name)
            return &type;
    }
    return nullptr;
}

QString filter(const QString &name)
{
    const FileType *type = find(name);
    if (!type)
        return {};
    QStringList patterns;
    for (const QString &extension : type->extensions) {
        const QString pattern = u'*' + extension;
        // The text kind lists ".sql" twice; this check puts "*.sql" into the filter once.
        if (!patterns.contains(pattern))
            patterns.append(pattern);
    }
    return type->name + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

QString saveFilter(const QString &holds, const QString &suggestedName)
{
    // suffix() gives what follows the last dot, without the dot: "picks.csv" ends up as "(*.csv)".
    const QString suffix = QFileInfo(suggestedName).suffix();
    return holds + QStringLiteral(" (*.") + (suffix.isEmpty() ? QStringLiteral("txt") : suffix) + u')';
}

bool accepts(const QString &name, const QString &filePath)
{
    const FileType *type = find(name);
    const QString suffix = QFileInfo(filePath).suffix();
    if (!type || suffix.isEmpty())
        return false;
    // The dot is put back because the table stores it: "A.TXT" is compared as ".TXT" and matches
    // ".txt".
    return type->extensions.contains(u'.' + suffix, Qt::CaseInsensitive);
}

} // namespace FileTypes
