#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The texts the program keeps in its tables stand on one line and hold no control character
// other than a tab (a name or a saved setting may hold one): a backup writes each row on one
// line, and no window shows or takes the others. The backup writer and reader and the
// old-version imports all check a text here, so what one of them takes the others take too.
namespace StoredText {

// Empty when the text can be kept; else its first character that cannot, in words ("a line
// break", "the control character U+0007"), for a sentence "… holds %1".
QString BadCharacter(QByteArrayView utf8);
QString BadCharacter(QStringView text);

} // namespace StoredText
