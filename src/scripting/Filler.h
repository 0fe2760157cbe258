#pragma once

#include <QImage>

#include <functional>
#include <vector>

// A scan-line flood fill: replaces, with a new colour, the colour of every pixel that has
// exactly the colour to replace and is joined to the seed through such pixels by an edge (pixels
// touching only at a corner are not joined). Its stack of row segments grows as the region
// needs, so any region is filled whole. Colours are the stored values that QImage::pixel gives;
// a picture that is not 32-bit is first converted to ARGB32.
class Filler
{
public:
    // Nothing changes when the seed lies outside the picture, its pixel is not `replace`, or
    // the two colours are equal.
    void Fill(int x, int y, QRgb colour, QRgb replace, QImage &picture);
    // As above, replacing the seed pixel's own colour.
    void Fill(int x, int y, QRgb colour, QImage &picture);

    // The most segments the stack held during the last fill.
    qsizetype deepestStack() const { return m_deepest; }
    // Called as a fill goes with the pixels looked at since the last call (thousands at a
    // time), so a fill of a big picture can be charged as it goes; it may throw to end the fill.
    std::function<void(qsizetype pixels)> onProgress;

private:
    struct Segment
    {
        int row, left, right, direction;
    };
    void FillPush(int row, int left, int right, int direction);

    std::vector<Segment> m_stack;
    int m_height = 0;
    qsizetype m_deepest = 0;
};
