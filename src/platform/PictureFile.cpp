/*
 * Takes the image format from the file name's suffix and writes the picture through a temporary
 * file, which takes the target's place only at the commit.
 */
#include "platform/PictureFile.h"

#include "platform/FileWrites.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

QStringList PictureFileFilters()
{
    return {QStringLiteral("PNG Image (*.png)"), QStringLiteral("JPEG Image (*.jpg *.jpeg)"),
            QStringLiteral("BMP Image (*.bmp)")};
}

QString SavePictureFile(const QImage &picture, QString &path)
{
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    // The suffix is compared in lower case, so "A.PNG" is kept, while "chart.v2" becomes
    // "chart.v2.png".
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        path += QStringLiteral(".png");
        format = "png";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!picture.save(&file, format.constData())) {
        file.cancelWriting();
        return QStringLiteral("the picture could not be written");
    }
    return CommitSaveFile(file);
}
