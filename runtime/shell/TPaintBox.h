#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace qvx::rt {

// A paint box: a control without a look of its own whose owner paints it and
// takes its mouse events. It keeps an image of its own size that the owner
// draws into (the picture sheets' output) and shows it when painted.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using Maus = std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;

    explicit TPaintBox(const QString &name, QWidget *parent = nullptr);

    // The image that is shown; it follows the box's size. Its address stays.
    QImage *bild() { return &m_bild; }
    // Sizes the image to the box now (a hidden box gets its resize event only when shown).
    void bildAnpassen();

    // Called before the image is shown (to draw into it).
    std::function<void()> OnPaint;
    Maus OnMouseDown;
    Maus OnMouseMove;  // the button is Qt::NoButton
    Maus OnMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static void melden(const Maus &f, QMouseEvent *event, Qt::MouseButton button);

    QImage m_bild;
};

} // namespace qvx::rt
