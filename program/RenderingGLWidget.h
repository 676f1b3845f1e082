#ifndef TARNEL_PROGRAM_RENDERINGGLWIDGET_H
#define TARNEL_PROGRAM_RENDERINGGLWIDGET_H

#include <QGLWidget>

#include "program/BlockPicture.h"

// The program's only OpenGL widget. Every call of the user's program runs in
// its context, inside its paint pass, and every state attribute is read back
// from it. A process-wide singleton, replaced by a new widget (and so a new
// context in OpenGL's default state) at every stop of the state machine:
// always take it from Singleton() and never keep a pointer to it.
class RenderingGLWidget : public QGLWidget
{
    Q_OBJECT

public:
    // The widget, created without parent on first use.
    static RenderingGLWidget* Singleton();
    static void DestroyInstance();
    // Destroys the widget, creates a fresh one, hands it to every rendering
    // dock and clears it; returns the new widget.
    static RenderingGLWidget* Recreate();

    ~RenderingGLWidget() override;

    // Clears the colour buffer at the next paint pass and repaints at once.
    void Clear();
    void SetClearColor(Qt::GlobalColor color) { m_ClearColor = color; }
    Qt::GlobalColor GetClearColor() const { return m_ClearColor; }

    bool GetAutoBufferSwap() const { return autoBufferSwap(); }
    void SetAutoBufferSwap(bool on) { setAutoBufferSwap(on); }

    // Fixes the widget to the current viewport rectangle (the state machine's
    // start); ReleaseSize lifts the limits again (before its stop).
    void UpdateViewport();
    void ReleaseSize();

    // While the state machine runs, shows the last picture again by swapping
    // the buffers twice; no call runs. Between glBegin and glEnd, where
    // OpenGL may not swap, the picture kept as the block began covers the
    // widget instead, until the paint pass that leaves the block shows the
    // program's picture again.
    void ShowPictureAgain();
    // The program's next call is a glBegin outside glBegin/glEnd: the paint
    // pass that runs it keeps the picture the screen shows, should it end
    // inside the block. A block that ended earlier in the same pass gives its
    // cover up for the program's picture first.
    void BlockBegins();
    // Swaps the buffers: the back buffer is the picture on the screen.
    void SwapBuffers();

public slots:
    // Repaints at once whenever updates are enabled, mapped or not: a step
    // relies on its paint pass having run when this returns.
    void updateGL() override;

protected:
    // An expose outside a step (a menu, a box or another window was over the
    // widget) repaints as the rendering dock does: while the state machine
    // runs the picture is shown again by swapping twice, while it is stopped
    // the widget is cleared. No call runs.
    void paintEvent(QPaintEvent* event) override;
    // The window system may report a size the widget's window had before
    // its dock laid it out; the dock's layout then gives it its place again.
    void resizeEvent(QResizeEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    // One paint pass at a time: Qt initialises and resizes a new context
    // inside its first paint, and the repaint that resizing asks for must not
    // run the execution window a second time.
    void glDraw() override;

private:
    RenderingGLWidget();

    // The viewport and the scissor box of a new context: the whole widget.
    void CoverWholeWidget(int w, int h);

    Qt::GlobalColor m_ClearColor;
    bool m_ClearPending;
    bool m_Drawing;
    bool m_ContextReady;
    // True from the context's set-up until the first paint pass that shows
    // the widget or runs calls: until then the widget's size may still be
    // the one it had before its dock laid it out, and the viewport and the
    // scissor box follow it.
    bool m_FreshContext;
    // Automatic swapping held back for the current paint pass, which ended
    // between glBegin and glEnd.
    bool m_SwapHeldBack;
    // A block began during the current paint pass.
    bool m_BlockBegun;
    // The pictures put on the screen: every swap of the buffers, the
    // toolkit's automatic ones included.
    quint64 m_PicturesShown;
    BlockPicture m_BlockPicture;

    static RenderingGLWidget* s_Instance;
    // Handed from a destroyed widget to the next one.
    static bool s_AutoBufferSwap;
};

#endif
