#include "ui/FinishedLayoutAnimations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVector>

FinishedLayoutAnimations::FinishedLayoutAnimations(QMainWindow* window)
    : QObject(window)
{
    window->installEventFilter(this);
}

void FinishedLayoutAnimations::Free(QMainWindow* window)
{
    // Collected first: a freed animation takes its own children with it.
    QVector<QPointer<QPropertyAnimation>> finished;
    for (QObject* child : window->children()) {
        if (!child->isWidgetType())
            continue;
        for (QPropertyAnimation* animation : child->findChildren<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly))
            if (animation->state() == QAbstractAnimation::Stopped)
                finished.append(animation);
    }
    // Only an animation that was started to be deleted when it stops has a
    // deferred deletion waiting; for any other this does nothing.
    for (const QPointer<QPropertyAnimation>& animation : finished)
        if (animation)
            QCoreApplication::sendPostedEvents(animation, QEvent::DeferredDelete);
}

bool FinishedLayoutAnimations::eventFilter(QObject* watched, QEvent* event)
{
    // A widget's layout takes its layout request before the widget's event
    // filters see it: the layout has run by now.
    if (event->type() == QEvent::LayoutRequest && watched == parent())
        Free(static_cast<QMainWindow*>(watched));
    return false;
}
