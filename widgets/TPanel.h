#pragma once

#include <QString>
#include <QTextLayout>
#include <QWidget>

class TAnnouncement;

// A panel that answers a click anywhere on it, its caption included. With a
// bevel it is drawn as a raised bevel inside a single-line border, its caption
// centred; without one it shows nothing but the window behind it.
class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Bevel READ Bevel WRITE setBevel)

public:
    explicit TPanel(QWidget* parent = nullptr);

    const QString& Caption() const { return FCaption; }
    void setCaption(const QString& caption);
    bool Bevel() const { return FBevel; }
    void setBevel(bool bevel);

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Inside the bevel, where the caption shows.
    QRect CaptionArea() const;
    QBrush BackgroundBehind() const;
    void LayOutCaption(int width);
    void DrawCaption(QPainter& painter, const QRect& inner);

    QString FCaption;
    // The part of the caption that can show, laid out once per change and
    // drawn from that layout on every repaint: a keystroke in the name field
    // lays the greeting out once, and a caption tens of thousands of letters
    // long costs nothing to repaint.
    QTextLayout FShown;
    int FShownWidth = -1;
    // A caption with tabs, line breaks or text separators is drawn by
    // QPainter::drawText, which has rules of its own for them.
    bool FDrawnByQt = false;
    // Whether some of it is written right to left.
    bool FRightToLeft = false;
    bool FBevel = true;
    bool FPressed = false;
    TAnnouncement* FAnnouncement = nullptr;
};
