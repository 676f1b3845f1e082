#include "program/RenderingGLWidget.h"

#include <QDebug>
#include <QLayout>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QWindow>

#include <memory>

#include "core/Logging.h"
#include "core/RenderingSurface.h"
#include "core/Singleton.h"
#include "program/CallsModel.h"
#include "program/RenderingDockWidget.h"
#include "state/StateMachine.h"

RenderingGLWidget* RenderingGLWidget::s_Instance = nullptr;
RenderingGLWidget* RenderingGLWidget::s_Prepared = nullptr;
bool RenderingGLWidget::s_AutoBufferSwap = false;

TARNEL_SINGLETON_ACCESSORS(RenderingGLWidget, Singleton, DestroyInstance)

namespace {

// The lower layers' way to the widget. It holds no widget of its own: each
// operation takes the current one from Singleton(), which creates it on first
// use, so it stays right across every renewal.
class RenderingWidgetSurface final : public RenderingSurface
{
public:
    // Asking for a context that is current already would cost a system call
    // in the GLX dispatch each time (a read of the state makes the context
    // current before its queries), so such a call ends here.
    void MakeCurrent() override
    {
        RenderingGLWidget* widget = RenderingGLWidget::Singleton();
        const QOpenGLContext* current = QOpenGLContext::currentContext();
        if (current && widget->context() && current == widget->context()->contextHandle()
            && current->surface() && current->surface() == widget->windowHandle())
            return;
        widget->makeCurrent();
    }
    void SwapBuffers() override { RenderingGLWidget::Singleton()->SwapBuffers(); }
    QPoint Position() const override { return RenderingGLWidget::Singleton()->pos(); }
    QSize Size() const override { return RenderingGLWidget::Singleton()->size(); }
    void FixToViewport() override { RenderingGLWidget::Singleton()->UpdateViewport(); }
    void ReleaseSize() override { RenderingGLWidget::Singleton()->ReleaseSize(); }
    void Renew() override { RenderingGLWidget::Recreate(); }
    void PrepareRenewal() override { RenderingGLWidget::PrepareRecreate(); }
    void DropPreparedRenewal() override { RenderingGLWidget::DropPrepared(); }
};

RenderingWidgetSurface s_Surface;

bool RegisterSurface()
{
    RenderingSurface::Set(&s_Surface);
    return true;
}

// Registered as the program starts, before anything could ask for it.
[[maybe_unused]] const bool s_SurfaceRegistered = RegisterSurface();

} // namespace

RenderingGLWidget* RenderingGLWidget::Recreate()
{
    // The new widget takes the size that the one it replaces shows. Left to
    // the layouts, a widget whose size a run had fixed would come out a few
    // pixels shorter at every stop: its dock gave the separator to its
    // neighbour while the size was fixed, and takes it back from both. Held
    // at that size from before it joins the dock until the docks are laid
    // out, it takes the separator from the neighbour alone. The held size also
    // makes its window at least that size before the context is first made
    // current (a new widget is 640 by 480 until its dock lays it out), so
    // the buffers of the first clear cover the whole widget and a later swap
    // leaves nothing of what was over it.
    const QSize shown = s_Instance && s_Instance->parentWidget() && s_Instance->isVisible() ? s_Instance->size() : QSize();
    std::unique_ptr<RenderingGLWidget> fresh(s_Prepared ? s_Prepared : new RenderingGLWidget());
    s_Prepared = nullptr;
    DestroyInstance();
    RenderingGLWidget* widget = s_Instance = fresh.release();
    // Made before the old widget went, it takes the swapping the old one had
    // last.
    widget->setAutoBufferSwap(s_AutoBufferSwap);
    // Once the docks are laid out the widget gets back the minimum it had, so
    // that its dock can shrink it again.
    const QSize minimum = widget->minimumSize();
    if (!shown.isEmpty())
        widget->setMinimumSize(shown);
    for (RenderingDockWidget* dock : RenderingDockWidget::GetDocks())
        dock->AttachGLWidget();
    if (!shown.isEmpty()) {
        for (RenderingDockWidget* dock : RenderingDockWidget::GetDocks())
            dock->LayOutNow();
        widget->setMinimumSize(minimum);
    }
    widget->Clear();
    return widget;
}

void RenderingGLWidget::PrepareRecreate()
{
    if (!s_Prepared)
        s_Prepared = new RenderingGLWidget();
}

void RenderingGLWidget::DropPrepared()
{
    delete s_Prepared;
    s_Prepared = nullptr;
}

RenderingGLWidget::RenderingGLWidget()
    : QGLWidget(nullptr, nullptr, Qt::WindowFlags())
    , m_ClearColor(Qt::black)
    , m_ClearPending(false)
    , m_Drawing(false)
    , m_ContextReady(false)
    , m_FreshContext(false)
    , m_SwapHeldBack(false)
    , m_BlockPicture(this)
{
    setAutoBufferSwap(s_AutoBufferSwap);
}

RenderingGLWidget::~RenderingGLWidget()
{
    // A dock that is destroyed takes its widget with it. A prepared widget
    // that was never shown hands nothing on.
    if (s_Instance == this) {
        s_AutoBufferSwap = autoBufferSwap();
        s_Instance = nullptr;
    }
    if (s_Prepared == this)
        s_Prepared = nullptr;
}

void RenderingGLWidget::Clear()
{
    m_ClearPending = true;
    updateGL();
}

void RenderingGLWidget::UpdateViewport()
{
    makeCurrent();
    GLint viewport[4] = { 0, 0, 0, 0 };
    glGetIntegerv(GL_VIEWPORT, viewport);
    qCDebug(lcRendering).noquote().nospace() << viewport[0] << ", " << viewport[1] << ", " << viewport[2] << ", " << viewport[3];
    setGeometry(viewport[0], viewport[1], viewport[2], viewport[3]);
    setMaximumSize(width(), height());
    setMinimumSize(width(), height());
}

void RenderingGLWidget::ReleaseSize()
{
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumSize(0, 0);
}

void RenderingGLWidget::updateGL()
{
    if (updatesEnabled())
        glDraw();
}

void RenderingGLWidget::paintEvent(QPaintEvent* event)
{
    qCDebug(lcRendering) << "exposed" << event->rect();
    if (!updatesEnabled())
        return;
    if (!StateMachine::HasInstance() || !StateMachine::GetInstance()->IsRunning()) {
        Clear();
        return;
    }
    if (!m_ContextReady) {
        // Sets the context up; outside a step the window of calls is empty.
        updateGL();
        return;
    }
    makeCurrent();
    // The first full read after a start waits for the widget's next paint,
    // this one included.
    StateMachine::GetInstance()->InitializeFromOpenGL();
    ShowPictureAgain();
}

void RenderingGLWidget::ShowPictureAgain()
{
    // Between glBegin and glEnd a swap flushes the primitive being assembled,
    // and the program's glEnd then fails. What was over the widget must not
    // stay on it until then.
    if (StateMachine::GetInstance()->IsInsideBeginEnd()) {
        m_BlockPicture.Cover();
        return;
    }
    SwapBuffers();
    SwapBuffers();
}

void RenderingGLWidget::BlockBegins()
{
    qCDebug(lcRendering) << "block begins";
    if (m_BlockPicture.Uncover())
        ShowPictureAgain();
    m_BlockPicture.KeepBeforeDrawing();
}

void RenderingGLWidget::SwapBuffers()
{
    swapBuffers();
    m_BlockPicture.Shown();
}

void RenderingGLWidget::glDraw()
{
    if (m_Drawing)
        return;
    const QScopedValueRollback<bool> drawing(m_Drawing, true);
    QGLWidget::glDraw();
    if (autoBufferSwap())
        m_BlockPicture.Shown();
    if (m_SwapHeldBack) {
        m_SwapHeldBack = false;
        setAutoBufferSwap(true);
    }
}

void RenderingGLWidget::CoverWholeWidget(int w, int h)
{
    glViewport(0, 0, w, h);
    glScissor(0, 0, w, h);
}

void RenderingGLWidget::initializeGL()
{
    // A new context on this stack starts with a 100 by 100 viewport and
    // scissor box whatever the widget's size; give both the whole widget, as
    // OpenGL does for a context first made current on it. Nothing else is
    // set up.
    m_ContextReady = true;
    m_FreshContext = true;
    CoverWholeWidget(width(), height());
}

void RenderingGLWidget::resizeEvent(QResizeEvent* event)
{
    // Inside a dock only the dock's layout sizes the widget. A size that comes
    // from the window system instead is one its window had before (a new
    // widget's window starts 640 by 480), reported after the layout had
    // already placed it.
    if (event->spontaneous() && parentWidget() && parentWidget()->layout()) {
        parentWidget()->layout()->invalidate();
        parentWidget()->layout()->activate();
    }
    QGLWidget::resizeEvent(event);
}

void RenderingGLWidget::resizeGL(int w, int h)
{
    QGLWidget::resizeGL(w, h);
    if (m_FreshContext)
        CoverWholeWidget(w, h);
    updateGL();
}

void RenderingGLWidget::paintGL()
{
    // From the first pass on screen, or the first that runs a call, the
    // viewport and the scissor box are the program's alone.
    if (m_FreshContext && (isVisible() || CallsModel::GetInstance()->GetBegin() >= 0))
        m_FreshContext = false;
    if (m_ClearPending) {
        qglClearColor(QColor(m_ClearColor));
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers();
        m_ClearPending = false;
    }
    CallsModel::GetInstance()->ExecuteCalls();
    StateMachine* machine = StateMachine::GetInstance();
    machine->InitializeFromOpenGL();
    // Out of a block, a widget that was covered meanwhile shows the
    // program's picture again; with automatic swapping on, the swap after
    // this pass does.
    if (!machine->IsInsideBeginEnd() && m_BlockPicture.Uncover() && !autoBufferSwap())
        ShowPictureAgain();
    // A swap between glBegin and glEnd is an OpenGL error; the picture is
    // swapped with the paint pass that runs glEnd.
    if (autoBufferSwap() && machine->IsInsideBeginEnd()) {
        setAutoBufferSwap(false);
        m_SwapHeldBack = true;
    }
}
