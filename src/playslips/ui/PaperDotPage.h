#pragma once

#include "platform/PageLayer.h"

class QPainter;

// One printed page drawn in the printer's own dots and measured from the paper's top-left
// corner, as printing onto slips and measuring a printout with a ruler need. The page layer
// draws from the printable area's corner, so the paper's edges lie at a negative margin:
// a distance from the paper's edge in dots plus pageLeft() (pageTop()) is the drawing
// coordinate.
class PaperDotPage
{
public:
    // Shows the print dialog and starts the page; false when the user cancelled or the printer
    // could not start, and nothing is printed then.
    bool begin();

    int horizontalResolution() const { return m_hr; }
    int verticalResolution() const { return m_vr; }
    // The printable area's offset from the paper's corner, in dots (zero or negative).
    int pageLeft() const { return m_left; }
    int pageTop() const { return m_top; }

    // Draws in dots from the printable area's corner.
    QPainter &painter() { return m_layer.painter(); }

    // The copies asked for in the print dialog, which a printout of several pages draws itself.
    int copies() const { return m_layer.copies(); }
    // Starts the next page, still in dots; false when the printer cannot go on.
    bool newPage() { return m_layer.newPage(); }

    // Sends the pages to the printer.
    bool end();

private:
    PageLayer m_layer; // a fresh printer each time: no earlier page set-up carries over
    int m_hr = 0;
    int m_vr = 0;
    int m_left = 0;
    int m_top = 0;
};
