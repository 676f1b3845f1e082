#ifndef TARNEL_CORE_GLTYPE_H
#define TARNEL_CORE_GLTYPE_H

// The code of an OpenGL data type, as values, parameters, variables, state
// attributes and project files use it. The codes are stored in project files
// and must not change.
//
// GLType is an enum of its own so that GLValue(GLType) (an empty value of a
// type) and GLValue(GLint) (an integer value) are distinct constructors.
enum GLType : int {
    GLType_None = 0,
    GLType_GLenum = 1,
    GLType_GLboolean = 2,
    GLType_GLbyte = 3,
    GLType_GLshort = 4,
    GLType_GLint = 5,
    GLType_GLfloat = 6,
    GLType_GLclampf = 7,
    GLType_GLdouble = 8,
    GLType_GLclampd = 9,
    GLType_GLubyte = 10,
    GLType_GLushort = 11,
    GLType_GLuint = 12,
    GLType_GLbitfield = 13,
    GLType_GLvoidPtr = 14,
    GLType_GLbooleanPtr = 15,
    GLType_GLbytePtr = 16,
    GLType_GLshortPtr = 17,
    GLType_GLintPtr = 18,
    GLType_GLfloatPtr = 19,
    GLType_GLclampfPtr = 20,
    GLType_GLdoublePtr = 21,
    GLType_GLclampdPtr = 22,
    GLType_GLubytePtr = 23,
    GLType_GLushortPtr = 24,
    GLType_GLuintPtr = 25,
    // No particular type: a text that names no type, "any type" in variable
    // queries, the error attribute's type, the attribute's own type on a read.
    GLType_Any = 26
};

// clang-format off
inline bool IsScalarGLType(int type) { return type >= GLType_GLenum && type <= GLType_GLbitfield; }
inline bool IsArrayGLType(int type) { return type >= GLType_GLvoidPtr && type <= GLType_GLuintPtr; }
// clang-format on

// The number of a supported OpenGL function, 0 to OpenGLFunctionCount - 1
// (0 to 94 for the 95 functions); NoOpenGLFunction (96 for them) means "no
// function". "No function" stays clear of the ids as functions are added: it
// is one past the first id that no function has.
typedef int OpenGLFunctionId;
enum { OpenGLFunctionCount = 95, NoOpenGLFunction = OpenGLFunctionCount + 1 };

#endif
