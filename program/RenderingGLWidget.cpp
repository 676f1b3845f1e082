#include "program/RenderingGLWidget.h"

#include <QDebug>

#include "core/Logging.h"
#include "core/Singleton.h"
#include "program/CallsModel.h"
#include "program/RenderingDockWidget.h"
#include "state/StateMachine.h"

RenderingGLWidget* RenderingGLWidget::s_Instance = nullptr;
bool RenderingGLWidget::s_AutoBufferSwap = false;

TARNEL_SINGLETON_ACCESSORS(RenderingGLWidget, Singleton, DestroyInstance)

RenderingGLWidget* RenderingGLWidget::Recreate()
{
    DestroyInstance();
    RenderingGLWidget* widget = Singleton();
    for (RenderingDockWidget* dock : RenderingDockWidget::GetDocks())
        dock->AttachGLWidget();
    widget->Clear();
    return widget;
}

RenderingGLWidget::RenderingGLWidget()
    : QGLWidget(nullptr, nullptr, Qt::WindowFlags())
    , m_ClearColor(Qt::black)
    , m_ClearPending(false)
    , m_Drawing(false)
    , m_ViewportSet(false)
{
    setAutoBufferSwap(s_AutoBufferSwap);
}

RenderingGLWidget::~RenderingGLWidget()
{
    s_AutoBufferSwap = autoBufferSwap();
    // A dock that is destroyed takes its widget with it.
    if (s_Instance == this)
        s_Instance = nullptr;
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

void RenderingGLWidget::glDraw()
{
    if (m_Drawing)
        return;
    m_Drawing = true;
    QGLWidget::glDraw();
    m_Drawing = false;
}

void RenderingGLWidget::initializeGL()
{
    // A new context on this stack starts with a 100 by 100 viewport whatever
    // the widget's size; give it the whole widget, as OpenGL does for a
    // context first made current on it. Nothing else is set up.
    if (!m_ViewportSet) {
        m_ViewportSet = true;
        glViewport(0, 0, width(), height());
    }
}

void RenderingGLWidget::resizeGL(int w, int h)
{
    QGLWidget::resizeGL(w, h);
    updateGL();
}

void RenderingGLWidget::paintGL()
{
    if (m_ClearPending) {
        qglClearColor(QColor(m_ClearColor));
        glClear(GL_COLOR_BUFFER_BIT);
        swapBuffers();
        m_ClearPending = false;
    }
    CallsModel::GetInstance()->ExecuteCalls();
    StateMachine::GetInstance()->InitializeFromOpenGL();
}
