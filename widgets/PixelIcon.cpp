/*
 * Draws small pictures at exact device pixel sizes. PixelIcon and PixelWindowIcon wrap their
 * images in an engine that Qt asks for pixmaps; paint() turns a logical size into device pixels
 * and calls pixmap(), which picks the image and has PixelScaled size it. The two kinds of icon
 * differ in whether finished pixmaps stay in FMade.
 */
#include "widgets/PixelIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

// Sizes the window manager is offered for the window icon: the picture's
// own and its whole multiples, each one crisp.
constexpr int OfferedMultiples = 4;

enum class TKeep { Made, Nothing };

class TPixelIconEngine final : public QIconEngine {
public:
    TPixelIconEngine(QImage normal, QImage disabled, TKeep keep)
        : FNormal(std::move(normal)), FDisabled(std::move(disabled)), FKeep(keep) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // A reference to the member itself, not a copy: the key below tells the two images apart
        // by address.
        const QImage& picture =
            mode == QIcon::Disabled && !FDisabled.isNull() ? FDisabled : FNormal;
        if (FKeep == TKeep::Nothing)
            return QPixmap::fromImage(PixelScaled(picture, size));
        const QString key = QStringLiteral("%1x%2/%3")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(&picture == &FDisabled ? 1 : 0);
        auto made = FMade.find(key);
        if (made == FMade.end())
            made = FMade.insert(key, QPixmap::fromImage(PixelScaled(picture, size)));
        return *made;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        // At ratio 1.5 a 16 x 16 rect needs 24 x 24 device pixels. Setting the ratio on the local
        // pixmap makes it cover 16 x 16 again and leaves the kept one unchanged.
        const QSize device(qRound(rect.width() * ratio), qRound(rect.height() * ratio));
        QPixmap picture = pixmap(device, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return FNormal.size().scaled(size, Qt::KeepAspectRatio).boundedTo(size);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int multiple = 1; multiple <= OfferedMultiples; ++multiple)
            sizes.push_back(FNormal.size() * multiple);
        return sizes;
    }

    // The clone starts with an empty FMade and fills its own.
    QIconEngine* clone() const override { return new TPixelIconEngine(FNormal, FDisabled, FKeep); }

private:
    QImage FNormal;
    QImage FDisabled;
    TKeep FKeep;
    QHash<QString, QPixmap> FMade;
};

} // namespace

QImage PixelScaled(const QImage& picture, const QSize& size) {
    if (picture.isNull() || size.isEmpty() || picture.size() == size)
        return picture;
    const qreal ratio =
        std::max(qreal(size.width()) / picture.width(), qreal(size.height()) / picture.height());
    // From 16 to 24 pixels the ratio 1.5 becomes 2: blocks of 32, then reduced to 24. Subtracting
    // 1e-9 keeps a rounding error from pushing an exact 2 up to 3, and the minimum of 1 leaves a
    // shrinking picture whole until the smooth step.
    const int whole = std::max(1, int(std::ceil(ratio - 1e-9)));
    const QImage blocks =
        picture.scaled(picture.size() * whole, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (blocks.size() == size)
        return blocks;
    // Premultiplied alpha keeps the hidden colour of transparent pixels out of the averaged edges.
    return blocks.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon PixelIcon(const QImage& normal, const QImage& disabled) {
    // The QIcon takes ownership of the engine.
    return QIcon(new TPixelIconEngine(normal, disabled, TKeep::Made));
}

QIcon PixelWindowIcon(const QImage& picture) {
    return QIcon(new TPixelIconEngine(picture, QImage(), TKeep::Nothing));
}
