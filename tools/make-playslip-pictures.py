#!/usr/bin/env python3
"""Draws the pictures of the playslip setup wizard into resources/Icons as plain SVG.

Every picture is a schematic playslip (or a close-up of one board) with the distance or
choice that the field under the pointer asks for drawn in red. Run it after changing a
drawing; the files are committed, so a build never needs Python.
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Icons")

RED = "#d62728"
BLUE = "#1f5fbf"
GREEN = "#2e8b2e"
ORANGE = "#ff9900"
INK = "#333333"
EDGE = "#d9837b"
FILL = "#fff4f2"
BONUS_EDGE = "#6f8fd0"
BONUS_FILL = "#eaf1ff"
FONT = 'font-family="Liberation Sans, Arial, Helvetica, sans-serif"'


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<rect width="{w}" height="{h}" fill="#f6f6f1"/>\n{"".join(body)}</svg>\n')


def text(x, y, s, size=12, color=INK, anchor="middle", bold=False):
    weight = ' font-weight="bold"' if bold else ""
    return (f'<text x="{x:.1f}" y="{y:.1f}" {FONT} font-size="{size}" fill="{color}" '
            f'text-anchor="{anchor}"{weight}>{s}</text>\n')


def caption(s, y=312):
    return text(160, y, s, 12)


def slip(x, y, w, h):
    return [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>\n',
            f'<rect x="{x}" y="{y}" width="{w}" height="14" fill="#dddddd" stroke="{INK}" stroke-width="1.5"/>\n',
            text(x + w / 2, y + 10.5, "PLAYSLIP", 8, bold=True)]


def board(x, y, cols, rows, pitch=8.0, bonus=False, marked=(), labels=None, cell=None, offset=0):
    """A board of number cells; returns (svg, centre of the first cell, right, bottom)."""
    pad = pitch * 0.5
    cw = cell or pitch * 0.72
    ch = cw * 0.72
    edge, fill = (BONUS_EDGE, BONUS_FILL) if bonus else (EDGE, FILL)
    w = cols * pitch + pad
    h = rows * pitch + pad
    out = [f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" fill="{fill}" stroke="{edge}" '
           f'stroke-width="1"/>\n']
    first = (x + pad / 2 + pitch / 2, y + pad / 2 + pitch / 2)
    n = 0
    for r in range(rows):
        shift = pitch / 2 if r < offset else 0
        for c in range(cols - (1 if r < offset else 0)):
            cx = first[0] + c * pitch + shift
            cy = first[1] + r * pitch
            out.append(f'<rect x="{cx - cw / 2:.1f}" y="{cy - ch / 2:.1f}" width="{cw:.1f}" height="{ch:.1f}" '
                       f'rx="{ch / 3:.1f}" fill="#ffffff" stroke="{edge}" stroke-width="0.8"/>\n')
            if labels is not None:
                out.append(text(cx, cy + ch * 0.28, labels[n] if n < len(labels) else "", ch * 0.75, edge))
            if (r, c) in marked:
                out.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{cw * 0.42:.1f}" ry="{ch * 0.48:.1f}" '
                           f'fill="{BLUE}"/>\n')
            n += 1
    if offset:
        first = (first[0], first[1])
    return out, first, x + w, y + h


def arrowhead(x, y, dx, dy, color):
    # dx, dy: unit direction the head points to
    px, py = -dy, dx
    a = (x, y)
    b = (x - dx * 7 + px * 3.5, y - dy * 7 + py * 3.5)
    c = (x - dx * 7 - px * 3.5, y - dy * 7 - py * 3.5)
    return (f'<polygon points="{a[0]:.1f},{a[1]:.1f} {b[0]:.1f},{b[1]:.1f} {c[0]:.1f},{c[1]:.1f}" '
            f'fill="{color}"/>\n')


def hdim(x1, x2, y, label, color=RED, below=False):
    out = [f'<line x1="{x1:.1f}" y1="{y:.1f}" x2="{x2:.1f}" y2="{y:.1f}" stroke="{color}" stroke-width="2"/>\n']
    if abs(x2 - x1) > 16:
        out += [arrowhead(x1, y, -1, 0, color), arrowhead(x2, y, 1, 0, color)]
    out.append(text((x1 + x2) / 2, y + (15 if below else -5), label, 13, color, bold=True))
    return out


def vdim(y1, y2, x, label, color=RED, left=False):
    out = [f'<line x1="{x:.1f}" y1="{y1:.1f}" x2="{x:.1f}" y2="{y2:.1f}" stroke="{color}" stroke-width="2"/>\n']
    if abs(y2 - y1) > 16:
        out += [arrowhead(x, y1, 0, -1, color), arrowhead(x, y2, 0, 1, color)]
    out.append(text(x + (-6 if left else 6), (y1 + y2) / 2 + 4, label, 13, color, "end" if left else "start",
                    True))
    return out


def guide(x1, y1, x2, y2, color=RED):
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{color}" stroke-width="1" '
            f'stroke-dasharray="3,2"/>\n')


def ring(x, y, r=6, color=ORANGE):
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="none" stroke="{color}" stroke-width="2.5"/>\n'


def badge(x, y, s, color=INK):
    return (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="9" fill="#ffffff" stroke="{color}" stroke-width="1.5"/>\n'
            + text(x, y + 4, s, 11, color, bold=True))


SX, SY, SW, SH = 90, 26, 150, 262  # the slip of the whole-slip pictures


def layout(kind, across, down):
    """Boards of a whole slip: kind is 'std', 'bonus' or 'pick'. Returns (svg, boards, bonus boards)."""
    out = slip(SX, SY, SW, SH)
    boards, bonus = [], []
    if kind == "pick":
        cols, rows, pitch = 10, 3, 10.5
    else:
        cols, rows, pitch = 6, 4, 9.0
    bw = cols * pitch + pitch * 0.5
    bh = rows * pitch + pitch * 0.5
    extra = 3 * pitch + 8 if kind == "bonus" else 0
    gapx = 10
    total = across * bw + (across - 1) * gapx + extra
    x0 = SX + (SW - total) / 2
    gapy = (SH - 22 - down * bh) / (down + 1)
    for r in range(down):
        for c in range(across):
            x = x0 + c * (bw + gapx)
            y = SY + 18 + gapy + r * (bh + gapy)
            svg_, first, right, bottom = board(x, y, cols, rows, pitch)
            out += svg_
            boards.append((x, y, first, right, bottom))
            if kind == "bonus" and c == across - 1:
                svg_, bfirst, bright, bbottom = board(right + 8, y, 3, rows, pitch, bonus=True)
                out += svg_
                bonus.append((right + 8, y, bfirst, bright, bbottom))
    return out, boards, bonus


def order_badges(boards, order, across):
    out = []
    for i, idx in enumerate(order):
        x, y, first, right, bottom = boards[idx]
        out.append(badge((x + right) / 2, (y + bottom) / 2, str(i + 1), RED))
    return out


def boards_count(kind, across, down, note):
    out, boards, _ = layout(kind, across, down)
    first_x, last_right = boards[0][0], boards[across - 1][3]
    top, bottom = boards[0][1], boards[-1][4]
    out += hdim(first_x, last_right, SY - 8, f"{across} across")
    out += vdim(top, bottom, SX + SW + 8, f"{down} down")
    out.append(caption(note))
    return svg(320, 320, out)


def play_direction(kind, across, order, note):
    out, boards, _ = layout(kind, across, 5)
    out += order_badges(boards, order, across)
    out.append(caption(note))
    return svg(320, 320, out)


def board_interval(kind, across, note, h_zero):
    out, boards, _ = layout(kind, across, 5)
    (x, y, f, r, b) = boards[0]
    out.append(ring(*f))
    below = boards[across]
    out.append(ring(*below[2]))
    out.append(guide(f[0], f[1], SX + SW + 14, f[1]))
    out.append(guide(below[2][0], below[2][1], SX + SW + 14, below[2][1]))
    out += vdim(f[1], below[2][1], SX + SW + 14, "V")
    if h_zero:
        out.append(text(f[0], SY - 8, "H = 0", 12, RED, bold=True))
    else:
        nxt = boards[1]
        out.append(ring(*nxt[2]))
        out += [guide(f[0], f[1], f[0], SY - 8), guide(nxt[2][0], nxt[2][1], nxt[2][0], SY - 8)]
        out += hdim(f[0], nxt[2][0], SY - 8, "H")
    out.append(caption(note))
    return svg(320, 320, out)


def first_mark(kind, target_bonus, note):
    out, boards, bonus = layout(kind, 1, 5)
    f = (bonus[0] if target_bonus else boards[0])[2]
    out.append(ring(*f))
    out.append(guide(SX - 10, f[1], f[0], f[1]))
    out.append(guide(f[0], SY - 8, f[0], f[1]))
    out += hdim(SX, f[0], SY - 8, "H")
    out += vdim(SY, f[1], SX - 10, "V", left=True)
    out.append(caption(note))
    return svg(320, 320, out)


def closeup(cols, rows, pitch, bonus=False, labels=None, marked=(), offset=0, x=None, y=None, cell=None):
    w = cols * pitch + pitch / 2
    h = rows * pitch + pitch / 2
    x = (320 - w) / 2 if x is None else x
    y = (300 - h) / 2 if y is None else y
    return board(x, y, cols, rows, pitch, bonus=bonus, marked=marked, labels=labels, offset=offset, cell=cell)


def numbers(n, start=1):
    return [str(i) for i in range(start, start + n)]


def mark_interval(cols, rows, pitch, bonus, labels, note):
    out, f, right, bottom = closeup(cols, rows, pitch, bonus=bonus, labels=labels)
    out += [ring(f[0], f[1], pitch * 0.45), ring(f[0] + pitch, f[1], pitch * 0.45),
            ring(f[0], f[1] + pitch, pitch * 0.45)]
    top = f[1] - pitch / 2 - 10
    out += [guide(f[0], f[1], f[0], top), guide(f[0] + pitch, f[1], f[0] + pitch, top)]
    out += hdim(f[0], f[0] + pitch, top, "H")
    left = f[0] - pitch / 2 - 12
    out += [guide(f[0], f[1], left, f[1]), guide(f[0], f[1] + pitch, left, f[1] + pitch)]
    out += vdim(f[1], f[1] + pitch, left, "V", left=True)
    out.append(caption(note, 300))
    return svg(320, 320, out)


def rows_cols(cols, rows, pitch, labels, note):
    out, f, right, bottom = closeup(cols, rows, pitch, labels=labels, x=10 if cols > 6 else 20)
    x0 = f[0] - pitch / 2
    y0 = f[1] - pitch / 2
    out += hdim(x0, right - pitch / 4, y0 - 10, f"{cols} columns")
    out += vdim(y0, bottom - pitch / 4, right + 8, f"{rows} rows")
    out.append(caption(note, 300))
    return svg(320, 320, out)


def shape(kind, cx, cy, w, h, color, pen=2.5):
    x1, x2, y1, y2 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    s = f'stroke="{color}" stroke-width="{pen}" stroke-linecap="round" fill="none"'
    if kind == "Block":
        return f'<rect x="{x1}" y="{y1}" width="{w}" height="{h}" fill="{color}"/>\n'
    if kind == "Oval":
        return f'<ellipse cx="{cx}" cy="{cy}" rx="{w / 2}" ry="{h / 2}" fill="{color}"/>\n'
    if kind == "Horizontal Line":
        return f'<line x1="{x1}" y1="{cy}" x2="{x2}" y2="{cy}" {s}/>\n'
    if kind == "Vertical Line":
        return f'<line x1="{cx}" y1="{y1}" x2="{cx}" y2="{y2}" {s}/>\n'
    if kind == "X":
        return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" {s}/>\n'
                f'<line x1="{x1}" y1="{y2}" x2="{x2}" y2="{y1}" {s}/>\n')
    return f'<polyline points="{x1},{cy} {cx - w / 6},{y2} {x2},{y1}" {s} stroke-linejoin="round"/>\n'


def cell_box(cx, cy, w, h):
    return (f'<rect x="{cx - w / 2 - 6}" y="{cy - h / 2 - 5}" width="{w + 12}" height="{h + 10}" rx="6" '
            f'fill="#ffffff" stroke="{EDGE}" stroke-width="1.2"/>\n')


def pictures():
    p = {}
    std_labels = numbers(36)
    # Page 0: orientation and slip size
    out, boards, _ = layout("std", 1, 5)
    f = boards[0][2]
    out.append(ring(f[0], f[1], 7))
    out.append(text(f[0] - 12, f[1] + 4, "1", 11, RED, "end", True))
    out += [f'<line x1="{SX - 30}" y1="{SY + 120}" x2="{SX - 30}" y2="{SY + 20}" stroke="{RED}" stroke-width="3"/>\n',
            arrowhead(SX - 30, SY + 10, 0, -1, RED), text(SX - 30, SY + 140, "UP", 13, RED, bold=True)]
    out.append(caption("Narrow side and first number at the top"))
    p["PSW_0_BASE"] = svg(320, 320, out)

    out, boards, _ = layout("std", 1, 5)
    out += hdim(SX, SX + SW, SY - 8, "H")
    out += vdim(SY, SY + SH, SX + SW + 10, "V")
    out.append(caption("H: width of the slip, V: its height"))
    p["PSW_0_0"] = svg(320, 320, out)

    # Page 1: boards
    out, boards, _ = layout("std", 1, 5)
    for i, (x, y, f, r, b) in enumerate(boards):
        out.append(text(r + 6, (y + b) / 2 + 4, f"Board {i + 1}", 10, RED, "start", True))
    out.append(caption("Five boards (panels): five plays per slip"))
    p["PSW_1_BASE"] = svg(320, 320, out)

    p["PSW_1_0"] = boards_count("std", 2, 5, "Two boards across, five down")
    p["PSW_1_0_SS"] = boards_count("std", 1, 5, "One board across, five down")
    p["PSW_1_0_P"] = boards_count("pick", 1, 5, "One board across, five down")
    p["PSW_1_0_B"] = boards_count("bonus", 1, 5, "Bonus boards (blue) are not counted")

    p["PSW_1_3"] = play_direction("std", 2, [1, 0, 3, 2, 5, 4, 7, 6, 9, 8], "Right to left, then top to bottom")
    p["PSW_1_3d"] = play_direction("std", 1, range(5), "Top to bottom")
    p["PSW_1_3c"] = play_direction("pick", 1, range(5), "Top to bottom")
    p["PSW_1_3_B"] = play_direction("bonus", 1, range(5), "Top to bottom; bonus boards ignored")

    p["PSW_1_4"] = board_interval("std", 2, "From the first mark to the next board", False)
    p["PSW_1_4_SS"] = board_interval("std", 1, "One column of boards: H is zero", True)
    p["PSW_1_4_P"] = board_interval("pick", 1, "One column of boards: H is zero", True)
    p["PSW_1_4_B"] = board_interval("bonus", 1, "Bonus boards are not counted", True)

    p["PSW_1_7"] = first_mark("std", False, "Centre of the first number of the first board")
    p["PSW_1_7p"] = first_mark("pick", False, "Centre of the first number of the first board")
    p["PSW_1_6b"] = first_mark("bonus", False, "First number of the first non-bonus board")
    p["PSW_1_6"] = first_mark("bonus", True, "First number of the first bonus board")

    # Page 2: marks
    marked = {(0, 2), (1, 4), (2, 0), (3, 5), (4, 1), (5, 3)}
    out, *_ = closeup(6, 6, 34, labels=std_labels, marked=marked)
    out.append(caption("Marks drawn as blue ovals", 300))
    p["PSW_2_BASE"] = svg(320, 320, out)

    for name, vertical in (("PSW_2_0", False), ("PSW_2_0a", True)):
        out, f, right, bottom = closeup(3, 2, 70, labels=numbers(6), marked={(0, 0)}, cell=56)
        w, h = 56 * 0.84, 56 * 0.72 * 0.96
        if vertical:
            out += [guide(f[0], f[1] - h / 2, f[0] - 55, f[1] - h / 2), guide(f[0], f[1] + h / 2, f[0] - 55, f[1] + h / 2)]
            out += vdim(f[1] - h / 2, f[1] + h / 2, f[0] - 55, "V", left=True)
            out.append(caption("Height of one mark", 300))
        else:
            out += [guide(f[0] - w / 2, f[1], f[0] - w / 2, f[1] - 55), guide(f[0] + w / 2, f[1], f[0] + w / 2, f[1] - 55)]
            out += hdim(f[0] - w / 2, f[0] + w / 2, f[1] - 55, "H")
            out.append(caption("Width of one mark", 300))
        p[name] = svg(320, 320, out)

    out = []
    kinds = ["Block", "Oval", "Horizontal Line", "Vertical Line", "X", "Tick/Checkmark"]
    for i, k in enumerate(kinds):
        cx, cy = 60 + (i % 3) * 100, 60 + (i // 3) * 110
        out += [cell_box(cx, cy, 40, 30), shape(k, cx, cy, 40, 30, INK if i % 2 == 0 else BLUE),
                text(cx, cy + 38, k, 11)]
    out += [cell_box(110, 272, 40, 30), shape("Oval", 110, 272, 40, 30, INK), text(110, 306, "Black", 11),
            cell_box(210, 272, 40, 30), shape("Oval", 210, 272, 40, 30, BLUE), text(210, 306, "Blue", 11)]
    p["PSW_2_2"] = svg(320, 320, out)

    out = []
    for i, pen in enumerate((1, 3, 6, 10)):
        cx = 50 + i * 73
        out += [cell_box(cx, 90, 40, 30), shape("X", cx, 90, 40, 30, INK, pen),
                cell_box(cx, 190, 40, 30), shape("Tick/Checkmark", cx, 190, 40, 30, INK, pen),
                text(cx, 245, f"{pen}", 13, RED, bold=True)]
    out.append(text(160, 30, "Pen weight", 14, RED, bold=True))
    out.append(caption("Higher numbers draw thicker lines", 290))
    p["PSW_2_2pw"] = svg(320, 320, out)

    rl_tb = [str(r * 4 + (4 - c)) for r in range(4) for c in range(4)]
    tb_rl = [str((3 - c) * 4 + r + 1) for r in range(4) for c in range(4)]
    out, *_ = closeup(4, 4, 30, labels=rl_tb, x=15, y=70)
    out2, *_ = closeup(4, 4, 30, labels=tb_rl, x=170, y=70)
    out += out2
    out += [text(80, 225, "Right to left,", 11), text(80, 240, "then top to bottom", 11),
            text(235, 225, "Top to bottom,", 11, RED, bold=True), text(235, 240, "then right to left", 11, RED, bold=True),
            text(235, 60, "most common", 11, RED)]
    p["PSW_2_3"] = svg(320, 320, out)

    p["PSW_2_4"] = mark_interval(6, 6, 34, False, std_labels, "Distance between neighbouring marks")
    p["PSW_2_4p"] = mark_interval(10, 3, 27, False, [str(d % 10) for d in range(30)],
                                  "Distance between neighbouring marks")
    p["PSW_2_4b"] = mark_interval(3, 6, 40, True, numbers(18), "Distance between bonus marks")

    out, f, right, bottom = closeup(6, 6, 34, labels=numbers(35), offset=1)
    out.append(f'<rect x="{f[0] - 20:.1f}" y="{f[1] - 15:.1f}" width="{6 * 34 + 6:.1f}" height="30" fill="none" '
               f'stroke="{RED}" stroke-width="2" stroke-dasharray="5,3"/>\n')
    out += hdim(f[0] - 17, f[0], f[1] - 24, "offset")
    out.append(caption("One row indented", 300))
    p["PSW_2_5"] = svg(320, 320, out)

    p["PSW_2_6"] = rows_cols(6, 6, 34, std_labels, "Six rows, six columns")
    p["PSW_2_6P"] = rows_cols(10, 3, 24, [str(d % 10) for d in range(30)], "Three rows, ten columns")

    # Page 3: special marks
    def special(out):
        x, y, w, h = SX + 12, SY + SH - 24, 40, 14
        out += [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#e8f5e8" stroke="{GREEN}" stroke-width="1.5"/>\n',
                text(x + w / 2, y + 10.5, "QUICK", 8, GREEN, bold=True),
                f'<rect x="{x + 56}" y="{y}" width="{w}" height="{h}" fill="#e8f5e8" stroke="{GREEN}" stroke-width="1.5"/>\n',
                text(x + 76, y + 10.5, "2 DRAWS", 8, GREEN, bold=True)]
        return x + w / 2, y + h / 2

    out, boards, _ = layout("std", 1, 3)
    special(out)
    out.append(caption("Special marks (green), such as Quick Pick"))
    p["PSW_3_BASE"] = svg(320, 320, out)
    for name, vertical in (("PSW_3_2h", False), ("PSW_3_2v", True)):
        out, boards, _ = layout("std", 1, 3)
        cx, cy = special(out)
        out.append(ring(cx, cy, 10, RED))
        if vertical:
            out += [guide(cx, SY, cx, cy)]
            out += vdim(SY, cy, SX - 10, "V", left=True)
            out.append(guide(SX - 10, cy, cx, cy))
            out.append(caption("From the top edge to the mark's centre"))
        else:
            out += [guide(SX, cy, cx, cy)]
            out += hdim(SX, cx, cy - 18, "H")
            out.append(guide(cx, cy, cx, cy - 18))
            out.append(caption("From the left edge to the mark's centre"))
        p[name] = svg(320, 320, out)

    # Page 4: an uneven board
    out = []
    x0, y0, pitch = 90, 40, 34
    ys = [y0 + r * pitch + (14 if r >= 4 else 0) for r in range(6)]
    out.append(f'<rect x="{x0 - 20}" y="{y0 - 20}" width="{6 * pitch + 6}" height="{ys[-1] - y0 + 40}" fill="{FILL}" '
               f'stroke="{EDGE}"/>\n')
    n = 1
    for r, cy in enumerate(ys):
        for c in range(6):
            cx = x0 + c * pitch
            out.append(f'<rect x="{cx - 12}" y="{cy - 9}" width="24" height="18" rx="6" fill="#ffffff" '
                       f'stroke="{EDGE}"/>\n')
            out.append(text(cx, cy + 4, str(n), 11, EDGE))
            n += 1
    out += vdim(ys[2], ys[3], x0 - 30, "a", INK, left=True)
    out += vdim(ys[3], ys[4], x0 - 30, "b", RED, left=True)
    out.append(text(160, 285, "b is wider than a", 12, RED, bold=True))
    out.append(caption("Rows 4 and 5 stand further apart", 305))
    p["PSW_4_BASE"] = svg(320, 320, out)
    return p


def banner():
    out = [f'<rect x="20" y="20" width="120" height="190" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>\n']
    for r in range(4):
        b, *_ = board(41, 45 + r * 40, 6, 3, 12.5)
        out += b
    out += [f'<ellipse cx="72.25" cy="54.1" rx="4" ry="3" fill="{BLUE}"/>\n',
            f'<ellipse cx="97.25" cy="66.6" rx="4" ry="3" fill="{BLUE}"/>\n',
            f'<rect x="160" y="182" width="200" height="22" fill="#f5d76e" stroke="#a08020"/>\n']
    for i in range(4, 200, 8):
        out.append(f'<line x1="{160 + i}" y1="182" x2="{160 + i}" y2="{182 + (10 if i % 40 == 4 else 5)}" '
                   f'stroke="#a08020"/>\n')
    out += [text(270, 95, "Playslip", 26, INK, bold=True), text(270, 127, "Setup Wizard", 26, INK, bold=True),
            text(270, 160, "Measure once, print often", 12, "#666666")]
    return svg(385, 227, out)


def tools_icon():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="28" height="28" viewBox="0 0 28 28">'
            '<g transform="rotate(-45 14 14)"><rect x="1" y="10" width="26" height="8" rx="1" fill="#f5d76e" '
            'stroke="#8a6d12" stroke-width="1"/>'
            + "".join(f'<line x1="{x}" y1="10" x2="{x}" y2="{14 if x % 8 == 4 else 12.5}" stroke="#8a6d12"/>'
                      for x in range(4, 26, 4))
            + '</g><circle cx="20.5" cy="20.5" r="4.5" fill="none" stroke="#1660c4" stroke-width="2"/>'
            '<line x1="23.7" y1="23.7" x2="27" y2="27" stroke="#1660c4" stroke-width="2.4" stroke-linecap="round"/>'
            '</svg>\n')


FILES = {"PSW_2_4p": "PSW_2_4b", "PSW_2_4b": "PSW_2_4b1"}  # pictures kept under another file name


def main():
    files = {FILES.get(name, name): body for name, body in pictures().items()}
    files["PSSWizard"] = banner()
    files["tools"] = tools_icon()
    for name, body in files.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(body)
    print(f"{len(files)} pictures written to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
