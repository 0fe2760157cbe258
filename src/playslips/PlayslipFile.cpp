/*
 * Turns a PlayslipDefinition into the text of a definition file and back, and settles where such
 * files live. Reading checks the header, then cuts each line into key, value and comment and
 * applies it to the definition by the form of its key. Writing first asks entryProblem whether the
 * format can carry the values, then builds the whole text in memory before the device sees a byte.
 * Saving wraps that in a QSaveFile, and the PlayslipFiles functions derive paths from a lottery id
 * that must pass isValidLotId. A failing read, write, load or save leaves its reason in m_error.
 */
#include "playslips/PlayslipFile.h"

#include "core/Folders.h"
#include "core/SeedFields.h"
#include "platform/FileWrites.h"
#include "platform/Locations.h"
#include "platform/NumberFormat.h"
#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

namespace {

using Def = PlayslipDefinition;

// The comment after each setting's value; "A28" has none.
QString slipSettingComment(int key, const Def &definition)
{
    // Two kinds of text meet here: fixed labels, and texts that depend on the definition, so the
    // comment follows the value written before it. The reader drops all of them, so a wording can
    // change without affecting what is read back.
    switch (key) {
    case Def::Unit:
        return definition.millimetres() ? QStringLiteral("UOM = mm") : QStringLiteral("UOM = inches");
    case Def::SlipWidth: return QStringLiteral("playslip horizontal width");
    case Def::SlipHeight: return QStringLiteral("playslip vertical height");
    case Def::BoardsAcross: return QStringLiteral("boards across");
    case Def::BoardsDown: return QStringLiteral("boards down");
    case Def::BoardDirection:
    case Def::MarkDirection: {
        const int scheme = SaturatedInt(definition.number(key));
        return Def::directionTexts().value(scheme);
    }
    case Def::BoardHorInterval: return QStringLiteral("board horizontal interval");
    case Def::BoardVerInterval: return QStringLiteral("board vertical interval");
    case Def::FirstMarkHor: return QStringLiteral("1st Mark Horizontal Margin");
    case Def::FirstMarkVer: return QStringLiteral("1st Mark Vertical Margin");
    case Def::FirstBonusMarkHor: return QStringLiteral("1st Bonus Mark Horizontal Margin");
    case Def::FirstBonusMarkVer: return QStringLiteral("1st Bonus Mark Vertical Margin");
    case Def::MarkWidth: return QStringLiteral("Mark Horizontal Size");
    case Def::MarkHeight: return QStringLiteral("Mark Vertical Size");
    case Def::Shape: return Def::shapeTexts().value(SaturatedInt(definition.number(key)));
    case Def::Color: return definition.number(key) == 0 ? QStringLiteral("Black") : QStringLiteral("Blue");
    case Def::MarkHorInterval: return QStringLiteral("Mark Horizontal Interval");
    case Def::MarkVerInterval: return QStringLiteral("Mark Vertical Interval");
    case Def::MarkColumns: return QStringLiteral("Mark Number of Columns");
    case Def::MarkRows: return QStringLiteral("Mark Number of Rows");
    case Def::MarkOffset: return QStringLiteral("Mark Offset");
    case Def::BonusMarkHorInterval: return QStringLiteral("Bonus Mark Horizontal Interval");
    case Def::BonusMarkVerInterval: return QStringLiteral("Bonus Mark Vertical Interval");
    case Def::BonusMarkColumns: return QStringLiteral("Bonus Mark Number of Columns");
    case Def::BonusMarkRows: return QStringLiteral("Bonus Mark Number of Rows");
    case Def::BonusMarkOffset: return QStringLiteral("Bonus Mark Offset");
    case Def::UseOverride:
        return definition.overrideOn() ? QStringLiteral("Use override") : QStringLiteral("Do not use override");
    default: return {};
    }
}

// The value as written: the unit and the override switch as 0 or 1, the rest as held.
QString slipSettingValue(int key, const Def &definition)
{
    // The two switches are written from their interpreted state, not from the held text, so a file
    // carries exactly 0 or 1 for them whatever the definition holds.
    if (key == Def::Unit)
        return definition.millimetres() ? QStringLiteral("0") : QStringLiteral("1");
    if (key == Def::UseOverride)
        return definition.overrideOn() ? QStringLiteral("1") : QStringLiteral("0");
    return definition.setting(key).value_or(QStringLiteral("0"));
}

// Blanks at the end of a value cannot survive a reading (the reader drops what stands
// between a value and its comment), so the writer leaves them out and a written file reads
// back as it was written.
QString slipWithoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// These are the format's own separators: a TAB parts the fields of a mark, a line end closes the
// entry and "//" opens the comment. A value of "3//4" would read back as "3".
bool slipTextUnwritable(const QString &text)
{
    return text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
        || text.contains(QLatin1String("//"));
}

// Special-mark and override keys: the letter and at least three digits. Entry numbers past
// 999 have more digits and must still read back; any other key of four characters beginning
// with the letter is taken as well, as files of this format always have been.
bool slipEntryKey(const QString &key, QChar letter)
{
    // "S000" and "S1000" pass and "S12" is too short. "Sabc" passes by the four-character rule,
    // while "S10x0" fails the digit check below.
    if (key.size() < 4 || key.front() != letter)
        return false;
    if (key.size() == 4)
        return true;
    for (qsizetype i = 1; i < key.size(); ++i) {
        if (key.at(i) < QLatin1Char('0') || key.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Gives the setting's number, or -1 for anything that is not a setting key.
int slipSettingKey(const QString &key)
{
    if (key.size() < 2 || key.size() > 3 || key.front() != QLatin1Char('A'))
        return -1;
    bool ok = false;
    const int n = key.mid(1).toInt(&ok);
    // Comparing with keyName admits one spelling per setting: toInt would also take "A07" or "A+7"
    // as 7, but neither is the key the writer uses.
    if (!ok || n < 0 || n >= Def::SettingCount || Def::keyName(n) != key)
        return -1;
    return n;
}

} // namespace

// Both read and write take the line from here. The comparison in read is exact, so changing one
// character makes every file written before unreadable.
QString PlayslipFile::header()
{
    return QStringLiteral("// QUORVANE V8 PLAYSLIP DEFINITION FILE");
}

bool PlayslipFile::read(QIODevice &device, PlayslipDefinition &definition)
{
    m_error.clear();
    QByteArray data;
    if (!SeedFields::ReadAll(device, data, m_error))
        return false;
    const QStringList lines = SeedFields::Lines(data);
    // An empty file has no first line; value(0) then gives an empty string and the file is refused
    // like any other foreign one.
    if (lines.value(0) != header()) {
        m_error = QStringLiteral("The file is not a playslip definition file.");
        return false;
    }
    // Entries are appended below, so without this a second reading into the same definition would
    // add its marks to those of the first.
    definition.specialMarks.clear();
    definition.overrides.clear();
    const QString name = lines.value(1);
    // Only the exact prefix "// " is removed; a second line without it is taken whole as the name.
    definition.lotteryName = name.startsWith(QLatin1String("// ")) ? name.mid(3) : name;

    // Starting at 2 includes the date line. Its time may hold a colon, but what stands before that
    // begins with "//", which neither key test accepts, so the line is passed over.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = line.left(colon);
        QString value = line.mid(colon + 1);
        // The comment has to go before the split at TABs further down, or the TAB in front of it
        // would end up as part of the entry.
        const qsizetype comment = value.indexOf(QLatin1String("//"));
        if (comment >= 0) {
            // The writer puts one TAB before the comment; blanks typed by hand there are no
            // part of the value either, while the value's own characters always are.
            value = slipWithoutTrailingBlanks(value.left(comment));
        }
        if (const int setting = slipSettingKey(key); setting >= 0) {
            definition.setSetting(setting, value);
        } else if (slipEntryKey(key, QLatin1Char('S'))) {
            // value() gives an empty string for a field that is absent, so "S000:Void" yields a
            // mark with a name and two empty positions. The number in the key is not kept; marks
            // follow the order of their lines.
            const QStringList f = value.split(QLatin1Char('\t'));
            definition.specialMarks.append({f.value(0), f.value(1), f.value(2)});
        } else if (slipEntryKey(key, QLatin1Char('O')) && definition.overrideOn()) {
            // Reached only while the override switch is on, which is why the writer puts the
            // settings ahead of these lines.
            const QStringList f = value.split(QLatin1Char('\t'));
            definition.overrides.append({f.value(0), f.value(1), f.value(2), f.value(3)});
        }
    }
    return true;
}

bool PlayslipFile::load(const QString &path, PlayslipDefinition &definition)
{
    // The user's folder may hold what the user put there: a pipe or a device is not read.
    QString whyNot;
    // The file is owned here and closes on return. Only a failure to open names the path; errors
    // from read pass through as they are.
    const std::unique_ptr<QFile> file = OpenUserFile(path, &whyNot);
    if (!file) {
        m_error = QStringLiteral("\"%1\" cannot be opened: %2").arg(QDir::toNativeSeparators(path), whyNot);
        return false;
    }
    return read(*file, definition);
}

// Reports the first problem met, in the order settings, special marks, overrides. The lottery name
// is not tested, because write replaces its control characters itself.
QString PlayslipFile::entryProblem(const PlayslipDefinition &definition)
{
    for (int key = 0; key < Def::SettingCount; ++key) {
        if (slipTextUnwritable(slipSettingValue(key, definition)))
            return QStringLiteral("The setting %1 holds a TAB, a line end or \"//\" and cannot be saved.")
                .arg(Def::keyName(key));
    }
    for (const SpecialMark &mark : definition.specialMarks) {
        if (slipTextUnwritable(mark.name) || slipTextUnwritable(mark.h) || slipTextUnwritable(mark.v))
            return QStringLiteral("The special mark \"%1\" holds a TAB, a line end or \"//\" and cannot be saved. "
                                  "Please change it and save again.")
                .arg(mark.name);
    }
    // Overrides are left out of the file while the switch is off, so their contents must not block
    // a save.
    if (!definition.overrideOn())
        return {};
    for (const OverrideMark &mark : definition.overrides) {
        if (slipTextUnwritable(mark.id) || slipTextUnwritable(mark.name) || slipTextUnwritable(mark.h)
            || slipTextUnwritable(mark.v))
            return QStringLiteral("The override mark \"%1\" holds a TAB, a line end or \"//\" and cannot be saved. "
                                  "Please change it and save again.")
                .arg(mark.id);
    }
    return {};
}

bool PlayslipFile::write(QIODevice &device, const PlayslipDefinition &definition)
{
    // Also clears the error of an earlier call, since a definition without problems gives an empty
    // text.
    m_error = entryProblem(definition);
    if (!m_error.isEmpty())
        return false;

    QString name = definition.lotteryName;
    // The name has one line to itself, and a line end inside it would spill the rest onto the
    // next. A "//" may stay, as the reader takes everything after the prefix.
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    // A definition without a valid time of writing gets the current one.
    const QDateTime when = definition.written.isValid() ? definition.written : QDateTime::currentDateTime();
    QString text = header() + QLatin1Char('\n');
    text += QStringLiteral("// ") + name + QLatin1Char('\n');
    text += QStringLiteral("// ") + when.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\t')
        + QLocale::system().toString(when.time(), QLocale::ShortFormat) + QLatin1Char('\n');
    for (int key = 0; key < Def::SettingCount; ++key) {
        // The value is trimmed before the TAB and comment are added.
        text += Def::keyName(key) + QLatin1Char(':') + slipWithoutTrailingBlanks(slipSettingValue(key, definition));
        if (key != Def::PenWeight)
            text += QStringLiteral("\t// ") + slipSettingComment(key, definition);
        text += QLatin1Char('\n');
    }
    int n = 0;
    for (const SpecialMark &mark : definition.specialMarks) {
        // With name "Void", h "1.5" and an empty v the entry ends in a TAB, which is trimmed to
        // "Void", TAB, "1.5". On reading, the absent third field comes back empty, so nothing is
        // lost.
        const QString entry = mark.name + QLatin1Char('\t') + mark.h + QLatin1Char('\t') + mark.v;
        // Concatenated, not arg()-filled: a name may hold "%1".
        text += QLatin1Char('S') + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + QLatin1Char(':')
            + slipWithoutTrailingBlanks(entry) + QStringLiteral("\t// Special mark ") + QString::number(n)
            + QLatin1Char('\n');
        ++n;
    }
    if (definition.overrideOn()) {
        n = 0;
        for (const OverrideMark &mark : definition.overrides) {
            const QString entry = QStringList{mark.id, mark.name, mark.h, mark.v}.join(QLatin1Char('\t'));
            // Numbering restarts at 0 for the overrides and is padded to three digits: 7 gives
            // "O007", 1000 gives "O1000", both accepted by slipEntryKey.
            text += QLatin1Char('O') + QStringLiteral("%1").arg(n++, 3, 10, QLatin1Char('0')) + QLatin1Char(':')
                + slipWithoutTrailingBlanks(entry) + QStringLiteral("\t// Override mark\n");
        }
    }
    const QByteArray bytes = text.toUtf8();
    // A QSaveFile is a QFileDevice, so save() takes this branch. Other devices, such as a buffer,
    // get one plain write whose count must match; a failure answer of -1 differs as well.
    if (auto *file = qobject_cast<QFileDevice *>(&device)) {
        m_error = WriteAll(*file, bytes);
        return m_error.isEmpty();
    }
    if (device.write(bytes) != bytes.size()) {
        m_error = device.errorString();
        return false;
    }
    return true;
}

bool PlayslipFile::save(const QString &path, const PlayslipDefinition &definition)
{
    // Checked before the file is opened, so the user sees the bare reason about the entry, without
    // the path that later failures are wrapped in.
    m_error = entryProblem(definition);
    if (!m_error.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("The playslip definition could not be saved as \"%1\": %2")
                      .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QString reason;
    // After a failed write the temporary file is cancelled and never committed, which keeps the
    // previous file at the path.
    if (!write(file, definition))
        file.cancelWriting();
    else
        reason = CommitSaveFile(file);
    // At most one of the two is set: m_error when writing failed, reason when the commit did.
    if (!m_error.isEmpty() || !reason.isEmpty()) {
        m_error = QStringLiteral("The playslip definition could not be saved as \"%1\": %2")
                      .arg(QDir::toNativeSeparators(path), m_error.isEmpty() ? reason : m_error);
        return false;
    }
    return true;
}

QString PlayslipFile::convert(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = CDbl(text, &ok, locale);
    if (!ok)
        return QStringLiteral("0");
    // 'f' rules out an exponent, and the shortest form gives just the digits needed to read the
    // same number back. Where the comma is the decimal mark, "1,50" becomes "1.5".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString PlayslipFile::fix(const QString &text, bool millimetres, const QLocale &locale)
{
    // The way back from the file: "1.5" shows as 1.50 in millimetres and 1.500 in inches. It is
    // for display, as further decimals are not shown.
    return Format(Val(text), millimetres ? u"#0.00" : u"#0.000", locale);
}

namespace PlayslipFiles {

QString userFolder()
{
    return Locations::dataFolder() + QStringLiteral("/Playslip Files");
}

QString applicationFolder()
{
    return Locations::applicationFolder() + QStringLiteral("/Lottery Playslip Files");
}

bool isValidLotId(const QString &lotId)
{
    // An id that SafeFileName would alter is refused instead of being used in its altered form, so
    // different ids are not folded into one file name.
    return !lotId.isEmpty() && lotId.trimmed() == lotId && lotId != QLatin1String(".")
        && GlobalModule::SafeFileName(lotId) == lotId;
}

QString fileName(const QString &lotId)
{
    return isValidLotId(lotId) ? lotId + QStringLiteral(".dat") : QString();
}

QString userPath(const QString &lotId)
{
    const QString name = fileName(lotId);
    return name.isEmpty() ? QString() : userFolder() + QLatin1Char('/') + name;
}

QString applicationPath(const QString &lotId)
{
    const QString name = fileName(lotId);
    return name.isEmpty() ? QString() : applicationFolder() + QLatin1Char('/') + name;
}

QString find(const QString &lotId)
{
    // The order gives the user's own file precedence over the shipped one. An invalid id makes
    // both paths empty, and a folder of that name does not count as a file.
    for (const QString &path : {userPath(lotId), applicationPath(lotId)}) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString saveUserCopy(const QString &lotId, const PlayslipDefinition &definition, QString &error)
{
    const QString path = userPath(lotId);
    if (path.isEmpty()) {
        error = QStringLiteral("The lottery id \"%1\" cannot name a playslip definition file.").arg(lotId);
        return {};
    }
    PlayslipFile file;
    if (!file.save(path, definition)) {
        error = file.errorString();
        return {};
    }
    // Clears what the caller's string may still hold, so after a success it is empty.
    error.clear();
    return path;
}

bool writeChecked(const QString &path, const QByteArray &contents, QString &error)
{
    if (error = SaveWhole(path, contents); !error.isEmpty())
        return false;
    // A copy counts only when the folder really holds the same bytes.
    QFile check(path);
    // Opened without QIODevice::Text, so line ends are compared as the bytes they are.
    if (!check.open(QIODevice::ReadOnly) || check.readAll() != contents) {
        error = QStringLiteral("The file written does not match the original.");
        return false;
    }
    return true;
}

QString savedMessage(const QString &lotteryName, const QString &path)
{
    // The parts are joined with +, so a "%1" in the lottery's name stays plain text.
    const QFileInfo info(path);
    return QStringLiteral("Your playslip settings for \"") + lotteryName
        + QStringLiteral("\" has been saved under filename \"") + info.fileName() + QStringLiteral("\"\n\nPath: \"")
        + QDir::toNativeSeparators(info.absoluteFilePath()) + QLatin1Char('"');
}

} // namespace PlayslipFiles
