// The window's icon as the window manager is handed it: the picture at its
// own size and at each whole multiple of it, every pixel a square block.

#include "tests/support/QtSuites.h"
#include "widgets/PixelIcon.h"

#include <QIcon>
#include <QImage>
#include <QTest>

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 128, 0);
const QRgb Clear = qRgba(0, 0, 0, 0);

// R G
// . R   (. transparent)
QImage TwoByTwo() {
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.setPixel(0, 0, Red);
    picture.setPixel(1, 0, Green);
    picture.setPixel(0, 1, Clear);
    picture.setPixel(1, 1, Red);
    return picture;
}

} // namespace

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void offeredAtTheOwnSizeAndItsWholeMultiples() {
        const QIcon icon = PixelWindowIcon(TwoByTwo());
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{QSize(2, 2), QSize(4, 4), QSize(6, 6), QSize(8, 8)}));
    }

    void eachOfferedSizeIsDrawnInBlocks() {
        const QIcon icon = PixelWindowIcon(TwoByTwo());
        const QImage source = TwoByTwo();
        for (const QSize& size : icon.availableSizes()) {
            // Twice: what the platform asks for each window it creates.
            for (int asked = 0; asked < 2; ++asked) {
                const QImage shown =
                    icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
                QCOMPARE(shown.size(), size);
                const int block = size.width() / source.width();
                for (int y = 0; y < size.height(); ++y)
                    for (int x = 0; x < size.width(); ++x)
                        QCOMPARE(shown.pixel(x, y), source.pixel(x / block, y / block));
            }
        }
    }
};

MORVISK_TEST_SUITE(WindowIconTest);

#include "window_icon_test.moc"
