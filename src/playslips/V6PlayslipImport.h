#pragma once

#include "playslips/PlayslipDefinition.h"
#include "playslips/PlayslipImportTarget.h"

#include <QDateTime>
#include <QString>

#include <optional>

class QIODevice;

// The playslip settings that version 6 of the program saved as an XML document, turned into
// a current definition. Version 6 described the slip a quarter turn against ours, so widths
// become heights and a vertical position p becomes the horizontal margin (slip width − p).
// Lengths keep the unit the file names; nothing is converted.
struct V6PlayslipValues
{
    int psUOM = 0; // 0 millimetres, 1 inches
    double psHS = 0;
    double psVS = 0;
    int bdAcr = 0;
    int bdDwn = 0;
    int bdDir = 0; // 2, 5 or 8; 0 while the file gave no direction
    double bdHInt = 0;
    double bdVInt = 0;
    double bd1HMar = 0;
    double bd1VMar = 0;
    double Bbd1HMar = 0;
    double Bbd1VMar = 0;
    double mkHS = 0;
    double mkVS = 0;
    int mkShape = 0; // 0 block, 1 oval
    int mkColor = 0; // 0 black, 1 blue
    double mkHint = 0;
    double mkVInt = 0;
    int mkCol = 0;
    int mkRow = 0;
    int mkOff = 0;
    double bmkHint = 0;
    double BMkVInt = 0;
    int BMkCol = 0;
    int bmkRow = 0;
    int bmkOff = 0;
};

class V6PlayslipImport
{
public:
    enum class ReadResult { Read, NotXml, NoColumns };

    // Reads one setup file into a clean state: nothing of an earlier file survives. A file
    // that gives no columns per board (0 or none) is refused, since the marks of a board
    // cannot be laid out without them.
    ReadResult read(QIODevice &device);
    // Why the last read failed: the parser's words, or the refusal the user is shown.
    QString errorString() const { return m_error; }

    // The file's own lottery name and date; none when the file held no such element.
    std::optional<QString> lotteryName() const { return m_lotteryName; }
    std::optional<QString> playslipDate() const { return m_playslipDate; }

    // The converted settings, with the mark columns worked out for `lottery` (its pool over
    // the rows per board, rounded up).
    V6PlayslipValues values(const PlayslipTargetLottery &lottery) const;

    // The definition for `lottery`, saved at `now`: the settings "A0" to "A27" ("A5" only
    // when the file gave a board direction), no pen weight, special or override marks.
    PlayslipDefinition definition(const PlayslipTargetLottery &lottery, const QDateTime &now) const;
    // That definition as the file's text: the settings it leaves unset have no line.
    QByteArray fileText(const PlayslipTargetLottery &lottery, const QDateTime &now) const;

    static QString noColumnsMessage();

private:
    void apply(const QString &name, const QString &value);
    void finish();

    V6PlayslipValues m_values;
    std::optional<QString> m_lotteryName;
    std::optional<QString> m_playslipDate;
    QString m_error;
    // Read as the file gives them; combined once the whole file is in, so that the order of
    // the elements does not decide the result.
    int m_boardCount = 0;
    bool m_rowsGiven = false;
    std::optional<bool> m_direction;
    std::optional<double> m_firstMarkVertical;
    std::optional<double> m_bonusMarkVertical;
};
