#include "functions/FeedbackBuffers.h"

#include <algorithm>
#include <cstring>

#include <QOpenGLContext>

#include "core/GLValue.h"
#include "core/OpenGLParam.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "state/StateMachine.h"

static_assert(sizeof(GLuint) == sizeof(std::uint32_t) && sizeof(GLfloat) == sizeof(std::uint32_t),
    "selection and feedback elements are kept as 32-bit words");

namespace {

// The element array of a value of the given type, or null.
std::uint32_t* ElementsOf(const GLValue* value, int type, int& count)
{
    count = 0;
    if (!value || !value->IsValid() || value->GetType() != type)
        return nullptr;
    void* elements = nullptr;
    value->GetPointer(elements, count);
    if (!elements || count < 0) {
        count = 0;
        return nullptr;
    }
    return static_cast<std::uint32_t*>(elements);
}

bool AcceptedType(FeedbackBuffers::Kind kind, int type)
{
    if (kind == FeedbackBuffers::Kind_Selection)
        return type == GLType_GLuintPtr;
    return type == GLType_GLfloatPtr || type == GLType_GLclampfPtr;
}

} // namespace

FeedbackBuffers& FeedbackBuffers::Instance()
{
    // Destroyed at exit with the buffers it keeps.
    static FeedbackBuffers instance;
    return instance;
}

FeedbackBuffers::~FeedbackBuffers()
{
    if (m_StopListener != 0 && StateMachine::HasInstance() && StateMachine::GetInstance() == m_ListeningTo)
        StateMachine::GetInstance()->RemoveStopListener(m_StopListener);
}

void FeedbackBuffers::HandSelectionBuffer(GLsizei size, const GLValue* value, const OpenGLParamValue* argument)
{
    Hand(Kind_Selection, size, 0, value, argument);
}

void FeedbackBuffers::HandFeedbackBuffer(GLsizei size, GLenum type, const GLValue* value, const OpenGLParamValue* argument)
{
    Hand(Kind_Feedback, size, type, value, argument);
}

void FeedbackBuffers::Hand(Kind kind, GLsizei size, GLenum type, const GLValue* value, const OpenGLParamValue* argument)
{
    const int valueType = value ? value->GetType() : GLType_None;
    if (!AcceptedType(kind, valueType))
        return;
    // What OpenGL wrote so far reaches its variable before the buffer
    // changes; it may be this very variable, so its elements are read after.
    Synchronize();
    int count = 0;
    const std::uint32_t* source = ElementsOf(value, valueType, count);
    const int elements = size > 0 ? int(size) : 0;
    if (!source || count < elements)
        return;

    std::unique_ptr<Buffer> buffer(new Buffer);
    buffer->kind = kind;
    buffer->elements = elements;
    // One word at least, so even an empty buffer has an address of its own.
    buffer->storage.assign(size_t(std::max(elements, 1)), 0u);
    std::copy(source, source + elements, buffer->storage.begin());
    buffer->variableType = valueType;
    if (argument && argument->GetKind() == OpenGLParamValue::Kind_Variable)
        buffer->variable = argument->ToString();
    buffer->revision = UserVariableList::GetInstance()->GetRevision(buffer->variable);

    void* storage = buffer->storage.data();
    if (kind == Kind_Selection)
        glSelectBuffer(size, static_cast<GLuint*>(storage));
    else
        glFeedbackBuffer(size, type, static_cast<GLfloat*>(storage));

    // OpenGL refuses a buffer in the mode that uses it, for a negative size
    // or an unknown type, and keeps the one it had; its error stays for
    // glGetError. Only a buffer that OpenGL took is kept.
    if (HeldPointer(kind) != storage)
        return;
    DropSupersededBuffers(kind, buffer.get());
    m_Buffers.push_back(std::move(buffer));
    ListenForStop();
}

void FeedbackBuffers::ListenForStop()
{
    StateMachine* machine = StateMachine::GetInstance();
    if (m_StopListener != 0 && m_ListeningTo == machine)
        return;
    m_ListeningTo = machine;
    // A stop normally releases everything, and the next buffer registers
    // again. (A listener lost with a destroyed state machine only keeps the
    // buffers longer.)
    m_StopListener = machine->AddStopListener([this]() {
        Release();
        if (!m_Buffers.empty() || !StateMachine::HasInstance())
            return;
        StateMachine::GetInstance()->RemoveStopListener(m_StopListener);
        m_StopListener = 0;
        m_ListeningTo = nullptr;
    });
}

void FeedbackBuffers::DropSupersededBuffers(Kind kind, const Buffer* current)
{
    // OpenGL no longer reaches the older buffers of the kind, and they were
    // synchronised a moment ago.
    m_Buffers.erase(std::remove_if(m_Buffers.begin(), m_Buffers.end(),
                        [kind, current](const std::unique_ptr<Buffer>& b) { return b->kind == kind && b.get() != current; }),
        m_Buffers.end());
}

void FeedbackBuffers::Synchronize()
{
    bool written = false;
    for (const std::unique_ptr<Buffer>& buffer : m_Buffers)
        written = CopyIntoVariable(*buffer) || written;
    if (written)
        UserVariableList::GetInstance()->ElementsWritten();
}

bool FeedbackBuffers::CopyIntoVariable(Buffer& buffer)
{
    if (buffer.variable.isEmpty())
        return false;
    const UserVariableList* list = UserVariableList::GetInstance();
    const SymbolicValue* variable = list->FindByName(buffer.variable);
    int count = 0;
    std::uint32_t* target = ElementsOf(variable ? variable->GetValue() : nullptr, buffer.variableType, count);
    if (!target || count < buffer.elements || list->GetRevision(buffer.variable) != buffer.revision) {
        // Given a new value or removed since: the variable keeps its own.
        buffer.variable.clear();
        return false;
    }
    const size_t bytes = size_t(buffer.elements) * sizeof(std::uint32_t);
    if (bytes == 0 || std::memcmp(target, buffer.storage.data(), bytes) == 0)
        return false;
    std::memcpy(target, buffer.storage.data(), bytes);
    return true;
}

void FeedbackBuffers::Release()
{
    Synchronize();
    void* held[2] = { nullptr, nullptr };
    if (QOpenGLContext::currentContext()) {
        held[Kind_Selection] = HeldPointer(Kind_Selection);
        held[Kind_Feedback] = HeldPointer(Kind_Feedback);
    }
    m_Buffers.erase(std::remove_if(m_Buffers.begin(), m_Buffers.end(),
                        [&held](const std::unique_ptr<Buffer>& b) {
                            return static_cast<void*>(b->storage.data()) != held[b->kind];
                        }),
        m_Buffers.end());
}

int FeedbackBuffers::GetRetainedCount(Kind kind) const
{
    return int(std::count_if(m_Buffers.begin(), m_Buffers.end(),
        [kind](const std::unique_ptr<Buffer>& b) { return b->kind == kind; }));
}

void* FeedbackBuffers::HeldPointer(Kind kind)
{
    GLvoid* pointer = nullptr;
    glGetPointerv(kind == Kind_Selection ? GL_SELECTION_BUFFER_POINTER : GL_FEEDBACK_BUFFER_POINTER, &pointer);
    return pointer;
}

void SynchronizeRetainedBuffers()
{
    FeedbackBuffers::Instance().Synchronize();
}
