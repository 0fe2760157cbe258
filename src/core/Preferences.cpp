/*
 * Keeps the settings and the download flags in two text files between runs. One table, kEntries,
 * pairs each stored key with a member of Settings and serves both directions: settingsText builds
 * scrambled lines through valueText and Encrypt, and readSettings undoes them through Decrypt,
 * entryFor and setValue. The flags file is plain text. A file that cannot be opened or saved
 * raises a FileError, which withFileErrorsTold turns into a message. ReadPrefFile has to run to
 * its end before WritePrefFile may replace existing files, and PrefsLoaded carries that from one
 * to the other.
 */
#include "core/Preferences.h"

#include "core/DataService.h"
#include "core/DownloadFlags.h"
#include "core/ErrorReporting.h"
#include "core/GlobalModule.h"
#include "core/RuntimeErrors.h"
#include "core/TextReverse.h"
#include "platform/FileWrites.h"
#include "platform/Locations.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <variant>

namespace GlobalModule {

namespace {

// The reader compares the whole first line with this text, so a changed header makes it ignore
// files already written.
const QLatin1String kHeader("Quorvane v8 Preferences File");
const QLatin1String kFlagsHeader("Quorvane v8 Download Flags");

// How a value is written and read besides the plain form of its type (flag "1"/"0",
// decimal integer, text as it is).
enum class Form {
    Plain,
    FlagByNumber,  // a flag read as true when its number is 1 ("1.0" too)
    TextIfAny,     // text whose line is left out while it is empty
    BlankWhenZero, // an integer written without sign or grouping, empty for 0
    CharCode,      // one character, written as its code
};

using Field = std::variant<bool Settings::*, int Settings::*, std::int8_t Settings::*, QString Settings::*>;

// One row of the table that both reading and writing walk through. A new setting needs a key no
// other row uses, and ":" cannot be one because the reader splits at the first colon. Changing a
// key orphans the values stored under the old one.
struct Entry
{
    char key;
    Field field;
    Form form = Form::Plain;
};

// File order.
const Entry kEntries[] = {
    {'a', &Settings::TipNumber},
    {'b', &Settings::ShowTips},
    {'d', &Settings::RememberWinSize},
    {'e', &Settings::WinWd},
    {'f', &Settings::WinHt},
    {'g', &Settings::WinTp},
    {'h', &Settings::WinLf},
    {'i', &Settings::DefaultFileLoc},
    {'j', &Settings::AutoBackup},
    {'k', &Settings::AutoUpdate},
    {'l', &Settings::AutoSave},
    {'m', &Settings::AutoSort},
    {'n', &Settings::Locale, Form::TextIfAny},
    {'p', &Settings::PrinterXOffset},
    {'q', &Settings::PrinterYOffset},
    {'r', &Settings::PUOM},
    {'s', &Settings::LastUpdate},
    {'t', &Settings::Conflict},
    {'u', &Settings::Ring},
    {'v', &Settings::UpdateCheckInterval},
    {'w', &Settings::LastUpdateCheckDate, Form::BlankWhenZero},
    {'x', &Settings::DateFormat},
    {'y', &Settings::TimeFormat},
    {'z', &Settings::HideWheels},
    {'0', &Settings::DisplayExtraneous},
    {'1', &Settings::FirstDay},
    {'2', &Settings::Precision},
    {'3', &Settings::HideAlerts},
    {'4', &Settings::ThreadPriority},
    {'5', &Settings::UseIntegralBrowser},
    {'6', &Settings::PreferredDate},
    {'7', &Settings::ShowLastViewed},
    {'8', &Settings::LastViewed},
    {'9', &Settings::DateControlFormat},
    {'!', &Settings::Calibrated},
    {'@', &Settings::CalUOMLI},
    {'#', &Settings::CalLIH},
    {'$', &Settings::CalLIV},
    {'%', &Settings::Logging},
    {'^', &Settings::IUUpdating},
    {'*', &Settings::SugNumSeparator, Form::CharCode},
    {'(', &Settings::Lang},
    {')', &Settings::iPathVal},
    {'-', &Settings::ExcelCol},
    {'_', &Settings::ExcelRows, Form::FlagByNumber},
    {'=', &Settings::ExcelColumns, Form::FlagByNumber},
    {'+', &Settings::ExcelDateStyle},
    {'{', &Settings::SLBackground},
    {'}', &Settings::SLForeground},
    {'|', &Settings::SLTextSize},
    {'~', &Settings::InetAlert},
    {'&', &Settings::ScriptKey, Form::TextIfAny},
};

// Finds the row for a key, with upper and lower case kept apart. The size test comes first because
// an empty key, from a line that starts with a colon, has no character to look at.
const Entry *entryFor(QStringView key)
{
    if (key.size() != 1)
        return nullptr;
    for (const Entry &entry : kEntries) {
        if (key.at(0) == QLatin1Char(entry.key))
            return &entry;
    }
    return nullptr;
}

// The number a value begins with, truncated to a 32-bit integer.
int toInt32(const QString &value)
{
    return SaturatedInt(Val(value));
}

QString valueText(const Entry &entry, const Settings &from)
{
    return std::visit(
        [&](auto member) -> QString {
            const auto &value = from.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                return value ? QStringLiteral("1") : QStringLiteral("0");
            } else if constexpr (std::is_same_v<T, QString>) {
                if (entry.form != Form::CharCode)
                    return value;
                // The separator "," is written as 44. Going through UCS-4 gives one code even for
                // a character that takes two UTF-16 units, and an empty text is written as 0.
                const QList<uint> codes = value.toUcs4();
                return QString::number(codes.isEmpty() ? 0 : codes.first());
            } else {
                if (entry.form == Form::BlankWhenZero)
                    return Format(value, u"#", QLocale::c());
                return QString::number(static_cast<int>(value));
            }
        },
        entry.field);
}

void setValue(const Entry &entry, Settings &to, const QString &value)
{
    std::visit(
        [&](auto member) {
            auto &target = to.*member;
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, bool>) {
                // A plain flag is true only for exactly "1", so "1.0" clears it unless its row has
                // the FlagByNumber form.
                target = entry.form == Form::FlagByNumber ? Val(value) == 1.0 : value == QLatin1String("1");
            } else if constexpr (std::is_same_v<T, QString>) {
                if (entry.form != Form::CharCode) {
                    target = value;
                    return;
                }
                // A code that names no character leaves the separator as it is.
                const int code = toInt32(value);
                // 44 gives ",", while 0, 55296 (a surrogate) and anything above 0x10FFFF are
                // refused before fromUcs4 sees them.
                if (code > 0 && code <= 0x10FFFF && !QChar::isSurrogate(char32_t(code))) {
                    const char32_t character = char32_t(code);
                    target = QString::fromUcs4(&character, 1);
                }
            } else {
                // Modular for the 8-bit setting, so a stored 255 reads as -1.
                target = static_cast<T>(toInt32(value));
            }
        },
        entry.field);
}

QString flagsFilePath()
{
    // Built from PrefFilePath, so the two files stay in the same folder if that path changes.
    return QDir(QFileInfo(PrefFilePath()).path()).filePath(QStringLiteral("quorvan8.dlf"));
}

// A preferences file that cannot be read or written: the message names the file and the
// system's reason, as an error code alone tells the user nothing.
class FileError : public NilObjectException
{
public:
    // The base class is built before m_text, so toStdString reads the text before it is moved
    // away.
    explicit FileError(QString text) : NilObjectException(text.toStdString()), m_text(std::move(text)) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Runs `body` under `module`; a file error is told in words, with the code for support.
template<typename F> void withFileErrorsTold(const char *module, F &&body)
{
    // The FileError is caught inside the body given to Trap, so Trap sees a normal return and
    // handles only the other exceptions. Whatever `body` had left to do after the error is
    // skipped.
    Trap(module, [&] {
        try {
            body();
        } catch (const FileError &error) {
            Prompt::beep();
            Prompt::message(error.text() + QStringLiteral("\n\n(error '06' in module '%1')").arg(QLatin1String(module)));
        }
    });
}

// Opens an existing file for reading, or gives false when there is none.
bool openExisting(QFile &file)
{
    // A missing file is an ordinary case and gives false; only a file that exists but does not
    // open throws.
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw FileError(QStringLiteral("The preferences file \"%1\" could not be opened: %2. Quorvane goes on "
                                       "with the settings it has and leaves the file as it is.")
                            .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    return true;
}

void readSettings()
{
    QFile file(PrefFilePath());
    if (!openExisting(file))
        return;
    QTextStream in(&file);
    // A different first line ends the read without an error, so ReadPrefFile carries on and still
    // sets PrefsLoaded.
    if (in.readLine() != kHeader)
        return;
    while (!in.atEnd()) {
        const QString plain = Decrypt(in.readLine());
        // Only the first colon separates key from value, so "i:C:/Data" gives key "i" and value
        // "C:/Data". A line that Decrypt could not read comes back without a colon and is passed
        // over.
        const qsizetype colon = plain.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        if (const Entry *entry = entryFor(QStringView(plain).left(colon)))
            setValue(*entry, settings, plain.mid(colon + 1));
    }
}

void readDownloadFlags()
{
    QFile file(flagsFilePath());
    if (!openExisting(file))
        return;
    QTextStream in(&file);
    if (in.readLine() != kFlagsHeader)
        return;
    // The file lists only the flags that are set, so the others must be cleared first. This waits
    // until the header has matched, so a foreign file leaves the flags alone.
    DataMap.fill(false);
    while (!in.atEnd()) {
        const int number = TableNumber(in.readLine().trimmed());
        if (number >= 0)
            DataMap[std::size_t(number)] = true;
    }
}

QByteArray settingsText()
{
    QByteArray text = QByteArray(kHeader.data(), kHeader.size()) + '\n';
    for (const Entry &entry : kEntries) {
        const QString value = valueText(entry, settings);
        // With no line in the file, a later read leaves this setting at the value it has in
        // memory.
        if (entry.form == Form::TextIfAny && value.isEmpty())
            continue;
        // Base64 inside Encrypt keeps a line break within a value from splitting the stored line.
        text += Encrypt(QChar(QLatin1Char(entry.key)) + QLatin1Char(':') + value).toUtf8() + '\n';
    }
    return text;
}

QByteArray downloadFlagsText()
{
    QByteArray text = QByteArray(kFlagsHeader.data(), kFlagsHeader.size()) + '\n';
    for (std::size_t number = 0; number < DataMap.size(); ++number) {
        // Table 7 is written as "007"; a flag that is not set leaves no line.
        if (DataMap[number])
            text += QByteArray::number(int(number)).rightJustified(3, '0') + '\n';
    }
    return text;
}

// Replaces the file through a temporary one, unless it holds what this run has not read.
void replaceFile(const QString &path, const QByteArray &contents)
{
    // A missing file is still written, since there are no stored settings to lose.
    if (!PrefsLoaded && QFileInfo::exists(path))
        return;
    // SaveWhole answers with the reason for a failure, and an empty reason means the file was
    // saved.
    if (const QString reason = SaveWhole(path, contents); !reason.isEmpty())
        throw FileError(QStringLiteral("The preferences could not be saved to \"%1\": %2. The file keeps the "
                                       "settings it held before.")
                            .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

QString PrefFilePath()
{
    return QDir(Locations::dataFolder()).filePath(QStringLiteral("Preferences/quorvan8.prf"));
}

void ReadPrefFile()
{
    withFileErrorsTold("1B2", [] {
        readSettings();
        // Must follow readSettings, because the host is chosen by the iPathVal just read.
        SetIPath();
        readDownloadFlags();
        // Set last, so that a failure in either file leaves it false and WritePrefFile then spares
        // both existing files, even if the settings themselves were read.
        PrefsLoaded = true;
    });
}

void WritePrefFile()
{
    withFileErrorsTold("0A6", [] {
        // If this throws, the flags file is not attempted and the user gets one message.
        replaceFile(PrefFilePath(), settingsText());
        replaceFile(flagsFilePath(), downloadFlagsText());
    });
}

QString Encrypt(const QString &text)
{
    // For "b:1" the Base64 text is "Yjox"; if Encode draws 2 and 0 it gives "20[lqz", which then
    // goes through Rev. Decrypt has to undo the three steps in the opposite order.
    return Trap("364", [&] { return Rev(Encode(QString::fromLatin1(text.toUtf8().toBase64()))); });
}

QString Decrypt(const QString &text)
{
    Modul = QStringLiteral("3B4");
    const QByteArray base64 = Decode(Rev(text)).toLatin1();
    // With this option one bad character voids the whole line, where the default would skip it and
    // decode the rest into a wrong value.
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? QString::fromUtf8(*decoded) : QString();
}

QString Encode(const QString &text)
{
    return Trap("1B3", [&] {
        int first = 0;
        int second = 0;
        // Drawn again until the digits differ, so the shift is at least 1; the equal starting
        // values make the loop run at least once.
        while (first == second) {
            first = Rand.InRange(0, 3);
            second = Rand.InRange(0, 3);
        }
        const int shift = std::abs(first - second);
        QString result;
        result.reserve(text.size() + 2);
        // The two digits go in front unshifted, because Decode needs them to work out the shift.
        result += QLatin1Char(char('0' + first));
        result += QLatin1Char(char('0' + second));
        for (const QChar c : text)
            result += QChar(char16_t(c.unicode() + shift));
        return result;
    });
}

QString Decode(const QString &text)
{
    return Trap("3B3", [&] {
        const auto digit = [&](qsizetype index) {
            // A text shorter than two characters gives 0 for each missing digit instead of reading
            // past its end.
            const QChar c = index < text.size() ? text.at(index) : QChar();
            return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - u'0' : 0;
        };
        const int shift = std::abs(digit(0) - digit(1));
        QString result;
        result.reserve(text.size());
        // Starts after the two digits; a text of two characters or fewer gives an empty result. In
        // "20[lqz" the shift is 2, so "[" becomes "Y" again.
        for (qsizetype i = 2; i < text.size(); ++i)
            result += QChar(char16_t(text.at(i).unicode() - shift));
        return result;
    });
}

} // namespace GlobalModule
