#pragma once

#include <span>

// The rows from which the menu bar is built, one per item in the order the items are appended.
// A row whose parent is empty is a menu of the bar; a row that other rows name as their parent
// is a submenu; a caption of "-" makes a separator. The shortcut is written as on the original
// platform ("Cmd+K"); the picture is the base name of an icon in the resources' Icons folder.
namespace MenuTable {

enum class Kind {
    Plain,
    Preferences, // the platform's standard Preferences command
    Quit,        // the platform's standard Quit command
    About,       // the platform's standard About command
};

struct Row
{
    const char *parent;
    const char *name;
    const char *caption;
    const char *shortcut;
    const char *picture;
    bool autoEnable;
    Kind kind = Kind::Plain;
};

std::span<const Row> rows();

} // namespace MenuTable
