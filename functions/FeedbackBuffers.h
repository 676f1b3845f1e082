#ifndef TARNEL_FUNCTIONS_FEEDBACKBUFFERS_H
#define TARNEL_FUNCTIONS_FEEDBACKBUFFERS_H

// qopengl.h rather than GL/gl.h, as in core/GLValue.h.
#include <QtGui/qopengl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

class GLValue;
class OpenGLParamValue;

// The selection and feedback buffers that OpenGL writes into.
//
// glSelectBuffer and glFeedbackBuffer hand OpenGL an array that it keeps and
// writes into long after the call returned, whenever the program draws in
// GL_SELECT or GL_FEEDBACK mode. The user variable named in the call cannot
// lend its own element array for that: the array is freed whenever the
// variable is given a new value, and the variable itself may be removed
// while OpenGL still holds the pointer. So OpenGL is handed a buffer kept
// here instead. It starts as a copy of the variable's elements and stays
// allocated as long as OpenGL can reach it: until a later call of the same
// function has replaced it in OpenGL, or until the state machine stops,
// which destroys the OpenGL context (the buffers listen for the stop).
//
// What OpenGL writes lands in the variable: the buffer's elements are copied
// into the variable's own elements at every synchronisation, which happens
// right after every glRenderMode call (leaving GL_SELECT or GL_FEEDBACK mode
// writes the last records), before a buffer is replaced, when the buffers
// are released, and whenever Synchronize is called (after each step).
//
// A buffer is linked to its variable by name and reaches it through the
// user-variable list, never through a stored pointer, so a removed variable
// is never touched. The copy goes to the variable only while it still holds
// the value it held when the buffer was handed over (the list's revision of
// it is unchanged): once the user has given it a new value, even the same
// elements, or removed it, the link ends and the variable keeps what the
// user gave it, just as a variable whose array had been replaced would no
// longer see what OpenGL writes. A copy that changes elements has the list
// refresh its view, so the variables window shows the records.
class FeedbackBuffers
{
public:
    enum Kind { Kind_Selection = 0, Kind_Feedback = 1 };

    static FeedbackBuffers& Instance();

    // Runs glSelectBuffer(size, buffer) with a buffer kept here that mirrors
    // the GLuint* variable behind the argument. The caller has checked that
    // the value holds at least size elements; a value that holds fewer, or
    // no array at all, does not reach OpenGL.
    void HandSelectionBuffer(GLsizei size, const GLValue* value, const OpenGLParamValue* argument);
    // Runs glFeedbackBuffer(size, type, buffer) in the same way, for a
    // GLfloat* variable.
    void HandFeedbackBuffer(GLsizei size, GLenum type, const GLValue* value, const OpenGLParamValue* argument);

    // Copies what OpenGL has written into the variables still linked.
    void Synchronize();
    // Synchronises, then frees every buffer that OpenGL can no longer write:
    // runs when the state machine stops, after its context was destroyed. A
    // buffer that the context current at that moment still holds is kept.
    void Release();

    // The number of buffers of a kind kept at present.
    int GetRetainedCount(Kind kind) const;

    ~FeedbackBuffers();

private:
    struct Buffer
    {
        Kind kind;
        // The storage OpenGL writes into. GLuint and GLfloat elements are
        // both 32 bits wide, so both kinds keep raw 32-bit words.
        std::vector<std::uint32_t> storage;
        // The elements handed to OpenGL (the size argument, 0 when negative).
        int elements;
        // The linked variable's name, empty once the link has ended.
        QString variable;
        // The variable's type and the list's revision of its value when the
        // buffer was handed over.
        int variableType;
        quint64 revision;
    };

    FeedbackBuffers() = default;
    FeedbackBuffers(const FeedbackBuffers&) = delete;
    FeedbackBuffers& operator=(const FeedbackBuffers&) = delete;

    void Hand(Kind kind, GLsizei size, GLenum type, const GLValue* value, const OpenGLParamValue* argument);
    // Whether the copy changed the variable's elements.
    bool CopyIntoVariable(Buffer& buffer);
    void DropSupersededBuffers(Kind kind, const Buffer* current);
    // Has the state machine's next stop run Release.
    void ListenForStop();
    // The buffer pointer of a kind that the current OpenGL context holds.
    static void* HeldPointer(Kind kind);

    std::vector<std::unique_ptr<Buffer>> m_Buffers;
    // The stop listener registered with the state machine, 0 for none.
    int m_StopListener = 0;
    const void* m_ListeningTo = nullptr;
};

// For the end of each step, so that the variables show what OpenGL wrote
// during it: FeedbackBuffers::Instance().Synchronize().
void SynchronizeRetainedBuffers();

#endif
