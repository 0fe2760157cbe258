#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// One named box of a slip that is not a number, with the centre of its mark.
struct SpecialMark
{
    QString name;
    QString h;
    QString v;
    bool operator==(const SpecialMark &) const = default;
};

// A hand-placed position of one number mark; `id` is "board-part-number".
struct OverrideMark
{
    QString id;
    QString name;
    QString h;
    QString v;
    bool operator==(const OverrideMark &) const = default;
};

// Everything one lottery's playslip definition holds: the settings "A0" to "A28" as the
// texts the file carries, the special marks and the override marks. Coordinates and lengths
// stay texts in the unit of "A0"; the wizard formats them for its fields.
class PlayslipDefinition
{
public:
    static constexpr int SettingCount = 29;

    // The settings by their number (0 for "A0"), for readable call sites.
    enum Key {
        Unit = 0,
        SlipWidth,
        SlipHeight,
        BoardsAcross,
        BoardsDown,
        BoardDirection,
        BoardHorInterval,
        BoardVerInterval,
        FirstMarkHor,
        FirstMarkVer,
        FirstBonusMarkHor,
        FirstBonusMarkVer,
        MarkWidth,
        MarkHeight,
        Shape,
        Color,
        MarkDirection,
        MarkHorInterval,
        MarkVerInterval,
        MarkColumns,
        MarkRows,
        MarkOffset,
        BonusMarkHorInterval,
        BonusMarkVerInterval,
        BonusMarkColumns,
        BonusMarkRows,
        BonusMarkOffset,
        UseOverride,
        PenWeight,
    };

    // "A0" … "A28".
    static QString keyName(int key);
    // The settings whose value is a length in the unit of "A0".
    static bool isLength(int key);

    // The twelve play-direction texts in scheme order; schemeOf ignores letter case and gives
    // -1 for a text that is none of them.
    static const QStringList &directionTexts();
    static int schemeOf(const QString &directionText);
    // "Block", "Oval", "Horizontal Line", "Vertical Line", "X", "Tick/Checkmark".
    static const QStringList &shapeTexts();

    // The row a wizard list chooses for a setting: a count's own row (value - 1) for the
    // counts "A3", "A4", "A19", "A20", "A24", "A25" and "A28", the value itself for the
    // indexes and offsets "A14", "A15", "A21" and "A26"; -1 for any other key. A fraction is
    // cut to a whole number.
    int listRow(int key) const;

    // A setting that the file did not give has no value.
    std::optional<QString> setting(int key) const;
    void setSetting(int key, const QString &value);
    // The number the setting's text begins with (a point as decimal mark); 0 when unset.
    double number(int key) const;
    bool millimetres() const { return setting(Unit).value_or(QStringLiteral("0")) == u"0"; }
    bool overrideOn() const { return number(UseOverride) == 1; }

    QString lotteryName;   // second line of the file
    QDateTime written;     // third line of the file when written
    QList<SpecialMark> specialMarks;
    QList<OverrideMark> overrides;

private:
    std::array<std::optional<QString>, SettingCount> m_settings;
};
