#ifndef TARNEL_PROGRAM_CALLSLEFTAREAWIDGET_H
#define TARNEL_PROGRAM_CALLSLEFTAREAWIDGET_H

#include <QWidget>

class CallsPlainTextEdit;

// The margin on the call-list editor's left: line numbers, breakpoint marks
// and the arrow at the next call. The editor holds the data, so painting and
// clicks are handed back to it; the editor also sets the margin's geometry.
class CallsLeftAreaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CallsLeftAreaWidget(CallsPlainTextEdit* editor);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    CallsPlainTextEdit* m_Editor;
};

#endif
