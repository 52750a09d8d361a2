// The icons the package installs, as the build exported them from the one
// pixel drawing: every size a desktop looks for, the drawing's own hard
// pixels at the larger sizes, the same picture at the smaller ones, and an
// SVG that draws exactly the drawing's opaque pixels.
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPoint>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Loads the drawing and the exported icons from paths fixed at compile time and compares them
// pixel by pixel, with both sides in ARGB32 so that equal pixels have equal values. The size tests
// are data-driven: a _data function supplies the rows that its partner fetches. The drawing is the
// reference for the larger sizes and the SVG, while the 16-pixel export is the reference for 22
// and 24. No state passes between tests; each one loads its images again.
const QString IconDir = QStringLiteral(MORVISK_ICON_DIR);
const QString DrawingPath = QStringLiteral(MORVISK_ICON_DRAWING);

// A file that cannot be read gives a null image of size 0 by 0 rather than an error, which
// initTestCase then catches.
QImage Drawing() {
    return QImage(DrawingPath).convertToFormat(QImage::Format_ARGB32);
}

QImage Exported(int size) {
    return QImage(QStringLiteral("%1/morvisk-%2.png").arg(IconDir).arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

// Fully transparent pixels count as one colour, whatever their RGB.
QRgb Normalised(QRgb pixel) {
    // A partly transparent pixel is kept whole, so a blurred edge would still show up as a colour
    // of its own.
    return qAlpha(pixel) == 0 ? qRgba(0, 0, 0, 0) : pixel;
}

QSet<QRgb> Colours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(Normalised(image.pixel(x, y)));
    return colours;
}

} // namespace

class IconTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this first and skips the other tests if it fails, so they can divide by the
    // drawing's width without checking for zero.
    void initTestCase() { QCOMPARE(Drawing().size(), QSize(32, 32)); }

    void everySizeIsExported_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }
    void everySizeIsExported() {
        QFETCH(int, size);
        const QImage icon = Exported(size);
        QVERIFY2(!icon.isNull(), qPrintable(QStringLiteral("no %1-pixel icon").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
    }

    // No blur: nothing but the drawing's own colours, and at whole multiples
    // each drawing pixel as a solid block.
    void largerSizesKeepTheDrawingsPixels_data() {
        QTest::addColumn<int>("size");
        for (int size : {32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }
    void largerSizesKeepTheDrawingsPixels() {
        QFETCH(int, size);
        const QImage drawing = Drawing();
        const QImage icon = Exported(size);
        // The difference works one way: it finds colours that the icon adds, not colours of the
        // drawing that the icon lacks.
        const QSet<QRgb> stray = Colours(icon) - Colours(drawing);
        QVERIFY2(stray.isEmpty(),
                 qPrintable(QStringLiteral("%1 colours not in the drawing").arg(stray.size())));
        // 48 % 32 is 16, so the 48-pixel row ends here with only its colours checked.
        if (size % drawing.width() != 0)
            return;
        // At 64 the block is 2, so icon columns 6 and 7 both map to drawing column 3; at 32 it is
        // 1 and pixels compare one to one.
        const int block = size / drawing.width();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (Normalised(icon.pixel(x, y)) != Normalised(drawing.pixel(x / block, y / block)))
                    QFAIL(
                        qPrintable(QStringLiteral("pixel %1,%2 is not its block's").arg(x).arg(y)));
    }

    // The smaller sizes show one and the same reduced picture, centred, with
    // nothing outside it.
    void smallerSizesCentreOnePicture_data() {
        QTest::addColumn<int>("size");
        for (int size : {22, 24})
            QTest::addRow("%d", size) << size;
    }
    void smallerSizesCentreOnePicture() {
        QFETCH(int, size);
        const QImage picture = Exported(16);
        const QImage icon = Exported(size);
        // The margin is 3 at size 22 and 4 at size 24, with nothing left over, so both sides are
        // equal.
        const int margin = (size - picture.width()) / 2;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Negative in the left and top margins: x = 0 at size 22 gives -3. The bounds test
                // must come before the pixel is read.
                const QPoint inPicture(x - margin, y - margin);
                const QRgb expected = picture.rect().contains(inPicture)
                                          ? Normalised(picture.pixel(inPicture))
                                          : qRgba(0, 0, 0, 0);
                if (Normalised(icon.pixel(x, y)) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
            }
        }
    }

    // Collects the squares by position, builds the same map from the drawing and compares the two,
    // so a missing, extra or wrongly coloured square fails alike.
    void svgDrawsEachOpaquePixelAsASquare() {
        QFile file(IconDir + QStringLiteral("/morvisk.svg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader svg(&file);
        QMap<QPair<int, int>, QString> squares;
        while (!svg.atEnd()) {
            if (svg.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = svg.attributes();
            if (svg.name() == QLatin1String("svg")) {
                // With this view box one SVG unit is one drawing pixel, which lets the squares'
                // coordinates serve directly as pixel positions.
                QCOMPARE(a.value(QLatin1String("viewBox")), QLatin1String("0 0 32 32"));
                QCOMPARE(a.value(QLatin1String("shape-rendering")), QLatin1String("crispEdges"));
            } else if (svg.name() == QLatin1String("rect")) {
                QCOMPARE(a.value(QLatin1String("width")), QLatin1String("1"));
                QCOMPARE(a.value(QLatin1String("height")), QLatin1String("1"));
                // A missing x or y converts to 0, which is also SVG's default for a rect.
                const QPair<int, int> at(a.value(QLatin1String("x")).toInt(),
                                         a.value(QLatin1String("y")).toInt());
                // Inserting into the map would replace the earlier square and hide the duplicate.
                QVERIFY2(!squares.contains(at), "two squares on one pixel");
                squares.insert(at, a.value(QLatin1String("fill")).toString());
            }
        }
        // Malformed XML also ends the loop above, so the error has to be asked for separately.
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));

        const QImage drawing = Drawing();
        QMap<QPair<int, int>, QString> expected;
        for (int y = 0; y < drawing.height(); ++y)
            for (int x = 0; x < drawing.width(); ++x)
                if (qAlpha(drawing.pixel(x, y)) != 0)
                    expected.insert({x, y}, QColor(drawing.pixel(x, y)).name());
        // Fills are compared as text: name() gives lower-case #rrggbb without alpha, so the same
        // colour written another way does not match.
        QCOMPARE(squares, expected);
    }
};

QTEST_GUILESS_MAIN(IconTest)

#include "icon_test.moc"
