#include "playslips/PlayslipDefinitionImport.h"

#include "playslips/PlayslipFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace PlayslipDefinitionImport {

namespace {

// The name of a definition file: a LOTID that cannot point out of its folder, then ".dat".
bool isDefinitionFileName(const QString &name)
{
    const QString suffix = QStringLiteral(".dat");
    return name.endsWith(suffix) && PlayslipFiles::fileName(name.chopped(suffix.size())) == name;
}

} // namespace

Result copy(const QString &source, bool replace)
{
    Result result;
    result.fileName = QFileInfo(source).fileName();
    if (!isDefinitionFileName(result.fileName)) {
        result.outcome = Outcome::NotDefinitionName;
        return result;
    }
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        result.outcome = Outcome::Unreadable;
        result.error = file.errorString();
        return result;
    }
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.outcome = Outcome::Unreadable;
        result.error = file.errorString();
        return result;
    }
    // The very bytes that are copied are the ones read as a definition, with the reader the
    // wizard and the print window use.
    QBuffer buffer;
    buffer.setData(contents);
    buffer.open(QIODevice::ReadOnly);
    PlayslipDefinition definition;
    if (!PlayslipFile().read(buffer, definition)) {
        result.outcome = Outcome::NotDefinition;
        return result;
    }
    const QString target = PlayslipFiles::userFolder() + QLatin1Char('/') + result.fileName;
    if (!replace && QFileInfo::exists(target)) {
        result.outcome = Outcome::Exists;
        return result;
    }
    result.outcome = PlayslipFiles::writeChecked(target, contents, result.error) ? Outcome::Copied : Outcome::Failed;
    return result;
}

} // namespace PlayslipDefinitionImport
