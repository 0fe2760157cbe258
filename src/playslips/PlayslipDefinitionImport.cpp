#include "playslips/PlayslipDefinitionImport.h"

#include "core/Folders.h"
#include "platform/UserFile.h"
#include "playslips/PlayslipFile.h"

#include <QFile>
#include <QFileInfo>

namespace PlayslipDefinitionImport {

namespace {

// A name that stands for a file inside the folder and cannot point out of it.
bool fitsTheFolder(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && GlobalModule::SafeFileName(name) == name;
}

// The first line without its line end is the header; letter case does not count, a blank does.
bool startsWithHeader(const QByteArray &contents)
{
    QByteArray line = contents.left(contents.indexOf('\n'));
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line).compare(PlayslipFile::header(), Qt::CaseInsensitive) == 0;
}

} // namespace

Result copy(const QString &source, Content content, bool replace)
{
    Result result;
    result.fileName = QFileInfo(source).fileName();
    if (!fitsTheFolder(result.fileName)) {
        result.outcome = Outcome::UnsafeName;
        return result;
    }
    const std::unique_ptr<QFile> file = OpenUserFile(source, &result.error);
    if (!file) {
        result.outcome = Outcome::Unreadable;
        return result;
    }
    const QByteArray contents = file->readAll();
    if (file->error() != QFileDevice::NoError) {
        result.outcome = Outcome::Unreadable;
        result.error = file->errorString();
        return result;
    }
    // The very bytes that are copied are the ones checked.
    if (content == Content::HeaderLine && !startsWithHeader(contents)) {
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
