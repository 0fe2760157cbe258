#!/usr/bin/env python3
"""Draws the pictures of the printer calibration window into resources/Icons as plain SVG.

Each picture is the top-left corner of a printed sheet with the calibration crosshair: PC1
shows both distances the user measures, PCH and PCV the one whose list is under the pointer,
PCTESTI and PCTESTm where a correct calibration puts the Test crosshair. It borrows the drawing
helpers of make-playslip-pictures.py so both sets look alike. Run it after changing a drawing;
the files are committed, so a build never needs Python.
"""
import importlib.util
import os

_spec = importlib.util.spec_from_file_location(
    "playslip_pictures", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-playslip-pictures.py"))
pp = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pp)

MUTED = "#b0b0b0"
LEFT, TOP = 30, 30            # the paper's left and top edges
CX, CY, ARM = 160, 150, 55    # the crosshair's centre and half length
H_AT, V_AT = 240, 248         # where the H and V dimensions run


def sheet():
    """The paper's corner: solid top and left edges, the rest of the sheet fading out."""
    return [f'<rect x="{LEFT}" y="{TOP}" width="{320 - LEFT}" height="{285 - TOP}" fill="#ffffff"/>\n',
            f'<line x1="{LEFT}" y1="{TOP}" x2="310" y2="{TOP}" stroke="{pp.INK}" stroke-width="2"/>\n',
            f'<line x1="{LEFT}" y1="{TOP}" x2="{LEFT}" y2="285" stroke="{pp.INK}" stroke-width="2"/>\n',
            pp.text(LEFT + 4, TOP - 8, "top edge", 10, pp.INK, "start"),
            f'<text x="{LEFT - 8}" y="{TOP + 60}" {pp.FONT} font-size="10" fill="{pp.INK}" text-anchor="middle" '
            f'transform="rotate(-90 {LEFT - 8} {TOP + 60})">left edge</text>\n']


def crosshair(color=pp.INK):
    return [f'<line x1="{CX}" y1="{CY - ARM}" x2="{CX}" y2="{CY + ARM}" stroke="{color}" stroke-width="3"/>\n',
            f'<line x1="{CX - ARM}" y1="{CY}" x2="{CX + ARM}" y2="{CY}" stroke="{color}" stroke-width="3"/>\n']


def horizontal(label, color):
    return [pp.guide(CX, CY + ARM, CX, H_AT + 6, color)] + pp.hdim(LEFT, CX, H_AT, label, color)


def vertical(label, color):
    return [pp.guide(CX + ARM, CY, V_AT + 6, CY, color)] + pp.vdim(TOP, CY, V_AT, label, color)


def picture(h_color, v_color, note, cross=pp.INK, h_label="H", v_label="V"):
    body = sheet() + crosshair(cross) + horizontal(h_label, h_color) + vertical(v_label, v_color)
    body.append(pp.caption(note, 306))
    return pp.svg(320, 320, body)


def pictures():
    test = "A calibrated printer puts the centre here"
    return {
        "PC1": picture(pp.RED, pp.RED, "Print, then measure H and V with a ruler"),
        "PCH": picture(pp.RED, MUTED, "H: from the left edge to the vertical line"),
        "PCV": picture(MUTED, pp.RED, "V: from the top edge to the horizontal line"),
        "PCTESTI": picture(pp.GREEN, pp.GREEN, test, pp.GREEN, "2 in", "2 in"),
        "PCTESTm": picture(pp.GREEN, pp.GREEN, test, pp.GREEN, "50 mm", "50 mm"),
    }


def main():
    for name, body in pictures().items():
        with open(os.path.join(pp.OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(body)
    print(f"{len(pictures())} pictures written to {os.path.normpath(pp.OUT)}")


if __name__ == "__main__":
    main()
