#ifndef TARNEL_UI_FINISHEDLAYOUTANIMATIONS_H
#define TARNEL_UI_FINISHEDLAYOUTANIMATIONS_H

#include <QObject>

class QEvent;
class QMainWindow;

// Frees, after each layout of a main window, the geometry animations that
// its layout made and has finished with.
//
// Each time a main window is laid out, its layout gives every dock, toolbar
// and the central widget a geometry animation (the style animates widgets),
// stops it at once unless a dock is being dropped, and leaves the stopped
// one to the event loop's deferred deletion. Every load and every stop
// renews the rendering widget and so lays the window out a few times; where
// they run without the main event loop's deletion pass in between (a driver
// that handles only the posted events between its loads), the window would
// keep every one of those animations, with their connections. The window's
// layout requests come here after its layout has run; this frees the
// stopped animations of the window's children that are already marked for
// deletion, so only the layouts since the last request hold any. A running
// animation, and one that nobody asked to delete, stay.
class FinishedLayoutAnimations : public QObject
{
    Q_OBJECT

public:
    // Watches the window's layout requests for as long as the window lives.
    explicit FinishedLayoutAnimations(QMainWindow* window);

    // Frees the finished, deletion-marked animations of the window's
    // direct children.
    static void Free(QMainWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

#endif
