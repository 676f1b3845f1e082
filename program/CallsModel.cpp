/*
 * Keeps the user's program as owned top-level item pointers, each allocated from the small-object
 * pool. Regions group items without owning them, so DestroyItem recurses into them, and every edit
 * to the list bumps the revision. A play mode first dissolves the regions at its start with
 * ArriveAt and sets the window. RunWindow then has the rendering widget repaint at once, and that
 * paint pass calls ExecuteCalls. ExecuteCalls runs the window, keeps the glBegin/glEnd state in
 * the StateMachine, tells the widget when a block starts or drawing follows, records the first
 * OpenGL error and announces the last call run. The next index is read back from m_End after the
 * repaint.
 */
#include "program/CallsModel.h"

#include <QDebug>
#include <QtGlobal>

#include <utility>

#include "core/GLValue.h"
#include "core/Logging.h"
#include "core/OpenGLError.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLParam.h"
#include "core/Singleton.h"
#include "core/SmallObjectPool.h"
#include "core/UserVariableList.h"
#include "functions/FeedbackBuffers.h"
#include "functions/OpenGLFunctions.h"
#include "program/RenderingGLWidget.h"
#include "state/StateMachine.h"

namespace {

// The functions whose calls the model treats specially.
enum {
    FunctionId_glFinish = OpenGLCall_glFinish::FunctionId,
    FunctionId_glBegin = OpenGLCall_glBegin::FunctionId,
    FunctionId_glEnd = OpenGLCall_glEnd::FunctionId,
    FunctionId_glEnable = OpenGLCall_glEnable::FunctionId,
    FunctionId_glDisable = OpenGLCall_glDisable::FunctionId
};

// Primitive state by glBegin mode GL_POINTS (0) to GL_POLYGON (9).
// clang-format off
const int PrimitiveByMode[10] = {
    PRIMITIVE_TYPE_POINTS, PRIMITIVE_TYPE_LINES, PRIMITIVE_TYPE_LINE_LOOP,
    PRIMITIVE_TYPE_LINE_STRIP, PRIMITIVE_TYPE_TRIANGLES, PRIMITIVE_TYPE_TRIANGLE_STRIP,
    PRIMITIVE_TYPE_TRIANGLE_FAN, PRIMITIVE_TYPE_QUADS, PRIMITIVE_TYPE_QUAD_STRIP,
    PRIMITIVE_TYPE_POLYGON
};
// clang-format on

int FunctionIdOf(const OpenGLCall* call)
{
    // A null call, as GetCall returns for a region line or an index outside the list, gives
    // NoOpenGLFunction, so comparisons with the ids above fail without a dereference.
    return call ? call->GetFunction()->GetId() : NoOpenGLFunction;
}

// Compared in the destructor: only the instance it names unhooks the variable-use check.
CallsModel* s_Instance = nullptr;

} // namespace

// ---------------------------------------------------------------- items

CallsModelItem::~CallsModelItem() = default;

void* CallsModelItem::operator new(std::size_t bytes)
{
    return SmallObjectPool::Allocate(bytes);
}

// The destructor is virtual, so bytes is the size of the most derived item, the same size operator
// new was asked for.
void CallsModelItem::operator delete(void* block, std::size_t bytes)
{
    SmallObjectPool::Release(block, bytes);
}

CallsModelCallItem::CallsModelCallItem(OpenGLCall* call)
    : m_Breakpoint(false)
    , m_Call(call)
{
    Q_CHECK_PTR(call);
}

CallsModelCallItem::~CallsModelCallItem() = default;

QString CallsModelCallItem::ToString() const
{
    const OpenGLFunction* function = m_Call->GetFunction();
    QString text = function->GetName();
    text += QLatin1String("( ");
    const int count = function->GetParamCount();
    // A missing parameter leaves its slot empty, but the comma and blank still follow: two
    // parameters give "name( a, b );", none give "name( );".
    for (int i = 0; i < count; ++i) {
        OpenGLParamValue* param = m_Call->GetParam(i);
        if (param)
            text += param->ToString();
        if (i != count - 1)
            text += QLatin1Char(',');
        text += QLatin1Char(' ');
    }
    text += QLatin1String(");");
    return text;
}

namespace {

void TraceExecuted(const OpenGLCall* call)
{
    qCDebug(lcCalls).noquote().nospace() << "Executed call " << call->GetFunction()->GetName() << "\n";
}

} // namespace

void CallsModelCallItem::Execute()
{
    m_Call->Execute();
    TraceExecuted(m_Call.get());
}

// The braces are added here, so ToString returns the name exactly as the editor shows it.
CallsModelRegion::CallsModelRegion(const QString& name)
    : m_Name(QLatin1Char('{') + name + QLatin1Char('}'))
{
}

CallsModelRegion::~CallsModelRegion() = default;

bool CallsModelRegion::HasBreakpoint() const
{
    // A nested region answers through its own HasBreakpoint, so this reaches every depth.
    for (const CallsModelItem* item : m_Items) {
        if (item->HasBreakpoint())
            return true;
    }
    return false;
}

void CallsModelRegion::AddItem(CallsModelItem* item)
{
    Q_CHECK_PTR(item);
    m_Items.append(item);
}

CallsModelItemList::CallsModelItemList(std::vector<std::unique_ptr<OpenGLCall>> calls)
{
    m_Items.reserve(int(calls.size()));
    try {
        for (std::unique_ptr<OpenGLCall>& call : calls) {
            // Room for the item is there already: once made, it is the list's.
            m_Items.append(new CallsModelCallItem(call.get()));
            // Released only once the item holds the call: if making the item throws, the
            // unique_ptr still owns the call and the vector frees it.
            call.release();
        }
    } catch (...) {
        // A list left unmade is not destroyed: the items made go here.
        Clear();
        throw;
    }
}

CallsModelItemList::~CallsModelItemList()
{
    Clear();
}

void CallsModelItemList::Clear()
{
    QVector<CallsModelItem*> items;
    // Swapped out first, so m_Items is already empty while the items are destroyed; a second
    // Clear, such as the destructor's after an explicit one, destroys nothing.
    items.swap(m_Items);
    for (CallsModelItem* item : items)
        CallsModel::DestroyItem(item);
}

// ---------------------------------------------------------------- model

TARNEL_SINGLETON_ACCESSORS(CallsModel, GetInstance, DestroyInstance)

namespace {

// The user-variable list asks the program before it removes a variable.
bool IsUsedByProgram(const QString& name)
{
    return CallsModel::GetInstance()->IsVariableUsed(name);
}

} // namespace

CallsModel::CallsModel()
    : QObject(nullptr)
    , m_Begin(-1)
    , m_End(-1)
    , m_PrimitiveState(PRIMITIVE_TYPE_NONE)
    , m_Revision(0)
    , m_CheckGlErrors(true)
    , m_AutoViewSource(true)
{
    // Registered for the model's lifetime; the destructor removes it again.
    UserVariableList::SetUseCheck(&IsUsedByProgram);
}

CallsModel::~CallsModel()
{
    ClearItems();
    m_Error.reset();
    if (s_Instance == this) {
        s_Instance = nullptr;
        UserVariableList::SetUseCheck(nullptr);
    }
}

void CallsModel::DestroyItem(CallsModelItem* item)
{
    // A region does not own its items, so its inner items, and those of any nested region, are
    // destroyed here before the region itself.
    if (item && item->IsRegion()) {
        QVector<CallsModelItem*> items;
        static_cast<CallsModelRegion*>(item)->GetItems(items);
        for (CallsModelItem* inner : items)
            DestroyItem(inner);
    }
    delete item;
}

bool CallsModel::IsCallItem(int i) const
{
    return i >= 0 && i < m_Items.size() && !m_Items[i]->IsRegion();
}

OpenGLCall* CallsModel::GetCall(int i) const
{
    if (!IsCallItem(i))
        return nullptr;
    return static_cast<CallsModelCallItem*>(m_Items[i])->GetCall();
}

int CallsModel::ToggleBreakpoint(int i)
{
    // Region lines keep no flag of their own, since their breakpoint state comes from their items;
    // for them, and for indices outside the list, this returns 0 and changes nothing.
    if (!IsCallItem(i))
        return 0;
    static_cast<CallsModelCallItem*>(m_Items[i])->ToggleBreakpoint();
    return i;
}

void CallsModel::GetBreakpoints(QVector<int>& out) const
{
    out.clear();
    for (int i = 0; i < m_Items.size(); ++i) {
        // Only top-level call lines are listed: a region whose items carry breakpoints does not
        // appear.
        if (!m_Items[i]->IsRegion() && m_Items[i]->HasBreakpoint())
            out.append(i);
    }
}

int CallsModel::InsertItemBefore(int i, CallsModelItem* item)
{
    Q_CHECK_PTR(item);
    // Clamped: with 4 items, i = -3 inserts at 0 and i = 10 appends at 4.
    const int at = qBound(0, i, m_Items.size());
    ++m_Revision;
    m_Items.insert(at, item);
    return at;
}

int CallsModel::InsertItemAfter(int i, CallsModelItem* item)
{
    Q_CHECK_PTR(item);
    ++m_Revision;
    // An empty list appends at 0 and returns i as passed; otherwise, with 4 items, i = 2 inserts
    // at 3 and i = 3 appends at 4.
    if (m_Items.isEmpty()) {
        m_Items.append(item);
        return i;
    }
    const int at = qBound(0, i + 1, m_Items.size());
    m_Items.insert(at, item);
    return at;
}

int CallsModel::ReplaceItem(int i, CallsModelItem* item)
{
    Q_CHECK_PTR(item);
    // An index outside the list changes nothing: the new item is deleted and i comes back.
    if (i < 0 || i >= m_Items.size()) {
        delete item;
        return i;
    }
    ++m_Revision;
    DestroyItem(m_Items[i]);
    m_Items[i] = item;
    return i;
}

void CallsModel::RemoveItem(int i)
{
    if (i < 0 || i >= m_Items.size())
        return;
    ++m_Revision;
    DestroyItem(m_Items[i]);
    m_Items.remove(i);
}

void CallsModel::RemoveItems(int a, int b)
{
    // Nothing refers to the items taken out, so they are destroyed here.
    const int first = qMax(0, qMin(a, b));
    const int last = qMin(m_Items.size() - 1, qMax(a, b));
    if (first > last)
        return;
    ++m_Revision;
    for (int i = first; i <= last; ++i)
        DestroyItem(m_Items[i]);
    m_Items.remove(first, last - first + 1);
}

void CallsModel::ClearItems()
{
    ++m_Revision;
    for (CallsModelItem* item : m_Items)
        DestroyItem(item);
    m_Items.clear();
}

void CallsModel::ExchangeItems(CallsModelItemList& items) noexcept
{
    ++m_Revision;
    // Swapping the vectors cannot throw; afterwards the list owns the program's old items and
    // destroys them when it is cleared or goes.
    m_Items.swap(items.m_Items);
}

int CallsModel::MoveItemUp(int i)
{
    if (i <= 0)
        return 0;
    if (i >= m_Items.size())
        return i;
    ++m_Revision;
    std::swap(m_Items[i], m_Items[i - 1]);
    return i - 1;
}

int CallsModel::MoveItemDown(int i)
{
    // The last line stays where it is, and so does any index outside the list; i comes back
    // unchanged.
    if (i < 0 || i >= m_Items.size() - 1)
        return i;
    ++m_Revision;
    std::swap(m_Items[i], m_Items[i + 1]);
    return i + 1;
}

int CallsModel::MakeRegion(int a, int b, const QString& name)
{
    if (a == b)
        return 0;
    const int first = qMin(a, b);
    const int last = qMax(a, b);
    if (first < 0 || last >= m_Items.size())
        return 0;
    ++m_Revision;
    CallsModelRegion* region = new CallsModelRegion(name);
    for (int i = first; i <= last; ++i)
        region->AddItem(m_Items[i]);
    m_Items.remove(first, last - first + 1);
    m_Items.insert(first, region);
    return first;
}

void CallsModel::ExpandRegion(int i)
{
    if (i < 0 || i >= m_Items.size() || !m_Items[i]->IsRegion())
        return;
    ++m_Revision;
    CallsModelRegion* region = static_cast<CallsModelRegion*>(m_Items[i]);
    QVector<CallsModelItem*> items;
    region->GetItems(items);
    // The items go back in order from line i, and the region alone is deleted, since its items
    // belong to the program again; regions nested inside it stay whole.
    m_Items.remove(i);
    for (int k = 0; k < items.size(); ++k)
        m_Items.insert(i + k, items[k]);
    delete region;
}

void CallsModel::ToText(QString& out) const
{
    // Lines are joined by "\n" with none after the last; an empty program gives an empty string.
    out = QString();
    for (int i = 0; i < m_Items.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\n');
        out += m_Items[i]->ToString();
    }
}

void CallsModel::AppendItemText(int i, QString& out) const
{
    if (i >= 0 && i < m_Items.size())
        out += m_Items[i]->ToString();
}

bool CallsModel::UsesVariable(const CallsModelItem* item, const QString& name)
{
    if (!item->IsRegion())
        return static_cast<const CallsModelCallItem*>(item)->GetCall()->UsesVariable(name);
    QVector<CallsModelItem*> items;
    static_cast<const CallsModelRegion*>(item)->GetItems(items);
    for (const CallsModelItem* inner : items) {
        if (UsesVariable(inner, name))
            return true;
    }
    return false;
}

bool CallsModel::IsVariableUsed(const QString& name) const
{
    for (const CallsModelItem* item : m_Items) {
        if (UsesVariable(item, name))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- running

void CallsModel::ArriveAt(int i)
{
    // Repeated because dissolving a region may bring another region to line i. An empty region
    // just disappears, so i can end past the last line.
    while (i >= 0 && i < m_Items.size() && m_Items.at(i)->IsRegion())
        ExpandRegion(i);
}

int CallsModel::RunWindow(int begin, int end)
{
    m_Begin = begin;
    m_End = end;
    // The repaint runs the paint pass, and with it ExecuteCalls, before it
    // returns.
    RenderingGLWidget::Singleton()->updateGL();
    // Read after the repaint, because ExecuteCalls replaces Continue's UpToBreakpoint with the
    // line where the run stopped.
    const int next = m_End;
    // Cleared so that ordinary repaints find no window and run nothing.
    m_Begin = -1;
    m_End = -1;
    return next;
}

int CallsModel::Next(int i)
{
    if (i < 0 || i >= m_Items.size())
        return -1;
    ArriveAt(i);
    // The end is computed after ArriveAt, because dissolving regions changes the count. On the
    // last line the end is -1, so ExecuteCalls runs only the first item and -1 comes back.
    return RunWindow(i, i + 1 == m_Items.size() ? -1 : i + 1);
}

template <typename Stop>
int CallsModel::NextStop(int i, Stop stops)
{
    int j = i;
    for (;;) {
        ++j;
        if (j >= m_Items.size())
            break;
        ArriveAt(j);
        // Checked again because dissolving an empty region removes a line and can leave j at the
        // end.
        if (j >= m_Items.size() || stops(j))
            break;
    }
    return j;
}

template <typename Stop>
int CallsModel::RunUpTo(int i, Stop stops)
{
    if (i < 0 || i >= m_Items.size())
        return -1;
    ArriveAt(i);
    const int end = RunWindow(i, NextStop(i, stops));
    // No stop found means the window ran to the end, reported as -1.
    return end >= m_Items.size() ? -1 : end;
}

int CallsModel::Continue(int i)
{
    if (i < 0 || i >= m_Items.size())
        return -1;
    ArriveAt(i);
    // The run itself stops at the next breakpoint (ExecuteCalls), so the
    // items are walked once. Should no paint pass have run the window, its
    // end is found as a walk of its own would find it.
    int end = RunWindow(i, UpToBreakpoint);
    if (end == UpToBreakpoint)
        end = NextStop(i, [this](int j) { return HasBreakpointAt(j); });
    return end >= m_Items.size() ? -1 : end;
}

int CallsModel::NextFlush(int i)
{
    return RunUpTo(i, [this](int j) { return FunctionIdOf(GetCall(j)) == FunctionId_glFinish; });
}

int CallsModel::InsertAndExecute(int i, CallsModelItem* item)
{
    Q_CHECK_PTR(item);
    const int at = qBound(0, i, m_Items.size());
    // The new item is run alone; the returned index is the line after it, or -1 when it is last.
    InsertItemBefore(at, item);
    ArriveAt(at);
    return RunWindow(at, at + 1 == m_Items.size() ? -1 : at + 1);
}

void CallsModel::ExecuteCalls()
{
    // Without a window, as in every repaint outside a play mode, nothing runs.
    if (m_Begin < 0 || m_Begin >= m_Items.size())
        return;
    qCDebug(lcCalls).noquote().nospace() << "m_Begin = " << m_Begin << "\n";
    const bool upToBreakpoint = m_End == UpToBreakpoint;
    if (!upToBreakpoint)
        qCDebug(lcCalls).noquote().nospace() << "m_End = " << m_End << "\n";
    StateMachine* machine = StateMachine::GetInstance();
    // Whether calls are traced is asked once for the window, not at every
    // call of a long run.
    const bool traced = lcCalls().isDebugEnabled();
    // The first item runs even when it has a breakpoint set, so Continue from a line stopped at a
    // breakpoint moves past it.
    RunItem(m_Items.at(m_Begin), machine);
    int j = m_Begin + 1;
    if (upToBreakpoint) {
        // Continue: each item is arrived at (its regions dissolved) as the
        // run reaches it, and the first one with a breakpoint ends the
        // window without running.
        for (; j < m_Items.size(); ++j) {
            CallsModelItem* item = m_Items.at(j);
            if (item->IsRegion()) {
                ArriveAt(j);
                // Dissolving an empty region at the end can leave j past the last line.
                if (j >= m_Items.size())
                    break;
                item = m_Items.at(j);
            }
            // Arrived at, a call stands here.
            CallsModelCallItem* call = static_cast<CallsModelCallItem*>(item);
            if (call->HasBreakpoint())
                break;
            RunCall(call->GetCall(), machine);
            if (traced)
                TraceExecuted(call->GetCall());
        }
        m_End = j;
        qCDebug(lcCalls).noquote().nospace() << "m_End = " << m_End << "\n";
    } else {
        // Next on the last line sets m_End to -1, so this loop runs nothing more.
        for (; j < m_End && j < m_Items.size(); ++j)
            RunItem(m_Items.at(j), machine);
    }
    // What OpenGL wrote into selection and feedback buffers during the
    // window shows in their variables before the views refresh.
    SynchronizeRetainedBuffers();
    Announce(j - 1);
}

void CallsModel::RunItem(CallsModelItem* item, StateMachine* machine)
{
    if (!item->IsRegion()) {
        OpenGLCall* call = static_cast<CallsModelCallItem*>(item)->GetCall();
        RunCall(call, machine);
        TraceExecuted(call);
        return;
    }
    // A region's Execute runs nothing; the error check still follows.
    item->Execute();
    CheckGlError(machine);
}

inline void CallsModel::RunCall(OpenGLCall* call, StateMachine* machine)
{
    PrepareCall(call, machine);
    call->Execute();
    CheckGlError(machine);
}

inline void CallsModel::PrepareCall(const OpenGLCall* call, StateMachine* machine)
{
    const int id = FunctionIdOf(call);
    // glEnd clears the block state before the call runs, so the error check that follows it may
    // call glGetError again.
    if (id == FunctionId_glEnd) {
        machine->SetInsideBeginEnd(false);
        m_PrimitiveState = PRIMITIVE_TYPE_NONE;
    } else if (id == FunctionId_glBegin) {
        // Only the first glBegin of a block notifies the widget, before the call runs and while
        // OpenGL still stands outside the block.
        if (!machine->IsInsideBeginEnd())
            RenderingGLWidget::Singleton()->BlockBegins();
        machine->SetInsideBeginEnd(true);
        // The mode as it stands, without refreshing a system variable; an
        // argument without a usable value leaves the state as it was.
        OpenGLParamValue* param = call->GetParam(0);
        const GLValue* value = param ? param->GetCachedValue() : nullptr;
        if (value && value->IsValid() && value->GetType() == GLType_GLenum) {
            // Starts above 9, so unless GetGLuint writes a mode, the test below leaves the
            // primitive state as it was.
            GLuint mode = 0xFFFFFFFFu;
            value->GetGLuint(mode);
            // Modes 0 to 9 index PrimitiveByMode; any other enum value leaves the state as it was.
            if (mode <= 9)
                m_PrimitiveState = PrimitiveByMode[mode];
        }
    } else if (DrawsOutsideBlocks(id) && !machine->IsInsideBeginEnd()) {
        RenderingGLWidget::Singleton()->DrawingFollows();
    }
}

inline void CallsModel::CheckGlError(const StateMachine* machine)
{
    // OpenGL does not allow glGetError between glBegin and glEnd, so no check is made inside a
    // block.
    if (!m_CheckGlErrors || machine->IsInsideBeginEnd())
        return;
    const GLenum code = glGetError();
    // Only the first error is kept until DeleteError; later codes are still read, which clears
    // them in OpenGL, but they are dropped.
    if (code != GL_NO_ERROR && !m_Error)
        m_Error.reset(new OpenGLError(code));
}

void CallsModel::Announce(int last)
{
    const OpenGLCall* call = GetCall(last);
    // A region line or -1 emits no signal.
    if (!call)
        return;
    const int id = call->GetFunction()->GetId();
    QString text;
    // For glEnable and glDisable, the text sent is the first argument's text; other functions send
    // empty text.
    if (id == FunctionId_glEnable || id == FunctionId_glDisable) {
        if (OpenGLParamValue* param = call->GetParam(0))
            text = param->ToString();
    }
    emit CallsExecuted(id, text);
    if (m_AutoViewSource)
        emit AutoViewSource();
}

void CallsModel::DeleteError()
{
    m_Error.reset();
}
