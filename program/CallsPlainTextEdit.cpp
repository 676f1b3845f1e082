/*
 * Shows the calls model's program as read-only lines, one per item, beside a margin widget that
 * numbers the lines and draws breakpoint and next-call pictures. Commands from actions, the
 * context menu and dialogs change the model first, then renew the text through the text mirror
 * from the first changed line, move the cursor and rebuild the highlights. Stepping keeps
 * m_CurrentCall as the line of the next call to run, -1 while stopped, and lets the model advance
 * it. Selection is an anchor cursor and an end cursor, widened only while the selection key flag
 * is set. Every StateMachineStatusChanged emission reaches ResetStateMachine and the write action.
 */
#include "program/CallsPlainTextEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

#include "core/OkMessageBox.h"
#include "core/OpenGLError.h"
#include "core/OpenGLFunction.h"
#include "core/ParamParser.h"
#include "core/ResourceIcon.h"
#include "core/Singleton.h"
#include "program/CallsLeftAreaWidget.h"
#include "program/CallsModel.h"
#include "program/QCheckedMessageBox.h"
#include "program/RegionDialog.h"
#include "program/SelectCallDialog.h"
#include "program/WriteCallDialog.h"
#include "state/StateMachine.h"

// The built-in resources live in the static library; registering them here
// makes the editor's icons available to every program that uses the editor.
static void RegisterTarnelResources()
{
    Q_INIT_RESOURCE(tarnel);
}

namespace {

const char* const ProgramFinishedTitle = "OpenGL Program Finished!";
const char* const ProgramFinishedText =
    "Final call of OpenGL program is executed! OpenGL state machine will remain active.\n"
    " You can stop state machine by clicking \"Stop\" action.\n"
    " By starting new OpenGL program, state machine will be automatically restarted.";
const char* const InvalidStateTitle = "OpenGL State Machine - Invalid State!";
const char* const StopQuestionTitle = "Warning!";
const char* const StopQuestionText = "This action will stop state machine.\nAre you sure you want to proceed?";

// The margin's pictures and the size they are drawn at.
enum MarginPictureKind { Picture_Breakpoint = 0, Picture_NextCall = 1 };
// Indexed by MarginPictureKind, so the order of these paths must follow the enum's values.
const char* const MarginPictureFiles[2] = { ":/icons32/breakpoint", ":/icons32/nextCall" };
// Both pictures are scaled to this square, ignoring their aspect ratio, and drawn at each row's
// top left corner.
const int MarginPictureSize = 20;

// The highlight of the selected lines.
QTextEdit::ExtraSelection LineHighlight(const QTextCursor& line, const QColor& background, const QColor& foreground)
{
    // FullWidthSelection paints across the whole view width, and the cleared selection makes the
    // mark cover only the cursor's line. An invalid foreground leaves the text colour untouched.
    QTextEdit::ExtraSelection selection;
    selection.format.setBackground(background);
    if (foreground.isValid())
        selection.format.setForeground(foreground);
    selection.format.setProperty(QTextFormat::FullWidthSelection, true);
    selection.cursor = line;
    selection.cursor.clearSelection();
    return selection;
}

} // namespace

// Cleared by the destructor only when it still points at the instance being destroyed.
CallsPlainTextEdit* CallsPlainTextEdit::s_Instance = nullptr;

TARNEL_SINGLETON_ACCESSORS(CallsPlainTextEdit, GetInstance, DestroyInstance)

CallsPlainTextEdit::CallsPlainTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_CallsModel(CallsModel::GetInstance())
    , m_CallsLeftArea(nullptr)
    , m_CurrentCall(-1)
    , m_MultiSelected(false)
    , m_FontPointSize(13)
    , m_SelectionKeyPressed(false)
    , m_SpaceHeld(false)
    , m_ShiftHeld(false)
    , m_InsertCallAction(nullptr)
    , m_RemoveCallAction(nullptr)
    , m_ModifyCallAction(nullptr)
    , m_WriteCallAction(nullptr)
    , m_MoveUpAction(nullptr)
    , m_MoveDownAction(nullptr)
    , m_RegionAction(nullptr)
    , m_UnregionAction(nullptr)
    , m_ProgramFinishedBox(nullptr)
    , m_TextMirror(this, m_CallsModel)
{
    RegisterTarnelResources();
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The margin exists before the viewport margin is reserved for it, and resizeEvent later gives
    // it the same width.
    m_CallsLeftArea = new CallsLeftAreaWidget(this);
    setViewportMargins(CallsLeftAreaWidth(), 0, 0, 0);
    setReadOnly(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    // Applies the starting size of 13 points to the document's default font; the margin draws its
    // numbers at m_FontPointSize with its own font.
    SetFontPointSize(m_FontPointSize);
    // The document is filled from the model before HighlightCurrentLine reads the cursor's line.
    m_TextMirror.Rebuild();
    HighlightCurrentLine();
    CreateActions();

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CallsPlainTextEdit::ShowContextMenu);
    // updateRequest fires on scrolls and repaints of the view, and UpdateCallsLeftArea keeps the
    // margin in step with them.
    connect(this, &QPlainTextEdit::updateRequest, this, &CallsPlainTextEdit::UpdateCallsLeftArea);
    // Every status emission reaches ResetStateMachine, which starts or stops the state machine to
    // match.
    connect(this, &CallsPlainTextEdit::StateMachineStatusChanged, this, &CallsPlainTextEdit::ResetStateMachine);

    // Parented to the editor, so the box lives as long as the editor and is reused for every
    // finished run.
    m_ProgramFinishedBox = new QCheckedMessageBox(QMessageBox::Warning, QString::fromLatin1(ProgramFinishedTitle),
                                                  QString::fromLatin1(ProgramFinishedText), QMessageBox::Ok, this);

    // The application starts with the state machine stopped.
    emit StateMachineStatusChanged(false);
}

CallsPlainTextEdit::~CallsPlainTextEdit()
{
    // The editor ends the model singleton's life, and the pointer is nulled so nothing later in
    // destruction reaches the destroyed model.
    CallsModel::DestroyInstance();
    m_CallsModel = nullptr;
    if (s_Instance == this)
        s_Instance = nullptr;
}

// ------------------------------------------------------------------ actions

QAction* CallsPlainTextEdit::MakeAction(const QString& text, const QString& icon, const QString& tip,
                                        void (CallsPlainTextEdit::*slot)())
{
    // Parented to the editor, which owns every action it creates.
    QAction* action = new QAction(ResourceIcon(icon), text, this);
    action->setStatusTip(tip);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void CallsPlainTextEdit::CreateActions()
{
    // clang-format off
    m_InsertCallAction = MakeAction(tr("&Insert Call"), QStringLiteral(":/icons32/addAfter"),
                                    tr("Creates and inserts new call"), &CallsPlainTextEdit::ProcessAddingCallAfter);
    m_RemoveCallAction = MakeAction(tr("&Remove Call"), QStringLiteral(":/icons32/remove"),
                                    tr("Removes selected call"), &CallsPlainTextEdit::RemoveSelectedCall);
    m_ModifyCallAction = MakeAction(tr("&Modify Call"), QStringLiteral(":/icons32/change"),
                                    tr("Modifys selected call"), &CallsPlainTextEdit::ProcessReplacingCurrentcall);
    m_WriteCallAction = MakeAction(tr("&Write Call"), QStringLiteral(":/icons32/write"), tr("Write call"),
                                   &CallsPlainTextEdit::ProcessWritingCall);
    m_MoveUpAction = MakeAction(tr("Move Call &Up"), QStringLiteral(":/icons32/up"), tr("Moves call up"),
                                &CallsPlainTextEdit::ProcessMovingCallUp);
    m_MoveDownAction = MakeAction(tr("Move Call &Down"), QStringLiteral(":/icons32/down"), tr("Moves call down"),
                                  &CallsPlainTextEdit::ProcessMovingCallDown);
    m_RegionAction = MakeAction(tr("Re&gion"), QStringLiteral(":/icons32/region"),
                                tr("Moves selected calls to region"), &CallsPlainTextEdit::ProcessRegioningCalls);
    m_UnregionAction = MakeAction(tr("&Unregion"), QStringLiteral(":/icons32/unregion"), tr("Removes region"),
                                  &CallsPlainTextEdit::Unregion);
    // clang-format on

    // The commands on existing lines wait for a first line.
    for (QAction* action : { m_RemoveCallAction, m_ModifyCallAction, m_MoveUpAction, m_MoveDownAction }) {
        action->setEnabled(false);
        // Empty(true) disables each of these commands and Empty(false) enables them again.
        connect(this, &CallsPlainTextEdit::Empty, action, &QAction::setDisabled);
    }
    // Writing a call is for a stopped state machine only.
    connect(this, &CallsPlainTextEdit::StateMachineStatusChanged, m_WriteCallAction, &QAction::setDisabled);
    m_RegionAction->setEnabled(false);
    // Region needs several lines selected; Unregion needs one region line, as IsRegionSelected
    // reports.
    connect(this, &CallsPlainTextEdit::MultiSelected, m_RegionAction, &QAction::setEnabled);
    m_UnregionAction->setEnabled(false);
    connect(this, &CallsPlainTextEdit::RegionSelected, m_UnregionAction, &QAction::setEnabled);
}

// ------------------------------------------------------------------ accessors

bool CallsPlainTextEdit::IsEmpty() const
{
    return m_CallsModel->IsEmpty();
}

OpenGLCall* CallsPlainTextEdit::GetSelectedCall() const
{
    // Reads the item at the anchor line; the model decides what comes back for a region line.
    return m_CallsModel->GetCall(AnchorLine());
}

OpenGLCall* CallsPlainTextEdit::GetLastExecutedCall() const
{
    // m_CurrentCall is the next call to run, so the last one run sits one line above it. When
    // stopped (-1) or before the first call ran (0) there is none.
    if (m_CurrentCall < 1)
        return nullptr;
    return m_CallsModel->GetCall(m_CurrentCall - 1);
}

void CallsPlainTextEdit::ShowProgramFinished()
{
    m_ProgramFinishedBox->Exec();
}

void CallsPlainTextEdit::GetSelectedLinesText(QStringList& out) const
{
    out.clear();
    if (!m_MultiSelected)
        return;
    const int first = std::min(AnchorLine(), SelectionEndLine());
    const int last = std::max(AnchorLine(), SelectionEndLine());
    for (QTextBlock block = document()->findBlockByNumber(first); block.isValid() && block.blockNumber() <= last;
         block = block.next())
        out.append(block.text());
}

// ------------------------------------------------------------------ text and cursor

void CallsPlainTextEdit::RefreshText()
{
    RenewText(0);
}

CallsPlainTextEdit::ProgramText CallsPlainTextEdit::PrepareProgramText(const QVector<CallsModelItem*>& items) const
{
    // clang-format off
    return ProgramText { m_TextMirror.Prepare(items), textCursor(),         m_SelectionStart,           m_SelectionEnd,
                         m_MultiSelected,             extraSelections(),    verticalScrollBar()->value(),
                         horizontalScrollBar()->value() };
    // clang-format on
}

void CallsPlainTextEdit::ShowProgramText(ProgramText& text)
{
    m_TextMirror.Show(text.text);
    RepaintMarks();
    MoveCursorToLine(m_CallsModel->Count() - 1);
    HighlightCurrentLine();
    emit Empty(m_CallsModel->IsEmpty());
}

void CallsPlainTextEdit::ShowProgramAgain(ProgramText& text)
{
    m_TextMirror.ShowAgain(text.text);
    RepaintMarks();
    setTextCursor(text.cursor);
    m_SelectionStart = text.selectionStart;
    m_SelectionEnd = text.selectionEnd;
    m_MultiSelected = text.multiSelected;
    setExtraSelections(text.highlights);
    verticalScrollBar()->setValue(text.scrolled);
    horizontalScrollBar()->setValue(text.scrolledAcross);
    emit Empty(m_CallsModel->IsEmpty());
    emit MultiSelected(m_MultiSelected);
    emit RegionSelected(IsRegionSelected());
}

void CallsPlainTextEdit::ReleaseLineLayouts()
{
    // The document's new layout is as wide as the view until it has laid the
    // document's lines out once and its width is kept.
    const int across = horizontalScrollBar()->value();
    m_TextMirror.ReleaseLineLayouts();
    horizontalScrollBar()->setValue(across);
}

void CallsPlainTextEdit::RenewText(int from)
{
    m_TextMirror.Update(from);
    RepaintMarks();
}

void CallsPlainTextEdit::RepaintMarks()
{
    m_CallsLeftArea->update();
}

// Walks from the first visible line down to the larger of the two rows and stops once below the
// margin, updating only the two rows' strips. A row above the view or a row of -1 is never
// matched, so nothing is drawn for it.
void CallsPlainTextEdit::RepaintMarkRows(int first, int second)
{
    QTextBlock block = firstVisibleBlock();
    int n = block.blockNumber();
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int last = std::max(first, second);
    while (block.isValid() && n <= last && top <= m_CallsLeftArea->height()) {
        const int bottom = top + int(blockBoundingRect(block).height());
        if (n == first || n == second)
            m_CallsLeftArea->update(0, top, m_CallsLeftArea->width(), bottom - top);
        block = block.next();
        top = bottom;
        ++n;
    }
}

void CallsPlainTextEdit::SetFontPointSize(int size)
{
    QFont font = document()->defaultFont();
    font.setPointSize(size);
    document()->setDefaultFont(font);
}

QTextCursor CallsPlainTextEdit::MoveCursorToLine(int line)
{
    // One jump to the start of the line: where a walk block by block would
    // end, without touching every line between on a long program.
    const int target = qBound(0, line, document()->blockCount() - 1);
    QTextCursor cursor = textCursor();
    cursor.setPosition(document()->findBlockByNumber(target).position());
    setTextCursor(cursor);
    return cursor;
}

void CallsPlainTextEdit::RenewAt(int line, int from)
{
    // NoLineChanged means the model's text is unchanged, so only the margin needs repainting.
    if (from == NoLineChanged)
        RepaintMarks();
    else
        RenewText(from);
    MoveCursorToLine(line);
    HighlightCurrentLine();
}

// ------------------------------------------------------------------ stepping

void CallsPlainTextEdit::PlayNext()
{
    Play(&CallsModel::Next);
}

void CallsPlainTextEdit::PlayContinue()
{
    Play(&CallsModel::Continue);
}

void CallsPlainTextEdit::PlayNextFlush()
{
    Play(&CallsModel::NextFlush);
}

void CallsPlainTextEdit::Play(int (CallsModel::*mode)(int))
{
    // mode is a model stepping function that takes the current line and returns the next line to
    // run, or -1 once the program ends.
    if (m_CallsModel->IsEmpty())
        return;
    if (m_CurrentCall == -1) {
        // A step from the stopped state only starts a fresh run.
        emit StateMachineStatusChanged(false);
        emit StateMachineStatusChanged(true);
        m_CurrentCall = 0;
        RepaintMarks();
        ShowCurrentCall();
        return;
    }
    const int from = m_CurrentCall;
    if (from >= m_CallsModel->Count()) {
        // The lines from the current call on were removed while running:
        // nothing is left to run, so the program has reached its end.
        m_CurrentCall = -1;
    } else {
        m_CurrentCall = (m_CallsModel->*mode)(from);
    }
    AfterExecution(from);
    ShowCurrentCall();
}

void CallsPlainTextEdit::ShowCurrentCall()
{
    const QTextBlock block = document()->findBlockByNumber(m_CurrentCall);
    // While stopped, or when the line is past the document, there is nothing to scroll to.
    if (m_CurrentCall < 0 || !block.isValid())
        return;
    // Lines are not wrapped, so the scroll bar counts lines: the first line
    // in view is its value.
    const int lineHeight = std::max(1, int(blockBoundingRect(block).height()));
    const int visibleLines = std::max(1, viewport()->height() / lineHeight);
    QScrollBar* bar = verticalScrollBar();
    if (m_CurrentCall < bar->value())
        bar->setValue(m_CurrentCall);
    else if (m_CurrentCall >= bar->value() + visibleLines)
        bar->setValue(m_CurrentCall - visibleLines + 1);
}

void CallsPlainTextEdit::AfterExecution(int from)
{
    // The finished box comes before any error message, so a run that ends on a failing call shows
    // both.
    if (m_CurrentCall == -1)
        m_ProgramFinishedBox->Exec();
    OpenGLError* error = m_CallsModel->GetError();
    // The model keeps its error until a stop deletes it; only a nonzero code is reported.
    if (error && error->GetCode() != 0)
        ShowInvalidStateMessage(error);
    // A step changes the program only where it dissolved a region it reached,
    // on the lines from the first call it ran to the one it stopped at.
    const int last = m_CurrentCall == -1 ? m_CallsModel->Count() - 1 : m_CurrentCall;
    // Unchanged lines keep their marks but the arrow, which left the line
    // the step started at.
    if (m_TextMirror.Unchanged(from, last))
        RepaintMarkRows(from, m_CurrentCall);
    else
        RenewText(from);
}

void CallsPlainTextEdit::ShowInvalidStateMessage(OpenGLError* error)
{
    ShowOkMessageBox(QMessageBox::Warning, QString::fromLatin1(InvalidStateTitle),
                     error->GetName() + QLatin1Char('\n') + error->GetDescription(), this);
}

void CallsPlainTextEdit::Reset()
{
    // Emitting false stops the state machine, clears the model's error and enables the write
    // action again.
    m_CurrentCall = -1;
    emit StateMachineStatusChanged(false);
    RepaintMarks();
}

void CallsPlainTextEdit::ResetStateMachine(bool running)
{
    // Reached through the constructor's connection on every status emission.
    StateMachine::GetInstance()->Start(running);
    if (!running)
        m_CallsModel->DeleteError();
}

void CallsPlainTextEdit::Execute(OpenGLCall* call)
{
    if (!call)
        return;
    if (m_CurrentCall == -1) {
        emit StateMachineStatusChanged(false);
        m_CurrentCall = 0;
        emit StateMachineStatusChanged(true);
    }
    // After removals while running the current call may lie past the end:
    // the call then runs as the last one of the program.
    const int at = std::min(m_CurrentCall, m_CallsModel->Count());
    // The model takes the new item, runs its call and returns the next line to run, or -1 when the
    // program has finished.
    m_CurrentCall = m_CallsModel->InsertAndExecute(at, new CallsModelCallItem(call));
    if (m_CurrentCall == -1)
        m_ProgramFinishedBox->Exec();
    RenewText(at);
    HighlightCurrentLine();
    // An item was just inserted, so the line commands can be enabled.
    emit Empty(false);
}

// ------------------------------------------------------------------ selection and highlight

void CallsPlainTextEdit::HighlightCurrentLine()
{
    const QColor background(30, 144, 225);
    const QColor foreground(Qt::white);
    QList<QTextEdit::ExtraSelection> highlights;
    const QTextCursor cursor = textCursor();
    // The cursor's line is always highlighted, whether or not a selection is being made.
    highlights.append(LineHighlight(cursor, background, foreground));

    // While the selection key flag is set, the end follows the cursor and the anchor stays.
    // Otherwise the anchor moves to the cursor and any multi-selection ends.
    if (m_SelectionKeyPressed) {
        m_SelectionEnd = cursor;
        const int anchor = AnchorLine();
        if (cursor.blockNumber() != anchor) {
            m_MultiSelected = true;
            emit MultiSelected(true);
            const bool up = cursor.blockNumber() > anchor;
            QTextCursor walk = cursor;
            while (walk.blockNumber() != anchor) {
                if (!walk.movePosition(up ? QTextCursor::PreviousBlock : QTextCursor::NextBlock))
                    break;
                highlights.append(LineHighlight(walk, background, foreground));
            }
        }
    } else {
        m_MultiSelected = false;
        emit MultiSelected(false);
        m_SelectionStart = cursor;
    }

    emit RegionSelected(IsRegionSelected());

    // The anchor keeps a position only, never a character selection.
    m_SelectionStart.clearSelection();
    setExtraSelections(highlights);
}

bool CallsPlainTextEdit::IsRegionSelected() const
{
    // True only for one selected line whose item is not a call, which the model tells from the
    // anchor line.
    return !m_CallsModel->IsEmpty() && !m_MultiSelected && !m_CallsModel->IsCallItem(AnchorLine());
}

void CallsPlainTextEdit::HighlightFirstVisibleLine()
{
    QList<QTextEdit::ExtraSelection> highlights;
    // Only a read-only editor takes the anchor from the cursor and marks the first visible line in
    // pale yellow, keeping the text colour; otherwise all highlights are cleared.
    if (isReadOnly()) {
        m_SelectionStart = textCursor();
        QTextCursor line(document());
        line.setPosition(firstVisibleBlock().position());
        highlights.append(LineHighlight(line, QColor(Qt::yellow).lighter(160), QColor()));
    }
    setExtraSelections(highlights);
}

void CallsPlainTextEdit::ShowContextMenu(const QPoint& pos)
{
    // The clicked line becomes the cursor's line before the menu opens, so each action works on
    // it.
    QTextCursor cursor = cursorForPosition(pos);
    cursor.clearSelection();
    setTextCursor(cursor);
    HighlightCurrentLine();
    QMenu menu;
    menu.addActions({ m_InsertCallAction, m_RemoveCallAction, m_ModifyCallAction, m_WriteCallAction, m_MoveUpAction,
                      m_MoveDownAction, m_RegionAction, m_UnregionAction });
    // The menu is modal; each action's enabled state was already set by the signals connected in
    // CreateActions.
    menu.exec(viewport()->mapToGlobal(pos));
}

// ------------------------------------------------------------------ events

void CallsPlainTextEdit::TakeModifiers(const QInputEvent* e)
{
    // Shift is read from each mouse event, while Space is known only from key events.
    m_ShiftHeld = e->modifiers().testFlag(Qt::ShiftModifier);
    UpdateSelectionKey();
}

void CallsPlainTextEdit::mousePressEvent(QMouseEvent* e)
{
    TakeModifiers(e);
    // The base moves the cursor to the click; its character selection is then dropped, as only
    // whole lines are highlighted.
    QPlainTextEdit::mousePressEvent(e);
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    HighlightCurrentLine();
}

void CallsPlainTextEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    TakeModifiers(e);
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    HighlightCurrentLine();
    ProcessReplacingCurrentcall();
}

void CallsPlainTextEdit::wheelEvent(QWheelEvent* e)
{
    // A read-only editor zooms with Ctrl and the wheel, from the widget's font
    // rather than the document's: the text would shrink at the first step and
    // the margin's numbers would no longer match its lines. With Ctrl the
    // wheel scrolls here by pages, as it does in an editor that takes typing.
    if (e->modifiers() & Qt::ControlModifier) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    QPlainTextEdit::wheelEvent(e);
}

void CallsPlainTextEdit::mouseMoveEvent(QMouseEvent*)
{
    // Dragging selects nothing.
}

// The base gets no release either, so it finishes no selection of its own.
void CallsPlainTextEdit::mouseReleaseEvent(QMouseEvent*)
{
}

void CallsPlainTextEdit::keyPressEvent(QKeyEvent* e)
{
    // The base moves the cursor for navigation keys first; the flags are updated afterwards.
    QPlainTextEdit::keyPressEvent(e);
    if (e->key() == Qt::Key_Space)
        m_SpaceHeld = true;
    else if (e->key() == Qt::Key_Shift)
        m_ShiftHeld = true;
    UpdateSelectionKey();
}

void CallsPlainTextEdit::keyReleaseEvent(QKeyEvent* e)
{
    QPlainTextEdit::keyReleaseEvent(e);
    if (e->key() == Qt::Key_Space)
        m_SpaceHeld = false;
    else if (e->key() == Qt::Key_Shift)
        m_ShiftHeld = false;
    UpdateSelectionKey();
}

void CallsPlainTextEdit::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    // The widget gets no release events while it lacks focus, so keys held at that moment are
    // counted as released.
    m_SpaceHeld = false;
    m_ShiftHeld = false;
    UpdateSelectionKey();
}

void CallsPlainTextEdit::resizeEvent(QResizeEvent* e)
{
    // Lines never wrap, so a new width changes no line; told of one, the base
    // would lay out every line of the program anew (and keep a layout for
    // each line ever after). It is told of the height only.
    QResizeEvent sameWidth(e->size(), QSize(e->size().width(), e->oldSize().height()));
    QPlainTextEdit::resizeEvent(&sameWidth);
    const QRect area = contentsRect();
    // The margin fills the left strip of the contents area, matching the viewport margin set in
    // the constructor.
    m_CallsLeftArea->setGeometry(QRect(area.left(), area.top(), CallsLeftAreaWidth(), area.height()));
}

// ------------------------------------------------------------------ margin

void CallsPlainTextEdit::UpdateCallsLeftArea(const QRect& rect, int dy)
{
    // A scroll moves the margin's pixels by the same distance; any other update repaints only the
    // margin strip beside the updated rectangle.
    if (dy != 0)
        m_CallsLeftArea->scroll(0, dy);
    else
        m_CallsLeftArea->update(0, rect.y(), m_CallsLeftArea->width(), rect.height());
}

const QPixmap& CallsPlainTextEdit::MarginPicture(int which)
{
    // Loaded on first use and cached per kind; if loading fails the picture stays null, is drawn
    // as nothing, and the load is tried again on the next call.
    QPixmap& picture = m_MarginPictures[which];
    if (picture.isNull()) {
        QImage image(QString::fromLatin1(MarginPictureFiles[which]), "PNG");
        if (!image.isNull())
            picture = QPixmap::fromImage(image.scaled(MarginPictureSize, MarginPictureSize, Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation));
    }
    return picture;
}

void CallsPlainTextEdit::CallsLeftAreaPaintEvent(QPaintEvent* e)
{
    QPainter painter(m_CallsLeftArea);
    painter.fillRect(e->rect(), Qt::lightGray);

    QTextBlock block = firstVisibleBlock();
    int n = block.blockNumber();
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + int(blockBoundingRect(block).height());

    // Only the lines in view are asked for their breakpoint.
    const QVector<CallsModelItem*>& items = *m_CallsModel->GetItems();
    QFont font(QStringLiteral("Times"), m_FontPointSize, QFont::Normal, false);
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().height();

    // Rows are walked from the first visible line to the bottom of the painted rectangle; only
    // visible rows inside it are drawn, numbered from 1.
    while (block.isValid() && top <= e->rect().bottom()) {
        if (block.isVisible() && bottom >= e->rect().top()) {
            painter.setPen(Qt::black);
            painter.drawText(0, top, CallsLeftAreaWidth(), lineHeight, Qt::AlignRight, QString::number(n + 1));
            // The document can hold more lines than there are items, such as its one empty line
            // while the model is empty, so the index is checked first. Regions get no breakpoint
            // picture.
            if (n < items.size() && !items[n]->IsRegion() && items[n]->HasBreakpoint())
                painter.drawPixmap(0, top, MarginPicture(Picture_Breakpoint));
            if (n == m_CurrentCall)
                painter.drawPixmap(0, top, MarginPicture(Picture_NextCall));
        }
        block = block.next();
        top = bottom;
        bottom = top + int(blockBoundingRect(block).height());
        ++n;
    }
}

void CallsPlainTextEdit::CallsLeftAreaMouseReleaseEvent(QMouseEvent* e)
{
    TakeModifiers(e);
    const int y = e->pos().y();
    QTextBlock block = firstVisibleBlock();
    int n = block.blockNumber();
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + int(blockBoundingRect(block).height());
    while (block.isValid() && y > top) {
        block = block.next();
        top = bottom;
        bottom = top + int(blockBoundingRect(block).height());
        ++n;
    }
    const int line = n - 1;
    int r = 0;
    // Line -1, a click above the first row of the document, toggles nothing, as does an empty
    // model; a click below the last line toggles the last item.
    if (line != -1 && !m_CallsModel->IsEmpty())
        r = m_CallsModel->ToggleBreakpoint(std::min(line, m_CallsModel->Count() - 1));
    // The model returns the line the cursor goes to; the text is unchanged, so only the margin is
    // repainted.
    RenewAt(r, NoLineChanged);
}

// ------------------------------------------------------------------ safety tests

bool CallsPlainTextEdit::IsInsertingCallAfterSafe()
{
    return m_CurrentCall == -1 || AnchorLine() >= m_CurrentCall;
}

bool CallsPlainTextEdit::IsInsertingCallBeforeSafe()
{
    return m_CurrentCall == -1 || AnchorLine() > m_CurrentCall;
}

bool CallsPlainTextEdit::IsMovingCallUpSafe()
{
    return m_CurrentCall == -1 || AnchorLine() - 1 > m_CurrentCall;
}

bool CallsPlainTextEdit::IsMovingCallDownSafe()
{
    return m_CurrentCall == -1 || AnchorLine() > m_CurrentCall;
}

bool CallsPlainTextEdit::ConfirmStop()
{
    QMessageBox question(QMessageBox::Warning, QString::fromLatin1(StopQuestionTitle),
                         QString::fromLatin1(StopQuestionText), QMessageBox::Yes | QMessageBox::No, this);
    // Any answer but No stops the state machine before the command goes on.
    if (question.exec() == QMessageBox::No)
        return false;
    Reset();
    return true;
}

// ------------------------------------------------------------------ commands taking a call

void CallsPlainTextEdit::InsertCall(OpenGLCall* call, int (CallsModel::*insert)(int, CallsModelItem*))
{
    if (!call)
        return;
    const int anchor = AnchorLine();
    // The model takes the new item, and the insert function returns the line the cursor moves to;
    // the text is renewed from the anchor down.
    const int r = (m_CallsModel->*insert)(anchor, new CallsModelCallItem(call));
    RenewAt(r, anchor);
    emit Empty(false);
}

void CallsPlainTextEdit::InsertCallAfter(OpenGLCall* call)
{
    InsertCall(call, &CallsModel::InsertItemAfter);
}

void CallsPlainTextEdit::InsertCallBefore(OpenGLCall* call)
{
    InsertCall(call, &CallsModel::InsertItemBefore);
}

void CallsPlainTextEdit::ReplaceCall(OpenGLCall* call)
{
    if (!call)
        return;
    if (m_CallsModel->IsEmpty()) {
        // No line to replace.
        delete call;
        return;
    }
    const int anchor = AnchorLine();
    const int r = m_CallsModel->ReplaceItem(anchor, new CallsModelCallItem(call));
    RenewAt(r, anchor);
}

// ------------------------------------------------------------------ commands on the selected lines

void CallsPlainTextEdit::RemoveSelectedCall()
{
    if (m_CallsModel->IsEmpty())
        return;
    const int n = AnchorLine();
    int from = n;
    if (m_MultiSelected) {
        // Text is renewed from the upper of the two selected lines, whichever way the selection
        // was made.
        from = std::min(n, SelectionEndLine());
        m_CallsModel->RemoveItems(SelectionEndLine(), n);
    } else {
        m_CallsModel->RemoveItem(n);
    }
    RenewText(from);
    if (m_CallsModel->Count() > n + 1) {
        MoveCursorToLine(n);
        HighlightCurrentLine();
    }
    if (m_CallsModel->IsEmpty())
        emit Empty(true);
}

void CallsPlainTextEdit::ToggleBreakpoint()
{
    if (m_CallsModel->IsEmpty())
        return;
    RenewAt(m_CallsModel->ToggleBreakpoint(AnchorLine()), NoLineChanged);
}

void CallsPlainTextEdit::Up()
{
    const int anchor = AnchorLine();
    RenewAt(m_CallsModel->MoveItemUp(anchor), std::max(0, anchor - 1));
}

void CallsPlainTextEdit::Down()
{
    const int anchor = AnchorLine();
    RenewAt(m_CallsModel->MoveItemDown(anchor), anchor);
}

void CallsPlainTextEdit::Region(const QString& name)
{
    if (!m_MultiSelected)
        return;
    // The text is renewed from the upper of the two selected lines, which the region then begins
    // at.
    const int from = std::min(SelectionEndLine(), AnchorLine());
    RenewAt(m_CallsModel->MakeRegion(SelectionEndLine(), AnchorLine(), name), from);
}

void CallsPlainTextEdit::Unregion()
{
    if (m_CallsModel->IsEmpty() || m_MultiSelected)
        return;
    const int anchor = AnchorLine();
    // The region's lines are put back in its place, so the text changes from the anchor down and
    // the cursor stays on the anchor.
    m_CallsModel->ExpandRegion(anchor);
    RenewAt(anchor, anchor);
}

void CallsPlainTextEdit::ClearCalls()
{
    if (m_CallsModel->IsEmpty())
        return;
    // Removes every line from 0 to the last, then rebuilds the whole text.
    m_CallsModel->RemoveItems(0, m_CallsModel->Count() - 1);
    RenewText(0);
}

// ------------------------------------------------------------------ composing commands

void CallsPlainTextEdit::ProcessAddingCallAfter()
{
    // An unsafe insert goes on only if the user agrees to stop the running program.
    if (!IsInsertingCallAfterSafe() && !ConfirmStop())
        return;
    SelectCallDialog dialog(this);
    // 1 is QDialog::Accepted; a cancelled dialog changes nothing.
    if (dialog.exec() != 1)
        return;
    // If the parameters do not parse, no call comes back and nothing is inserted.
    if (OpenGLCall* call = ParamParser::GetInstance()->ParseCall(dialog.GetFunction(), dialog.GetParamTexts()))
        InsertCallAfter(call);
}

void CallsPlainTextEdit::ProcessReplacingCurrentcall()
{
    if (m_CallsModel->IsEmpty())
        return;
    if (!IsInsertingCallAfterSafe() && !ConfirmStop())
        return;
    const OpenGLCall* current = m_CallsModel->GetCall(AnchorLine());
    // A line without a call, such as a region, has nothing to modify.
    if (!current)
        return;
    SelectCallDialog dialog(this);
    dialog.SetCall(current);
    if (dialog.exec() != 1)
        return;
    if (OpenGLCall* call = ParamParser::GetInstance()->ParseCall(dialog.GetFunction(), dialog.GetParamTexts()))
        ReplaceCall(call);
}

void CallsPlainTextEdit::ProcessWritingCall()
{
    QString text;
    // A call line fills the dialog with that call's text; any other line leaves it empty. This
    // command has no safety test, but its action is disabled while the state machine runs.
    if (m_CallsModel->IsCallItem(AnchorLine()))
        m_CallsModel->AppendItemText(AnchorLine(), text);
    WriteCallDialog dialog(text, nullptr);
    if (dialog.exec() != 1)
        return;
    // InsertCallAfter ignores a null call, so a dialog that yields no call inserts nothing.
    InsertCallAfter(dialog.GetCall());
}

void CallsPlainTextEdit::ProcessMovingCallUp()
{
    if (m_CallsModel->IsEmpty())
        return;
    if (!IsMovingCallUpSafe() && !ConfirmStop())
        return;
    Up();
}

void CallsPlainTextEdit::ProcessMovingCallDown()
{
    if (m_CallsModel->IsEmpty())
        return;
    if (!IsMovingCallDownSafe() && !ConfirmStop())
        return;
    Down();
}

void CallsPlainTextEdit::ProcessRegioningCalls()
{
    if (m_CallsModel->IsEmpty() || !m_MultiSelected)
        return;
    QStringList lines;
    // The dialog shows the text of every selected line, in document order.
    GetSelectedLinesText(lines);
    RegionDialog dialog(lines, this);
    if (dialog.exec() != 1)
        return;
    Region(dialog.GetRegionName());
}
