#ifndef TARNEL_PROGRAM_BLOCKPICTURE_H
#define TARNEL_PROGRAM_BLOCKPICTURE_H

#include <QImage>
#include <QPointer>

class QWidget;
class PictureCover;

// What the rendering widget shows while the program stands between glBegin
// and glEnd, where OpenGL may neither swap nor clear: the picture that its
// last buffer swap put on the screen, kept from the back buffer right before
// every swap and, once something exposes the widget inside a block, put over
// it by a plain window of its own, without OpenGL.
class BlockPicture
{
public:
    explicit BlockPicture(QWidget* widget) : m_Widget(widget) {}

    // Keeps the back buffer as it stands, the picture that the swap about to
    // be made shows. The widget's context is current, and the program stands
    // outside glBegin and glEnd.
    void Keep();
    // Covers the widget with the kept picture until Uncover; where none is
    // kept, or the widget has grown since, the cover is black.
    void Cover();
    // True when the widget was covered, so that it must show its own picture
    // again.
    bool Uncover();

private:
    QWidget* m_Widget;
    // The rows as OpenGL gives them, the bottom one first.
    QImage m_Picture;
    // Made the first time the widget is covered, as a child of the widget.
    QPointer<PictureCover> m_Cover;
};

#endif
