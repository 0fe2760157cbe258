/*
 * Paints the splash picture in layers, each over the last: a gradient background, the balls, then
 * the title and the version line. The finished image is kept in a static and turned into a pixmap
 * at each call.
 */
#include "core/ui/SplashPicture.h"

#include "core/Maker.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

void drawBall(QPainter &painter, QPointF centre, qreal radius, const QColor &colour, int number)
{
    // The light falls from the upper left: for a radius of 30 the gradient's centre lies 10 left
    // of and 10 above the ball's, and its radius is 42.
    QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(0.35, colour);
    shade.setColorAt(1, colour.darker(170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);

    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius * 0.48, radius * 0.48);
    QFont font = painter.font();
    font.setBold(true);
    // The size is cut to whole pixels, 12 for a radius of 22; a radius under 2 would give 0, which
    // QFont does not accept.
    font.setPixelSize(int(radius * 0.55));
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 40));
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.drawText(box, Qt::AlignCenter, QString::number(number));
}

QImage paintSplashPicture()
{
    // A new QImage's pixels are uninitialised, so the gradient has to fill the whole rectangle
    // before anything else is drawn.
    QImage picture(480, 360, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, QColor(18, 34, 74));
    sky.setColorAt(1, QColor(10, 110, 120));
    painter.fillRect(picture.rect(), sky);

    struct Ball
    {
        qreal x, y, r;
        QColor colour;
        int number;
    };
    const Ball balls[] = {
        {70, 270, 38, QColor(214, 48, 49), 7},     {160, 300, 30, QColor(253, 203, 110), 19},
        {240, 262, 42, QColor(9, 132, 227), 23},   {330, 302, 30, QColor(0, 184, 148), 31},
        {412, 266, 38, QColor(162, 155, 254), 42}, {120, 200, 22, QColor(225, 112, 85), 3},
        {365, 205, 22, QColor(116, 185, 255), 48},
    };
    for (const Ball &ball : balls)
        drawBall(painter, QPointF(ball.x, ball.y), ball.r, ball.colour, ball.number);

    // drawBall leaves its font, pen and brush on the painter, so the title sets its own size,
    // weight and pen.
    QFont title = painter.font();
    title.setPixelSize(64);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 40, 480, 80), Qt::AlignCenter, Maker::programName());

    QFont subtitle = title;
    subtitle.setPixelSize(22);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.setPen(QColor(220, 235, 245));
    painter.drawText(QRectF(0, 118, 480, 34), Qt::AlignCenter, QStringLiteral("Version 8"));
    return picture;
}

} // namespace

QPixmap SplashPicture()
{
    // Kept as an image: a pixmap must not outlive the application object, a static does.
    static const QImage picture = paintSplashPicture();
    // The conversion needs a living QGuiApplication, so the first call must come after that object
    // is made.
    return QPixmap::fromImage(picture);
}
