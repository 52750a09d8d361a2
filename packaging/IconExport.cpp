// Build-time tool: turns the program's pixel-art icon into the PNG and SVG
// files a desktop installs. Pixels stay crisp at every size.
// Usage: IconExport icon.xpm out-dir
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace {

bool WriteScaledPng(const QImage& icon, int size, const QString& path) {
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(path);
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: IconExport icon.xpm out-dir\n");
        return 2;
    }
    const QImage icon =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (icon.isNull() || !out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "IconExport: cannot read %s or write %s\n", argv[1], argv[2]);
        return 1;
    }
    const bool ok = WriteScaledPng(icon, 32, out.filePath(QStringLiteral("morvisk-32.png"))) &&
                    WriteScaledPng(icon, 128, out.filePath(QStringLiteral("morvisk-128.png"))) &&
                    WriteSvg(icon, out.filePath(QStringLiteral("morvisk.svg")));
    return ok ? 0 : 1;
}
