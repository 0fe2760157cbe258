/*
 * Registers the built-ins through which a script fills the host's grid, switches its tabs and
 * draws on its canvas. Each entry pairs a name with argument types, a result type and a small body
 * that fetches the grid, canvas or picture from the run's host when the script calls it. Drawing
 * needs InitializeGraphics first, since the picture comes from pictureOf. The Scripter carries the
 * state that outlasts a call: GridBytes and PictureBytes record what the run was charged, so that
 * a later call can give it back. Growth is charged before the grid or picture changes.
 */
#include "platform/NumberFormat.h"
#include "scripting/ScriptCanvas.h"
#include "scripting/ScriptGrid.h"
#include "scripting/builtins/BuiltinGroups.h"
#include "scripting/engine/MemoryBudget.h"

#include <algorithm>
#include <utility>

namespace scripting::builtins {

namespace {

using script::Type;
using script::Value;
// Short names for the signatures below, where the argument types stand in braces and the result
// type follows. A body may read only as many arguments as its braces declare, and each through the
// field of its type: .i, .s or .b.
constexpr Type Int = Type::Integer;
constexpr Type Str = Type::String;
constexpr Type Bool = Type::Boolean;
constexpr Type None = Type::Void;

ScriptGrid &gridOf(Scripter &scripter)
{
    return scripter.host().grid();
}

// What a row takes besides its texts.
constexpr std::int64_t kGridRowBytes = 64;

// A change of `bytes` in what the run's grid rows hold: growth is charged against the run's
// memory budget (past it the run ends), shrinking gives back what the run had charged.
void chargeGrid(Scripter &scripter, std::int64_t bytes)
{
    // The charge comes before the sum, so a charge that ends the run leaves GridBytes without
    // bytes that were never granted.
    if (bytes > 0) {
        scripter.chargeMemory(bytes);
        scripter.GridBytes += bytes;
    } else {
        // Rows may hold text this run never paid for, so the return is capped. With GridBytes at
        // 100 and a change of -300, 100 bytes go back and GridBytes ends at 0, never below.
        const std::int64_t back = std::min(-bytes, scripter.GridBytes);
        scripter.releaseMemory(back);
        scripter.GridBytes -= back;
    }
}

// The picture every drawing built-in works on; none before InitializeGraphics, which fails
// the built-in with a nil-object error under its own code.
ScriptPicture &pictureOf(Scripter &scripter)
{
    return scripter.host().canvas().requirePicture();
}

// A drawing built-in of four whole numbers (a rectangle, or a line's two ends).
void addRectDrawing(Group &group, const char *name, const char *code,
                    void (ScriptPicture::*draw)(int, int, int, int))
{
    // The member pointer is captured by value because the body runs long after this function has
    // returned. The picture is looked up at every call, as InitializeGraphics may have replaced it
    // since the last one.
    addCoded(group, name, {Int, Int, Int, Int}, None, code, [draw](Scripter &scripter, Args a) {
        (pictureOf(scripter).*draw)(a[0].i, a[1].i, a[2].i, a[3].i);
        return Value{};
    });
}

// The same for six whole numbers. It is a separate helper because the type of the member pointer
// fixes the argument count.
void addRoundDrawing(Group &group, const char *name, const char *code,
                     void (ScriptPicture::*draw)(int, int, int, int, int, int))
{
    addCoded(group, name, {Int, Int, Int, Int, Int, Int}, None, code, [draw](Scripter &scripter, Args a) {
        (pictureOf(scripter).*draw)(a[0].i, a[1].i, a[2].i, a[3].i, a[4].i, a[5].i);
        return Value{};
    });
}

void addIcon(Group &group, const char *name, const char *code, void (ScriptPicture::*draw)(int, int))
{
    addCoded(group, name, {Int, Int}, None, code, [draw](Scripter &scripter, Args a) {
        (pictureOf(scripter).*draw)(a[0].i, a[1].i);
        return Value{};
    });
}

// For settings that are on or off: the argument is read through .b, so the signature must stay
// Bool.
void addSwitch(Group &group, const char *name, const char *code, void (ScriptPicture::*set)(bool))
{
    addCoded(group, name, {Bool}, None, code, [set](Scripter &scripter, Args a) {
        (pictureOf(scripter).*set)(a[0].b);
        return Value{};
    });
}

void addSize(Group &group, const char *name, const char *code, void (ScriptPicture::*set)(int))
{
    addCoded(group, name, {Int}, None, code, [set](Scripter &scripter, Args a) {
        (pictureOf(scripter).*set)(a[0].i);
        return Value{};
    });
}

// Row and column numbers reach the grid as the script gave them; only ShowTab shifts its number.
void addGridBuiltins(Group &group)
{
    addCoded(group, "GridSetColNumber", {Int}, None, "3FF", [](Scripter &s, Args a) {
        gridOf(s).setColumnCount(a[0].i);
        return Value{};
    });
    addCoded(group, "GridSetHeadings", {Int, Str}, None, "400", [](Scripter &s, Args a) {
        gridOf(s).setHeading(a[0].i, a[1].s);
        return Value{};
    });
    addCoded(group, "GridColWidths", {Str}, None, "3FD", [](Scripter &s, Args a) {
        gridOf(s).setColumnWidths(a[0].s);
        return Value{};
    });
    addCoded(group, "GridAddRow", {Str}, None, "3F9", [](Scripter &s, Args a) {
        // Charged before the row is added, so a row the budget refuses never reaches the grid. A
        // text counted as 20 bytes costs 84 with the fixed part of the row.
        chargeGrid(s, script::textBytes(a[0].s) + kGridRowBytes);
        gridOf(s).addRow(a[0].s);
        return Value{};
    });
    addCoded(group, "GridColAlignment", {Int, Int}, None, "3FA", [](Scripter &s, Args a) {
        gridOf(s).setAlignment(a[0].i, a[1].i);
        return Value{};
    });
    addCoded(group, "GridColAlignOffset", {Int, Int}, None, "3FB", [](Scripter &s, Args a) {
        gridOf(s).setAlignOffset(a[0].i, a[1].i);
        return Value{};
    });
    addPlain(group, "GridClearAll", {}, None, [](Scripter &s, Args) {
        // Minus the whole of GridBytes takes the shrinking branch, which returns everything and
        // leaves 0. A run that has charged nothing returns 0.
        chargeGrid(s, -s.GridBytes);
        gridOf(s).clearRows();
        return Value{};
    });
    addCoded(group, "GridPostCell", {Int, Int, Str}, None, "3FE", [](Scripter &s, Args a) {
        // The old text must be read before setCell overwrites it, since only the difference is
        // charged: 100 bytes replaced by 40 give a change of -60.
        const QString old = gridOf(s).cell(a[0].i, a[1].i);
        chargeGrid(s, script::textBytes(a[2].s) - script::textBytes(old));
        gridOf(s).setCell(a[0].i, a[1].i, a[2].s);
        return Value{};
    });
    addCoded(group, "GridFetchCell", {Int, Int}, Str, "3FC",
             [](Scripter &s, Args a) { return Value::text(gridOf(s).cell(a[0].i, a[1].i)); });
    addCoded(group, "ShowTab", {Int}, None, "406", [](Scripter &s, Args a) {
        // Scripts count tabs from 1 and the host from 0: ShowTab(1) shows tab 0.
        s.host().showTab(a[0].i - 1);
        return Value{};
    });
}

void addCanvasBuiltins(Group &group)
{
    addCoded(group, "InitializeGraphics", {}, None, "450", [](Scripter &s, Args) {
        // The new picture replaces the one this run made before: only its pixels count.
        const QSize size = s.host().canvas().size();
        // PictureBytes drops to 0 before the new charge. If that charge ends the run, the bytes
        // already released are not on record to be released again.
        s.releaseMemory(std::exchange(s.PictureBytes, 0));
        // Four bytes a pixel: 640 by 480 gives 1,228,800. The first factor is widened so that the
        // whole product is computed in 64 bits, and a negative side counts as 0.
        const std::int64_t bytes = std::int64_t(std::max(size.width(), 0)) * std::max(size.height(), 0) * 4;
        s.chargeMemory(bytes);
        s.PictureBytes = bytes;
        s.host().canvas().initialize();
        return Value{};
    });
    // Draw, GetWidth and GetHeight ask the canvas itself and do not go through pictureOf.
    addCoded(group, "Draw", {}, None, "43C", [](Scripter &s, Args) {
        s.host().canvas().repaint();
        return Value{};
    });
    addCoded(group, "GetWidth", {}, Int, "44F",
             [](Scripter &s, Args) { return Value::integer(s.host().canvas().size().width()); });
    addPlain(group, "GetHeight", {}, Int,
             [](Scripter &s, Args) { return Value::integer(s.host().canvas().size().height() - 1); });
}

void addDrawingStateBuiltins(Group &group)
{
    addCoded(group, "SetColor", {Int, Int, Int}, None, "453", [](Scripter &s, Args a) {
        pictureOf(s).setColor(a[0].i, a[1].i, a[2].i);
        return Value{};
    });
    addSize(group, "SetPenWidth", "457", &ScriptPicture::setPenWidth);
    addSize(group, "SetPenHeight", "456", &ScriptPicture::setPenHeight);
    addCoded(group, "SetFont", {Str}, None, "454", [](Scripter &s, Args a) {
        pictureOf(s).setFont(a[0].s);
        return Value{};
    });
    addCoded(group, "SetTextSize", {Int}, None, "458", [](Scripter &s, Args a) {
        pictureOf(s).setTextSize(a[0].i);
        return Value{};
    });
    addSwitch(group, "SetBold", "452", &ScriptPicture::setBold);
    addSwitch(group, "SetItalic", "455", &ScriptPicture::setItalic);
    addSwitch(group, "SetUnderline", "459", &ScriptPicture::setUnderline);
    addSwitch(group, "SetAntiAlias", "451", &ScriptPicture::setAntiAlias);
}

// The helper follows from the drawing method's parameter list; a method with another count does
// not compile.
void addShapeBuiltins(Group &group)
{
    addRectDrawing(group, "ClearRect", "43B", &ScriptPicture::clearRect);
    addRectDrawing(group, "DrawLine", "43E", &ScriptPicture::drawLine);
    addRectDrawing(group, "DrawRect", "441", &ScriptPicture::drawRect);
    addRectDrawing(group, "DrawOval", "440", &ScriptPicture::drawOval);
    addRoundDrawing(group, "DrawRoundRect", "442", &ScriptPicture::drawRoundRect);
    addRectDrawing(group, "FillRect", "446", &ScriptPicture::fillRect);
    addRectDrawing(group, "FillOval", "445", &ScriptPicture::fillOval);
    addRoundDrawing(group, "FillRoundRect", "447", &ScriptPicture::fillRoundRect);
    addIcon(group, "DrawStopIcon", "443", &ScriptPicture::drawStopIcon);
    addIcon(group, "DrawNoteIcon", "43F", &ScriptPicture::drawNoteIcon);
    addIcon(group, "DrawCautionIcon", "43D", &ScriptPicture::drawCautionIcon);
}

// The most characters a text built-in lays out in one call: some tens of milliseconds of
// work, and far more than any picture shows (a text of 4 Mi characters took seconds to lay
// out, without a yield). A longer text fails the call as a run-time exception.
constexpr qsizetype kMaxLaidOutText = 65536;

// `text`, which the built-in `name` lays out, refused when longer than kMaxLaidOutText; its
// layout is charged as work.
const QString &laidOut(Scripter &scripter, const QString &text, const char *name)
{
    // size() counts UTF-16 units, so a character outside the basic plane counts as two. A text of
    // 65536 units passes and one of 65537 fails, before any work is charged.
    if (text.size() > kMaxLaidOutText)
        throw script::NativeFailure{script::ErrInvalidArgument,
                                    QStringLiteral("%1 lays out at most %2 characters; this text has %3.")
                                        .arg(QLatin1String(name), Format(double(kMaxLaidOutText), u"#,##0"),
                                             Format(double(text.size()), u"#,##0"))};
    scripter.chargeWork(text.size());
    return text;
}

void addTextBuiltins(Group &group)
{
    addCoded(group, "DrawString", {Str, Int, Int, Int, Bool}, None, "444", [](Scripter &s, Args a) {
        // pictureOf is evaluated before the arguments, so without a picture the call fails on
        // that, whatever the length of the text. laidOut hands back the same text, which lets it
        // wrap the argument in place.
        pictureOf(s).drawString(laidOut(s, a[0].s, "DrawString"), a[1].i, a[2].i, a[3].i, a[4].b);
        return Value{};
    });
    addCoded(group, "GetStringWidth", {Str}, Int, "44C", [](Scripter &s, Args a) {
        return Value::integer(pictureOf(s).stringWidth(laidOut(s, a[0].s, "GetStringWidth")));
    });
    addCoded(group, "GetStringHeight", {Str, Int}, Int, "449", [](Scripter &s, Args a) {
        return Value::integer(pictureOf(s).stringHeight(laidOut(s, a[0].s, "GetStringHeight"), a[1].i));
    });
    addCoded(group, "GetStringDirection", {Str}, Int, "448",
             [](Scripter &s, Args a) { return Value::integer(pictureOf(s).stringDirection(a[0].s)); });
    addCoded(group, "GetTextAscent", {}, Int, "44D",
             [](Scripter &s, Args) { return Value::integer(pictureOf(s).textAscent()); });
    addCoded(group, "GetTextHeight", {}, Int, "44E",
             [](Scripter &s, Args) { return Value::integer(pictureOf(s).textHeight()); });
}

void addPixelBuiltins(Group &group)
{
    addCoded(group, "DrawPixel", {Int, Int, Int, Int, Int}, None, "434", [](Scripter &s, Args a) {
        pictureOf(s).setPixel(a[0].i, a[1].i, a[2].i, a[3].i, a[4].i);
        return Value{};
    });
    addCoded(group, "GetPixel", {Int, Int}, Str, "439",
             [](Scripter &s, Args a) { return Value::text(pictureOf(s).pixelText(a[0].i, a[1].i)); });
    addCoded(group, "Fill", {Int, Int, Int, Int, Int}, None, "435", [](Scripter &s, Args a) {
        // A reference, so the fill changes the picture's own pixels and not a copy.
        QImage &pixels = pictureOf(s).pixels();
        // Each call gets a new filler, held by the Scripter and replacing the one from the call
        // before.
        s.mFiller = std::make_unique<Filler>();
        // The filler reports its progress as work, so a large fill is counted against the run
        // while it proceeds. The parameter hides the image of the same name.
        s.mFiller->onProgress = [&s](qsizetype pixels) { s.chargeWork(pixels); };
        const int x = a[0].i, y = a[1].i;
        // qRgb gives an opaque colour, and the test below compares alpha as well. The bounds are
        // tested first because pixel() may only be asked about a point inside the image.
        const QRgb colour = qRgb(a[2].i, a[3].i, a[4].i);
        // A seed outside the picture, or already of the new colour, fills nothing.
        if (pixels.valid(x, y) && pixels.pixel(x, y) != colour)
            s.mFiller->Fill(x, y, colour, pixels.pixel(x, y), pixels);
        return Value{};
    });
}

} // namespace

// The one entry point; the rest is local to this unit. It only registers, so no grid or canvas is
// touched until a script calls a built-in.
void addGridAndGraphicsBuiltins(Group &group)
{
    addGridBuiltins(group);
    addCanvasBuiltins(group);
    addDrawingStateBuiltins(group);
    addShapeBuiltins(group);
    addTextBuiltins(group);
    addPixelBuiltins(group);
}

} // namespace scripting::builtins
