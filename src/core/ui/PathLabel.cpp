/*
 * Builds two texts from one path, a breakable one for the label and a plain one for the tool tip.
 */
#include "core/ui/PathLabel.h"

#include <QDir>
#include <QLabel>

void ShowPath(QLabel *label, const QString &caption, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QChar separator = QDir::separator();
    QString breakable;
    breakable.reserve(shown.size() * 2);
    for (const QChar c : shown) {
        breakable += c;
        if (c == separator)
            breakable += QChar(0x200B);
    }
    label->setWordWrap(true);
    // Keeps a folder name with "<" or "&" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(caption + breakable);
    label->setToolTip(caption + shown);
}
