/*
 * Looks up colours by name and lists the names, both from one constant table. Because ColorNames()
 * is built from the rows that GetColor() searches, a name picked from the list is found again. The
 * row order is part of the contract: a row inserted in the middle shifts the index of every later
 * name.
 */
#include "core/Colors.h"

#include "core/ErrorReporting.h"

#include <array>

namespace GlobalModule {

namespace {

struct NamedColor
{
    const char *name;
    // Red, green and blue as 0xRRGGBB; the alpha bits stay zero and QColor ignores them.
    QRgb rgb;
};

// "Russett" is spelled so, and "Slate Gray" is a light blue: names and colours are the
// program's own and are kept as they are.
constexpr std::array<NamedColor, 46> kColors{{
    {"Azure", 0x007FFF},         {"Black", 0x000000},       {"Blue", 0x0000FF},
    {"Brown", 0x804000},         {"Cardinal", 0xCC2233},    {"Cerulean Blue", 0x2A52BE},
    {"Chocolate", 0x7B3F00},     {"Cobalt Blue", 0x0047AB}, {"Cream", 0xFFFDD0},
    {"Crimson", 0xDC143C},       {"Fawn", 0x958070},        {"Gold", 0xFFD700},
    {"Gray", 0x999999},          {"Green", 0x408000},       {"Ivory", 0xFFFFF0},
    {"Khaki", 0xFFF68F},         {"Lapis Lazuli", 0x26619C}, {"Lemon", 0xFDE910},
    {"Light Blue", 0xADD8E6},    {"Light Gray", 0xD3D3D3},  {"Lilac", 0xC8A2C8},
    {"Lotus", 0xFFDDF4},         {"Maroon", 0x800000},      {"Mauve", 0xE0B0FF},
    {"Ochre", 0xCC7722},         {"Olive", 0x808000},       {"Orange", 0xFF7F00},
    {"Pale Green", 0x98F898},    {"Peach", 0xFFE5B4},       {"Periwinkle", 0xCCCCFF},
    {"Pink", 0xFFC0CB},          {"Plum", 0xFFBBFF},        {"Purple", 0x8000FF},
    {"Red", 0xFF0000},           {"Rose", 0xFF007F},        {"Ruby", 0xA7001E},
    {"Russett", 0x80461B},       {"Saffron", 0xF4C430},     {"Scarlet", 0xFF2400},
    {"Silver", 0xC0C0C0},        {"Slate Gray", 0xC6E2FF},  {"Teal", 0x008080},
    {"Thistle", 0xD8BFD8},       {"Violet", 0x8B00FF},      {"White", 0xFFFFFF},
    {"Yellow", 0xFFFF00},
}};

} // namespace

// Searches the table from the top; "gold" in lower case does not match "Gold" and gives black.
QColor GetColor(const QString &name)
{
    return Trap(
        "235",
        [&] {
            for (const NamedColor &entry : kColors) {
                if (name == QLatin1String(entry.name))
                    return QColor(entry.rgb);
            }
            // The same result as for "Black", so a caller cannot tell an unknown name from that
            // one.
            return QColor(Qt::black);
        },
        QColor(Qt::black));
}

const QStringList &ColorNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList names = [] {
        QStringList list;
        for (const NamedColor &entry : kColors)
            list << QString::fromLatin1(entry.name);
        return list;
    }();
    return names;
}

} // namespace GlobalModule
