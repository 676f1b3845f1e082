#ifndef TARNEL_PROGRAM_CALLSPLAINTEXTEDIT_H
#define TARNEL_PROGRAM_CALLSPLAINTEXTEDIT_H

#include <QPixmap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCursor>
#include <QVector>

#include "program/CallsTextMirror.h"

class CallsLeftAreaWidget;
class CallsModel;
class CallsModelItem;
class OpenGLCall;
class OpenGLError;
class QAction;
class QCheckedMessageBox;
class QInputEvent;
class QWheelEvent;

// The call-list editor: shows the program of the calls model one item per
// line, read-only, with a margin of line numbers, breakpoints and the arrow at
// the next call. It owns the current call (the next item to run, -1 while the
// state machine is stopped), runs the steps, holds the selection (one anchor
// line, or a range of lines picked while Space or Shift is held) and the
// eight editing actions. A process-wide singleton.
class CallsPlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    static CallsPlainTextEdit* GetInstance();
    static void DestroyInstance();

    ~CallsPlainTextEdit() override;

    bool IsStateMachineRunning() const { return m_CurrentCall != -1; }
    bool IsMultiSelected() const { return m_MultiSelected; }
    bool IsEmpty() const;
    // The index of the next item to run; -1 while stopped.
    int GetCurrentCall() const { return m_CurrentCall; }

    QAction* GetInsertCallAction() const { return m_InsertCallAction; }
    QAction* GetRemoveCallAction() const { return m_RemoveCallAction; }
    QAction* GetModifyCallAction() const { return m_ModifyCallAction; }
    QAction* GetWriteCallAction() const { return m_WriteCallAction; }
    QAction* GetMoveUpAction() const { return m_MoveUpAction; }
    QAction* GetMoveDownAction() const { return m_MoveDownAction; }
    QAction* GetRegionAction() const { return m_RegionAction; }
    QAction* GetUnregionAction() const { return m_UnregionAction; }

    // The call on the anchor line; null for a region line.
    OpenGLCall* GetSelectedCall() const;
    // The call before the current one; null while fewer than one call ran.
    OpenGLCall* GetLastExecutedCall() const;
    static int CallsLeftAreaWidth() { return 50; }
    void ShowProgramFinished();

    // The texts of the selected range of lines, in line order; empty while
    // no range is selected.
    void GetSelectedLinesText(QStringList& out) const;

    // Brings the text in line with the model (for a model changed behind the
    // editor's back); only the lines whose items changed are rewritten.
    void RefreshText();

    // Another whole program (a project's load) is shown in steps that change
    // nothing shown until the model holds it. Its text is made beforehand,
    // with where the editor stands in the program it shows: then the model
    // takes the items in, and ShowProgramText shows them with the cursor on
    // the last line, as inserting them one after another leaves it, keeping
    // the document shown before. Should the open program be put back into
    // the model, whether or not ShowProgramText got through, ShowProgramAgain
    // shows that document again with the cursor, the selection, the
    // highlight and the scrolling of the moment the text was made: it makes
    // and writes no text. The text must not outlive the editor.
    struct ProgramText
    {
        CallsTextMirror::Text text;
        QTextCursor cursor;
        QTextCursor selectionStart;
        QTextCursor selectionEnd;
        bool multiSelected;
        QList<QTextEdit::ExtraSelection> highlights;
        int scrolled;
        int scrolledAcross;
    };
    ProgramText PrepareProgramText(const QVector<CallsModelItem*>& items) const;
    void ShowProgramText(ProgramText& text);
    void ShowProgramAgain(ProgramText& text);
    // After a refused load whose text was prepared: the layouts made for the
    // lines of the program shown go (see CallsTextMirror::ReleaseLineLayouts).
    void ReleaseLineLayouts();

    // The margin's painting and clicks, handed over by the margin.
    void CallsLeftAreaPaintEvent(QPaintEvent* e);
    void CallsLeftAreaMouseReleaseEvent(QMouseEvent* e);

signals:
    void StateMachineStatusChanged(bool running);
    void CallsCountChanged(int count);
    void Empty(bool empty);
    void MultiSelected(bool multiSelected);
    void RegionSelected(bool regionSelected);
    void ProgramMessage(const QString& message);

public slots:
    // Stepping.
    void PlayNext();
    void PlayContinue();
    void PlayNextFlush();
    void Reset();
    void ResetStateMachine(bool running);
    void Execute(OpenGLCall* call);

    // Display.
    void HighlightCurrentLine();
    void HighlightFirstVisibleLine();
    void ShowContextMenu(const QPoint& pos);
    void UpdateCallsLeftArea(const QRect& rect, int dy);

    // Whether a command would leave the calls that already ran untouched.
    bool IsInsertingCallAfterSafe();
    bool IsInsertingCallBeforeSafe();
    bool IsMovingCallUpSafe();
    bool IsMovingCallDownSafe();

    // Commands that take a call over.
    void InsertCallAfter(OpenGLCall* call);
    void InsertCallBefore(OpenGLCall* call);
    void ReplaceCall(OpenGLCall* call);

    // Commands on the selected lines.
    void RemoveSelectedCall();
    void ToggleBreakpoint();
    void Up();
    void Down();
    void Region(const QString& name);
    void Unregion();
    void ClearCalls();

    // The commands of the editing actions.
    void ProcessAddingCallAfter();
    void ProcessReplacingCurrentcall();
    void ProcessWritingCall();
    void ProcessMovingCallUp();
    void ProcessMovingCallDown();
    void ProcessRegioningCalls();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    // The wheel scrolls the list, with Ctrl held as without it: the text and
    // the margin's numbers keep their size.
    void wheelEvent(QWheelEvent* e) override;
    // A key released while another widget has the focus (a modal box) is
    // never seen here: the keys count as released when the focus goes.
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    explicit CallsPlainTextEdit(QWidget* parent = nullptr);

    QAction* MakeAction(const QString& text, const QString& icon, const QString& tip, void (CallsPlainTextEdit::*slot)());
    void CreateActions();

    void SetFontPointSize(int size);
    QTextCursor MoveCursorToLine(int line);
    // The text after a command that can have changed the lines from `from`
    // on; the margin after one that changed no line.
    void RenewText(int from);
    void RepaintMarks();
    // The margin's rows of the two lines only, as the whole margin's paint
    // lays them out; a line out of view has no row to repaint.
    void RepaintMarkRows(int first, int second);
    // The renewal after a command: the text (from the line `from` on, or
    // only the margin for NoLineChanged), the cursor on the line, the
    // selection and its highlight.
    enum { NoLineChanged = -1 };
    void RenewAt(int line, int from);
    int AnchorLine() const { return m_SelectionStart.blockNumber(); }
    // A region's line alone is selected.
    bool IsRegionSelected() const;
    int SelectionEndLine() const { return m_SelectionEnd.blockNumber(); }

    // One step of the given play mode of the model.
    void Play(int (CallsModel::*mode)(int));
    // Puts the call into the model beside the anchor line with the model's
    // insertion (before or after it), then renews the text.
    void InsertCall(OpenGLCall* call, int (CallsModel::*insert)(int, CallsModelItem*));
    // The end of a step that began at the line `from`.
    void AfterExecution(int from);
    void ShowInvalidStateMessage(OpenGLError* error);

    // The stop question; Yes stops the state machine and returns true.
    bool ConfirmStop();

    // Whether Shift is held is taken from each mouse event, so that a key
    // released elsewhere never leaves the selection key held.
    void TakeModifiers(const QInputEvent* e);
    void UpdateSelectionKey() { m_SelectionKeyPressed = m_SpaceHeld || m_ShiftHeld; }
    // Scrolls, if needed, so that the current call's line is in view.
    void ShowCurrentCall();

    // The margin's picture of the given resource, loaded and scaled once.
    const QPixmap& MarginPicture(int which);

    CallsModel* m_CallsModel;
    CallsLeftAreaWidget* m_CallsLeftArea;
    int m_CurrentCall;
    QTextCursor m_SelectionStart;
    QTextCursor m_SelectionEnd;
    bool m_MultiSelected;
    int m_FontPointSize;
    bool m_SelectionKeyPressed;
    bool m_SpaceHeld;
    bool m_ShiftHeld;

    QAction* m_InsertCallAction;
    QAction* m_RemoveCallAction;
    QAction* m_ModifyCallAction;
    QAction* m_WriteCallAction;
    QAction* m_MoveUpAction;
    QAction* m_MoveDownAction;
    QAction* m_RegionAction;
    QAction* m_UnregionAction;

    QCheckedMessageBox* m_ProgramFinishedBox;

    CallsTextMirror m_TextMirror;
    QPixmap m_MarginPictures[2];

    static CallsPlainTextEdit* s_Instance;
};

#endif
