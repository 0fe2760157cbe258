/*
 * Paints a region row by row from a stack of segments. Each segment names a stretch of a row to
 * search and the direction back to the row it was found from; every run painted there pushes the
 * next row onward, and also the row behind where the run sticks out past the segment. Painted
 * pixels no longer match the colour to replace, which is what ends the fill.
 */
#include "scripting/Filler.h"

#include <algorithm>

void Filler::FillPush(int row, int left, int right, int direction)
{
    if (row < 0 || row >= m_height)
        return;
    m_stack.push_back({row, left, right, direction});
    m_deepest = std::max(m_deepest, qsizetype(m_stack.size()));
}

void Filler::Fill(int x, int y, QRgb colour, QImage &picture)
{
    if (picture.valid(x, y))
        Fill(x, y, colour, picture.pixel(x, y), picture);
}

void Filler::Fill(int x, int y, QRgb colour, QRgb replace, QImage &picture)
{
    m_stack.clear();
    m_deepest = 0;
    if (!picture.valid(x, y) || picture.pixel(x, y) != replace || colour == replace)
        return;
    switch (picture.format()) {
    case QImage::Format_RGB32:
        colour |= 0xff000000u;
        break;
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_ARGB32:
        break;
    default:
        picture.convertTo(QImage::Format_ARGB32);
        break;
    }
    // Checked again because forcing the alpha may have made the colours equal; painted pixels
    // would then still match and segments would be pushed without end.
    if (colour == replace)
        return;
    m_height = picture.height();
    const int width = picture.width();
    // Taken only after the conversion above, which can replace the pixel buffer.
    QRgb *const pixels = reinterpret_cast<QRgb *>(picture.bits());
    const qsizetype stride = picture.bytesPerLine() / qsizetype(sizeof(QRgb));
    const auto at = [&](int c, int r) -> QRgb & { return pixels[r * stride + c]; };

    // The seed's own row is explored last: its pair pops the row below first.
    FillPush(y, x, x, +1);
    FillPush(y + 1, x, x, -1);
    constexpr qsizetype kProgressEvery = 4096;
    qsizetype looked = 0;
    while (!m_stack.empty()) {
        const Segment segment = m_stack.back();
        m_stack.pop_back();
        const int r = segment.row, left = segment.left, right = segment.right, d = segment.direction;
        if (looked >= kProgressEvery && onProgress) {
            onProgress(looked);
            looked = 0;
        }

        int c = left;
        while (c >= 0 && at(c, r) == replace)
            at(c--, r) = colour;
        bool inRun = c < left;
        int start = c + 1;
        const int from = std::min(start, left); // the row is looked at from here to where c ends
        if (inRun) {
            // For a segment 5 to 8 whose run spans 3 to 10, the row behind gets 3 to 4 and 9 to
            // 10, the row onward 3 to 10.
            if (start < left) // the run reaches past the parent's left end
                FillPush(r + d, start, left - 1, -d);
            c = left + 1;
        }
        for (;;) {
            if (inRun) {
                while (c < width && at(c, r) == replace)
                    at(c++, r) = colour;
                FillPush(r - d, start, c - 1, d);
                if (c > right + 1) // the run reaches past the parent's right end
                    FillPush(r + d, right + 1, c - 1, -d);
            }
            ++c;
            // A new run must begin within the segment, as only those columns touch the run that
            // pushed it.
            while (c <= right && at(c, r) != replace)
                ++c;
            if (c > right) {
                looked += c - from + 1;
                break;
            }
            start = c;
            inRun = true;
        }
    }
}
