#pragma once

#include <QString>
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
    QString FCaption;
    // The part of the caption that can show, laid out once per change: a
    // caption tens of thousands of letters long costs nothing to repaint.
    QString FShown;
    int FShownWidth = -1;
    bool FBevel = true;
    bool FPressed = false;
    TAnnouncement* FAnnouncement = nullptr;
};
