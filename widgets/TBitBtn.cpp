#include "widgets/TBitBtn.h"

#include "widgets/PixelIcon.h"
#include "widgets/TForm.h"

#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QPixmap>

// The help picture is drawn to the pixel at its one size: the style's own is
// a larger picture scaled down, a blurred ring.
#include "resources/help-glyph.xpm"

namespace {

// The OK picture is Qt's own green tick, as drawn where no icon theme is
// set; the style would take the desktop's icon theme's instead.
QIcon OkGlyph() {
    QIcon icon;
    for (const int size : {16, 32, 128})
        icon.addFile(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-ok-%1.png")
                .arg(size),
            QSize(size, size));
    return icon;
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent) : TButton(parent) {}

// Nothing set by an earlier kind is undone: going from bkOK to bkHelp clears the modal result but
// leaves the caption and the default state.
void TBitBtn::setKind(TKind kind) {
    FKind = kind;
    FStandardIconPending = kind != bkCustom;
    switch (kind) {
    case bkOK:
        setText(QStringLiteral("OK"));
        setModalResult(mrOk);
        setDefault(true);
        break;
    case bkHelp:
        setModalResult(mrNone);
        break;
    case bkCustom:
        break;
    }
}

void TBitBtn::showEvent(QShowEvent* event) {
    if (FStandardIconPending) {
        FStandardIconPending = false;
        if (FKind == bkHelp)
            ShowGlyph(QImage(help_glyph_xpm));
        else
            setIcon(OkGlyph());
    }
    TButton::showEvent(event);
}

void TBitBtn::setGlyph(const QImage& glyph) {
    FStandardIconPending = false; // a glyph of its own wins over the kind's picture
    ShowGlyph(glyph);
}

void TBitBtn::ShowGlyph(const QImage& glyph) {
    // A null image leaves the present icon and its size alone.
    if (glyph.isNull())
        return;
    setIcon(IconFromGlyph(glyph));
    setIconSize(QSize(glyph.width() / 2, glyph.height()));
}

QIcon IconFromGlyph(const QImage& glyph) {
    const QImage argb = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = argb.pixel(0, argb.height() - 1);
    const int width = argb.width() / 2;
    const auto half = [&](int left) {
        QImage image = argb.copy(left, 0, width, argb.height());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == transparent)
                    image.setPixel(x, y, qRgba(0, 0, 0, 0));
        return image;
    };
    return PixelIcon(half(0), half(width));
}
