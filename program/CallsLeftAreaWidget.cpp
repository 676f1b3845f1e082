/*
 * Hands the margin's painting and mouse releases to the editor that owns it, and shows a pointing
 * hand while the mouse is over the margin and the arrow once it leaves.
 */
#include "program/CallsLeftAreaWidget.h"

#include "program/CallsPlainTextEdit.h"

CallsLeftAreaWidget::CallsLeftAreaWidget(CallsPlainTextEdit* editor)
    : QWidget(editor)
    , m_Editor(editor)
{
}

void CallsLeftAreaWidget::mouseReleaseEvent(QMouseEvent* e)
{
    m_Editor->CallsLeftAreaMouseReleaseEvent(e);
}

void CallsLeftAreaWidget::enterEvent(QEvent* e)
{
    QWidget::enterEvent(e);
    setCursor(Qt::PointingHandCursor);
}

void CallsLeftAreaWidget::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    setCursor(Qt::ArrowCursor);
}

void CallsLeftAreaWidget::paintEvent(QPaintEvent* e)
{
    m_Editor->CallsLeftAreaPaintEvent(e);
}
