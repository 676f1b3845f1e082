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
    // Puts a fresh widget in place of the one shown, which is destroyed,
    // hands it to every rendering dock and clears it; returns the new widget.
    // The fresh widget is the one PrepareRecreate made, if any, and is
    // otherwise made before the old one goes: a widget that could not be
    // made leaves the old one where it was.
    static RenderingGLWidget* Recreate();
    // Makes the widget that the next Recreate puts in place, unparented and
    // hidden until then; DropPrepared destroys it unused.
    static void PrepareRecreate();
    static void DropPrepared();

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
    // OpenGL may not swap, the picture kept at the last swap covers the
    // widget instead, until the paint pass that leaves the block shows the
    // program's picture again.
    void ShowPictureAgain();
    // The program's next call is a glBegin outside glBegin/glEnd: a block
    // that ended earlier in the same paint pass gives its cover up for the
    // program's picture first, and the picture on the screen is kept.
    void BlockBegins();
    // The program's next call may draw into the frame buffer outside
    // glBegin/glEnd: the picture on the screen is kept first.
    void DrawingFollows() { m_BlockPicture.KeepBeforeDrawing(); }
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
    BlockPicture m_BlockPicture;

    static RenderingGLWidget* s_Instance;
    static RenderingGLWidget* s_Prepared;
    // Handed from a destroyed widget to the next one.
    static bool s_AutoBufferSwap;
};

#endif
