#include "core/ui/Picture.h"
#include "support/TempEnvironment.h"

#include <QImage>
#include <QTest>

class tst_Picture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A picture is found by its base name, PNG before SVG, shared by every request (its file
    // read once), and null without a file.
    void foundSharedOrNull()
    {
        TempEnvironment env;
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(env.makeFile(QStringLiteral("App/Icons/both.png")), "PNG"));
        env.makeFile(
            QStringLiteral("App/Icons/both.svg"),
            "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' "
            "fill='blue'/></svg>");

        const QIcon both = Picture(QStringLiteral("both"));
        QVERIFY(!both.isNull());
        QCOMPARE(both.pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::red));
        QCOMPARE(Picture(QStringLiteral("both")).cacheKey(), both.cacheKey());
        QVERIFY(Picture(QStringLiteral("missing")).isNull());
    }
};

QTEST_MAIN(tst_Picture)
#include "tst_picture.moc"
