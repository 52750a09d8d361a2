// A bitmap button's own glyph: two equal pictures side by side, the normal one
// and the disabled one, where the bottom-left pixel's colour is transparent;
// and the help kind's picture.

#include "tests/support/QtSuites.h"
#include "widgets/TBitBtn.h"

#include <QIcon>
#include <QImage>
#include <QTest>

namespace {

const QRgb Olive = qRgb(128, 128, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 128, 0);
const QRgb Grey = qRgb(128, 128, 128);
const QRgb Silver = qRgb(192, 192, 192);
const QRgb Clear = qRgba(0, 0, 0, 0);

// Two 2 x 2 pictures in a 16-colour image, olive where the background shows:
//   normal   | disabled
//   R O      | G O
//   O N      | S O     (R red, N green, G grey, S silver, O olive)
QImage TwoPictureGlyph() {
    QImage glyph(4, 2, QImage::Format_Indexed8);
    glyph.setColorTable({Olive, Red, Green, Grey, Silver});
    const int rows[2][4] = {{1, 0, 3, 0}, {0, 2, 4, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            glyph.setPixel(x, y, static_cast<uint>(rows[y][x]));
    return glyph;
}

QImage Picture(const QIcon& icon, QIcon::Mode mode) {
    return icon.pixmap(QSize(2, 2), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

QList<QRgb> Pixels(const QImage& image) {
    QList<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.append(image.pixel(x, y));
    return pixels;
}

} // namespace

class GlyphTest : public QObject {
    Q_OBJECT

private slots:
    void leftHalfIsNormalRightHalfDisabledOliveTransparent() {
        const QIcon icon = IconFromGlyph(TwoPictureGlyph());
        const QImage normal = Picture(icon, QIcon::Normal);
        const QImage disabled = Picture(icon, QIcon::Disabled);
        QCOMPARE(normal.size(), QSize(2, 2));
        QCOMPARE(disabled.size(), QSize(2, 2));
        QCOMPARE(Pixels(normal), (QList<QRgb>{Red, Clear, Clear, Green}));
        QCOMPARE(Pixels(disabled), (QList<QRgb>{Grey, Clear, Silver, Clear}));
    }

    void transparentColourIsTakenFromTheBottomLeftPixel() {
        // Here the background is silver and olive is drawn.
        QImage glyph = TwoPictureGlyph();
        glyph.setColorTable({Silver, Red, Green, Grey, Olive});
        const QImage normal = Picture(IconFromGlyph(glyph), QIcon::Normal);
        QCOMPARE(Pixels(normal), (QList<QRgb>{Red, Clear, Clear, Green}));
        const QImage disabled = Picture(IconFromGlyph(glyph), QIcon::Disabled);
        QCOMPARE(Pixels(disabled), (QList<QRgb>{Grey, Clear, Olive, Clear}));
    }

    void enlargedInBlocksAtWholeScales_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("200 %") << qreal(2);
        QTest::newRow("300 %") << qreal(3);
    }

    void enlargedInBlocksAtWholeScales() {
        // On a scaled screen each pixel of the glyph is a square block, never
        // a blend.
        QFETCH(qreal, ratio);
        const QIcon icon = IconFromGlyph(TwoPictureGlyph());
        const QPixmap shown = icon.pixmap(QSize(2, 2), ratio, QIcon::Normal);
        const int side = qRound(2 * ratio);
        QCOMPARE(shown.size(), QSize(side, side));
        QCOMPARE(shown.devicePixelRatio(), ratio);
        const QImage picture = shown.toImage().convertToFormat(QImage::Format_ARGB32);
        const QList<QRgb> corners{Red, Clear, Clear, Green};
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                QCOMPARE(picture.pixel(x, y), corners[(y * 2 / side) * 2 + x * 2 / side]);
    }

    void fractionalScalesShowTheWholeSizeFromBlocks() {
        // At 150 % the 2-pixel glyph is 3 pixels: enlarged to 4 in blocks,
        // then reduced once, so its corners keep their colours.
        const QPixmap shown = IconFromGlyph(TwoPictureGlyph()).pixmap(QSize(2, 2), 1.5);
        QCOMPARE(shown.size(), QSize(3, 3));
        const QImage picture = shown.toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.pixel(0, 0), Red);
        QCOMPARE(picture.pixel(2, 2), Green);
    }

    void helpPictureIsDrawnToThePixel() {
        // No scaled-down picture: each pixel is either clear or one of the
        // drawing's two colours, at the size the button shows it.
        TBitBtn button;
        button.setKind(TBitBtn::bkHelp);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(button.iconSize(), QSize(16, 16));
        const QImage picture = button.icon()
                                   .pixmap(button.iconSize())
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), button.iconSize());
        const QList<QRgb> drawn{Clear, qRgb(0, 0, 0), qRgb(0, 128, 128)};
        for (QRgb pixel : Pixels(picture))
            QVERIFY2(drawn.contains(pixel), qPrintable(QString::number(pixel, 16)));
        QVERIFY(Pixels(picture).count(qRgb(0, 128, 128)) > 0);
    }
};

MORVISK_TEST_SUITE(GlyphTest);

#include "glyph_test.moc"
