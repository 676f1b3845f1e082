#ifndef TARNEL_PROGRAM_BLOCKPICTURE_H
#define TARNEL_PROGRAM_BLOCKPICTURE_H

#include <QPixmap>
#include <QPointer>

class QWidget;
class PictureCover;

// What the rendering widget shows while the program stands between glBegin
// and glEnd, where OpenGL may neither swap nor clear: the picture that the
// screen showed of the widget as the block began, kept from the screen and,
// once something exposes the widget, put over it by a plain window of its
// own, without OpenGL.
class BlockPicture
{
public:
    explicit BlockPicture(QWidget* widget) : m_Widget(widget) {}

    // Keeps what the screen shows of the widget now. `shown` numbers the
    // pictures that the widget has put on the screen (its buffer swaps):
    // while it has put no other since the last one kept, at the same size,
    // that one is still on the screen and is kept on. A widget that is not
    // on the screen leaves nothing to keep, and is covered in black.
    void Keep(quint64 shown);
    // Covers the widget with the kept picture until Uncover.
    void Cover();
    // True when the widget was covered, so that it must show its own picture
    // again.
    bool Uncover();

private:
    QWidget* m_Widget;
    QPixmap m_Picture;
    quint64 m_Shown = 0;
    QSize m_Size;
    // Made the first time the widget is covered, as a child of the widget.
    QPointer<PictureCover> m_Cover;
};

#endif
