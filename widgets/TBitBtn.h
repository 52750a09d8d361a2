#pragma once

#include "widgets/TButton.h"

class QIcon;
class QImage;

// A button with a picture beside its caption: a standard kind (OK, Help), or
// a glyph of its own made of two equal images side by side, the normal one
// and the disabled one, where the colour of the bottom-left pixel counts as
// transparent.
class TBitBtn : public TButton {
    Q_OBJECT
    Q_PROPERTY(TKind Kind READ Kind WRITE setKind)

public:
    enum TKind { bkCustom, bkOK, bkHelp };
    Q_ENUM(TKind)

    explicit TBitBtn(QWidget* parent = nullptr);

    TKind Kind() const { return FKind; }
    // OK: caption "OK", modal result OK, the default button. Help: the help
    // picture and no modal result.
    void setKind(TKind kind);

    void setGlyph(const QImage& glyph);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowGlyph(const QImage& glyph);

    TKind FKind = bkCustom;
    // The standard pictures are made when the button first shows, not at
    // start-up: the style's come from its icon theme, which is slow to search.
    bool FStandardIconPending = false;
};

// Splits a two-image glyph into an icon with normal and disabled pictures.
QIcon IconFromGlyph(const QImage& glyph);
