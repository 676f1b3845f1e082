#include "program/RenderingDockWidget.h"

#include <QLayout>

#include "program/RenderingGLWidget.h"
#include "state/StateMachine.h"

QMap<int, RenderingDockWidget*> RenderingDockWidget::s_Docks;
int RenderingDockWidget::s_NextId = 0;

RenderingDockWidget::RenderingDockWidget(QWidget* parent)
    : QDockWidget(tr("Rendering Window"), parent)
    , m_Id(s_NextId)
{
    setAutoFillBackground(true);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setWidget(RenderingGLWidget::Recreate());
    ++s_NextId;
    s_Docks.insert(m_Id, this);
}

RenderingDockWidget::~RenderingDockWidget()
{
    s_Docks.remove(m_Id);
}

void RenderingDockWidget::AttachGLWidget()
{
    setWidget(RenderingGLWidget::Singleton());
}

void RenderingDockWidget::LayOutNow()
{
    if (layout())
        layout()->activate();
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->activate();
}

namespace {

// A state machine that does not exist (yet, or any more) is not running.
bool MachineRunning()
{
    return StateMachine::HasInstance() && StateMachine::GetInstance()->IsRunning();
}

} // namespace

void RenderingDockWidget::paintEvent(QPaintEvent* event)
{
    QDockWidget::paintEvent(event);
    RenderingGLWidget* widget = RenderingGLWidget::Singleton();
    if (!MachineRunning())
        widget->Clear();
    else if (!StateMachine::GetInstance()->IsInsideBeginEnd())
        widget->ShowPictureAgain();
    // Inside a block the widget is left as it is: its own window, or the
    // cover over it, is exposed by itself wherever something uncovered it.
}

void RenderingDockWidget::resizeEvent(QResizeEvent* event)
{
    if (MachineRunning())
        return;
    QDockWidget::resizeEvent(event);
    RenderingGLWidget::Singleton()->Clear();
}
