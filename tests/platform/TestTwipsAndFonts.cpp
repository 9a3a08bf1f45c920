/*
 * Checks two platform conversions: twips to on-screen pixels, and font faces named in forms to the
 * faces that are actually installed. At 15 twips to a pixel, widget geometry set in twips reads
 * back the same in twips. Each font test calls installFonts before it checks faces.
 */
#include "Fonts.h"
#include "TestMain.h"
#include "Twips.h"

#include <QApplication>
#include <QFontInfo>
#include <QtTest>

using namespace platform;

class TestTwipsAndFonts : public QObject
{
    Q_OBJECT
private slots:
    // Geometry stays physical: the child keeps x = 12 from the left edge although its window lays
    // out right to left. Each twips value divides by 15, so 180→12, 840→56, 3195→213, 315→21 and
    // 375→25.
    void geometryIsPhysicalInRightToLeftWindows()
    {
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        window.resize(800, 600);
        QWidget child(&window);
        setGeometryTwips(&child, 180, 840, 3195, 315);
        QCOMPARE(child.geometry(), QRect(12, 56, 213, 21));
        QCOMPARE(topTwips(&child), 840);
        QCOMPARE(heightTwips(&child), 315);

        // Changing only the height keeps the left, top and width, so the rectangle's other three
        // values stay the same.
        setHeightTwips(&child, 375);
        QCOMPARE(child.geometry(), QRect(12, 56, 213, 25));
        QCOMPARE(heightTwips(&child), 375);
    }

    void twipsRoundToTheNearestPixel()
    {
        // Twips round to the nearest pixel: 7/15 ≈ 0.47 gives 0 and 8/15 ≈ 0.53 gives 1, while
        // 22/15 ≈ 1.47 gives 1 and 23/15 ≈ 1.53 gives 2.
        QCOMPARE(px(7), 0);
        QCOMPARE(px(8), 1);
        QCOMPARE(px(22), 1);
        QCOMPARE(px(23), 2);
    }

    void namedFacesAreReplacedByInstalledOnes_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("shown");
        QTest::newRow("kufi") << "Monotype Koufi"
                              << "Noto Kufi Arabic";
        QTest::newRow("naskh") << "Simplified Arabic"
                               << "Noto Naskh Arabic";
        QTest::newRow("sans serif") << "MS Sans Serif"
                                    << "Noto Naskh Arabic UI";
    }
    void namedFacesAreReplacedByInstalledOnes()
    {
        QFETCH(QString, named);
        QFETCH(QString, shown);
        installFonts();
        // The font keeps the name it was asked for and its size and weight; only QFontInfo shows
        // the installed face that is drawn in its place.
        const QFont font = makeFont(named, 13.5, true);
        QCOMPARE(font.pointSizeF(), 13.5);
        QVERIFY(font.bold());
        QCOMPARE(QFontInfo(font).family(), shown);
    }

    void formsDefaultFaceIsTheProgramsFont()
    {
        installFonts();
        // The application font keeps the form's face name and its 8.25 point size, but it is drawn
        // with the installed UI face.
        QCOMPARE(QApplication::font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(QApplication::font().pointSizeF(), 8.25);
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Noto Naskh Arabic UI"));
    }
};

SURBELAN_TEST_MAIN(TestTwipsAndFonts)
#include "TestTwipsAndFonts.moc"
