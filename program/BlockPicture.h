#ifndef TARNEL_PROGRAM_BLOCKPICTURE_H
#define TARNEL_PROGRAM_BLOCKPICTURE_H

#include <QImage>
#include <QPointer>

class QWidget;
class PictureCover;

// What the rendering widget shows while the program stands between glBegin
// and glEnd, where OpenGL may neither swap nor clear: the picture that its
// last buffer swap put on the screen and, once something exposes the widget
// inside a block, put over it by a plain window of its own, without OpenGL.
// A swap leaves the back buffer as it showed it, so the picture is read from
// there only once something is about to change it: a block, or a call that
// draws outside one.
class BlockPicture
{
public:
    explicit BlockPicture(QWidget* widget) : m_Widget(widget) {}

    // The swap just made put the back buffer on the screen.
    void Shown() { m_InBackBuffer = true; }
    // Something is about to draw into the back buffer: keeps the picture
    // that the last swap showed, while the back buffer still holds it. The
    // widget's context is current, and the program stands outside glBegin
    // and glEnd.
    void KeepBeforeDrawing();
    // Covers the widget with the kept picture until Uncover, painted before
    // this returns; where none is kept, or the widget has grown since, the
    // cover is black. A widget that is covered already stays as it is.
    void Cover();
    // True when the widget was covered, so that it must show its own picture
    // again.
    bool Uncover();

private:
    QWidget* m_Widget;
    // The rows as OpenGL gives them, the bottom one first.
    QImage m_Picture;
    // The back buffer holds the picture on the screen, and it is not kept.
    bool m_InBackBuffer = false;
    // Made the first time the widget is covered, as a child of the widget.
    QPointer<PictureCover> m_Cover;
};

#endif
