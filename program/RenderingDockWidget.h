#ifndef TARNEL_PROGRAM_RENDERINGDOCKWIDGET_H
#define TARNEL_PROGRAM_RENDERINGDOCKWIDGET_H

#include <QDockWidget>
#include <QMap>

// The dock "Rendering Window" that holds the rendering widget. Every live
// dock is registered, so that a newly created widget goes into each of them.
class RenderingDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit RenderingDockWidget(QWidget* parent = nullptr);
    ~RenderingDockWidget() override;

    // Takes the current rendering widget.
    void AttachGLWidget();
    // Lays the dock, and the window it sits in, out now rather than at the
    // next turn of the event loop.
    void LayOutNow();

    // Every live dock by serial number.
    static const QMap<int, RenderingDockWidget*>& GetDocks() { return s_Docks; }

protected:
    // While the state machine runs the dock only shows what was drawn (it
    // swaps the buffers; between glBegin and glEnd it leaves the widget
    // alone) and ignores resizing; while it is stopped both clear the widget.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_Id;

    static QMap<int, RenderingDockWidget*> s_Docks;
    static int s_NextId;
};

#endif
