#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the help corner of a wizard page shows: the picture by its name (see
// PlayslipFieldHelp::pictureFile for the file), the text, and the module code the
// handler runs under.
struct FieldHelp
{
    int page = 0;
    QString picture;
    QString text;
    QString code;
};

// What chooses among a field's help variants at the moment the pointer enters it.
struct FieldHelpContext
{
    bool isBonus = false;
    bool isPick = false;
    int boardsAcrossRow = -1; // selected row of the boards-across list; -1 when none
    int boardsDownRow = -1;
};

// The wizard's field help as one table: for every measuring field the picture and text of
// each kind of lottery, the page defaults, and the help page of each page's help button.
// It computes nothing and reads no field values.
namespace PlayslipFieldHelp {

// Every field that shows help on entry, by its control name.
QStringList fields();

// The help of `field` for `context`; none when entering the field changes nothing (a bonus
// field of a lottery without bonus numbers, or a name that shows no help).
std::optional<FieldHelp> forField(const QString &field, const FieldHelpContext &context);

// The picture and text a page returns to when the pointer leaves its fields (pages 0 to 4).
std::optional<FieldHelp> pageDefault(int page);

// The help page of the help button on `page` (0 to 5), relative to the Help folder; empty
// for any other page.
QString helpPage(int page);

// The base name of the file that holds `picture`: two pictures live under other names.
QString pictureFile(const QString &picture);

// Every picture the wizard shows, by name (field help, page defaults, banner and tools icon).
QStringList pictureNames();

} // namespace PlayslipFieldHelp
