#ifndef TARNEL_CORE_RENDERINGSURFACE_H
#define TARNEL_CORE_RENDERINGSURFACE_H

#include <QPoint>
#include <QSize>

// The rendering widget as the lower layers reach it: the state machine makes
// its context current, fixes and releases its size and renews it; glFinish
// swaps its buffers; the system variables read its geometry. The widget
// itself lives in program/, which registers its surface with Set when the
// program starts. Until one is registered (a program without a rendering
// widget) Get gives a surface that does nothing and whose geometry is zero.
class RenderingSurface
{
public:
    // Never null.
    static RenderingSurface* Get();
    // Null puts the surface that does nothing back.
    static void Set(RenderingSurface* surface);

    virtual void MakeCurrent() = 0;
    virtual void SwapBuffers() = 0;
    virtual QPoint Position() const = 0;
    virtual QSize Size() const = 0;
    // Fixes the widget to the current viewport rectangle (the state machine's
    // start); ReleaseSize lifts the limits again (before its stop).
    virtual void FixToViewport() = 0;
    virtual void ReleaseSize() = 0;
    // Replaces the widget by a fresh one: a new context in OpenGL's default
    // state.
    virtual void Renew() = 0;
    // Makes the fresh widget that the next Renew takes, while the shown one
    // stays; DropPreparedRenewal lets it go unused.
    virtual void PrepareRenewal() = 0;
    virtual void DropPreparedRenewal() = 0;

protected:
    ~RenderingSurface() = default;
};

#endif
