// Build-time tool: turns the program's pixel-art icon into the PNG and SVG
// files a desktop installs, keeping its pixels crisp at every size.
// Usage: IconExport icon.xpm out-dir size...
// writes out-dir/morvisk-SIZE.png for each size and out-dir/morvisk.svg.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

// Larger sizes repeat each pixel of the drawing (some one row or column more
// than others where the size is no whole multiple), so edges stay hard.
// Smaller ones take the drawing at a whole fraction of its size, each pixel
// the average of a whole block, centred on a transparent square: dropping
// pixels instead would break its lettering.
QImage IconAt(const QImage& icon, int size) {
    const int drawn = icon.width();
    if (size >= drawn)
        return icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int side = drawn;
    for (int divisor = 2; side > size; ++divisor)
        side = drawn / divisor;
    const QImage scaled = icon.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage canvas(size, size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawImage((size - side) / 2, (size - side) / 2, scaled);
    return canvas;
}

// One square per opaque pixel, so the picture scales without blur.
bool WriteSvg(const QImage& icon, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream svg(&file);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << icon.width() << ' '
        << icon.height() << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"1\" height=\"1\" fill=\""
                << QColor(pixel).name() << "\"/>\n";
        }
    }
    svg << "</svg>\n";
    return svg.status() == QTextStream::Ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: IconExport icon.xpm out-dir size...\n");
        return 2;
    }
    const QImage icon =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (icon.isNull() || !out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "IconExport: cannot read %s or write %s\n", argv[1], argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        const QString path = out.filePath(QStringLiteral("morvisk-%1.png").arg(size));
        if (!isNumber || size <= 0 || !IconAt(icon, size).save(path)) {
            std::fprintf(stderr, "IconExport: cannot write a %s-pixel icon\n", argv[i]);
            return 1;
        }
    }
    return WriteSvg(icon, out.filePath(QStringLiteral("morvisk.svg"))) ? 0 : 1;
}
