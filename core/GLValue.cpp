/*
 * Implements GLValue by mapping each type code to a storage family; one macro table over the
 * families generates element access, sizes, deletes, copies and comparisons. Constructors set the
 * type, clear the storage through ResetFields and Allocate, and then place a scalar in the union
 * or take over an array made by new[]. Getters and setters act only when the caller's family
 * matches the family of the value's type. The setters, assignment, Reset, Clear and FreeArray
 * count a change before they alter anything; constructors and the destructor count none. Storage
 * is released through the type's array family, so the type must not change while an array is still
 * held.
 */
#include "core/GLValue.h"

#include <cstring>
#include <utility>

#include "core/SmallObjectPool.h"

// clang-format off
#define TARNEL_GLVALUE_ELEMENT(Fam, Type, Member)                            \
    template <> struct GLValue::Element<Type>                                \
    {                                                                        \
        static const GLValue::Family family = GLValue::Fam;                  \
        static Type& Of(GLValue::Scalar& s) { return s.Member; }             \
        static const Type& Of(const GLValue::Scalar& s) { return s.Member; } \
    };
// clang-format on
TARNEL_GLVALUE_FAMILIES(TARNEL_GLVALUE_ELEMENT)
#undef TARNEL_GLVALUE_ELEMENT

// The scalar and array family of every type code 0 to 26.
GLValue::Family GLValue::ScalarFamilyOf(int type)
{
    // clang-format off
    switch (type) {
    // Matching is by family, so GetGLuint reads a GLenum or GLbitfield value; this is how
    // BitwiseOr gets its operands. Codes 0, 14 to 26 and -1 have no scalar family.
    case GLType_GLenum: case GLType_GLuint: case GLType_GLbitfield: return Family_UInt;
    case GLType_GLboolean: case GLType_GLubyte: return Family_UByte;
    case GLType_GLbyte: return Family_Byte;
    case GLType_GLshort: return Family_Short;
    case GLType_GLint: return Family_Int;
    case GLType_GLfloat: case GLType_GLclampf: return Family_Float;
    case GLType_GLdouble: case GLType_GLclampd: return Family_Double;
    case GLType_GLushort: return Family_UShort;
    default: return Family_None;
    }
    // clang-format on
}

// Each array code maps to the family of its scalar counterpart, so ElementSize, CopyArray and
// DeleteArray serve both kinds; only the type tells a scalar from an array.
GLValue::Family GLValue::ArrayFamilyOf(int type)
{
    // clang-format off
    switch (type) {
    case GLType_GLbytePtr: return Family_Byte;
    case GLType_GLshortPtr: return Family_Short;
    case GLType_GLintPtr: return Family_Int;
    case GLType_GLfloatPtr: case GLType_GLclampfPtr: return Family_Float;
    case GLType_GLdoublePtr: case GLType_GLclampdPtr: return Family_Double;
    case GLType_GLubytePtr: return Family_UByte;
    case GLType_GLushortPtr: return Family_UShort;
    case GLType_GLuintPtr: return Family_UInt;
    default: return Family_None;
    }
    // clang-format on
}

int GLValue::ElementSize(Family family)
{
    // clang-format off
    switch (family) {
// Generated from the family table, so a family added there gets its size here; Family_Double gives
// 8 and Family_None gives 0.
#define TARNEL_GLVALUE_SIZE(Fam, Type, Member) case Fam: return int(sizeof(Type));
        TARNEL_GLVALUE_FAMILIES(TARNEL_GLVALUE_SIZE)
#undef TARNEL_GLVALUE_SIZE
    default: return 0;
    }
    // clang-format on
}

// The cast back to the element type lets delete[] match the new[] of CopyArray or of the caller
// who handed the array over.
void GLValue::DeleteArray(Family family, void* array)
{
    // clang-format off
    switch (family) {
#define TARNEL_GLVALUE_DELETE(Fam, Type, Member) case Fam: delete[] static_cast<Type*>(array); break;
        TARNEL_GLVALUE_FAMILIES(TARNEL_GLVALUE_DELETE)
#undef TARNEL_GLVALUE_DELETE
    default: break;
    }
    // clang-format on
}

// For a real family the result is a new array of max(count, 0) elements, non-null even for 0 and
// owned by the caller; Family_None gives null. A null source leaves the new elements
// uninitialised.
void* GLValue::CopyArray(Family family, const void* source, int count)
{
    if (count < 0)
        count = 0;
    void* copy = nullptr;
    // clang-format off
    switch (family) {
#define TARNEL_GLVALUE_NEW(Fam, Type, Member) case Fam: copy = new Type[count]; break;
        TARNEL_GLVALUE_FAMILIES(TARNEL_GLVALUE_NEW)
#undef TARNEL_GLVALUE_NEW
    default: return nullptr;
    }
    // clang-format on
    if (count > 0 && source)
        std::memcpy(copy, source, size_t(count) * size_t(ElementSize(family)));
    return copy;
}

// ---------------------------------------------------------------------------
// Construction and storage

void GLValue::Allocate()
{
    // m_Array and m_Scalar share the union, so the memset leaves both zeroed and an array family
    // starts without an array.
    m_Array = nullptr;
    std::memset(&m_Scalar, 0, sizeof(m_Scalar));
    // True for any type with a scalar or array family; false for 0, GLvoid*, GLboolean*, 26 and
    // -1, so later setters ignore those types.
    m_HasStorage = ScalarFamilyOf(m_Type) != Family_None || ArrayFamilyOf(m_Type) != Family_None;
}

// Only array families delete anything; a scalar's bytes stay in the union, and only m_HasStorage
// turning false keeps getters, setters and CopyScalar away from them.
void GLValue::ReleaseStorage()
{
    // A scalar keeps its element where an array would stand.
    const Family family = ArrayFamilyOf(m_Type);
    if (family != Family_None) {
        if (m_Array)
            DeleteArray(family, m_Array);
        m_Array = nullptr;
    }
    m_HasStorage = false;
}

// The type is set first because ResetFields releases by type; the union is zeroed by Allocate
// before the element goes into its family's member.
template <typename T> void GLValue::InitScalar(int type, T value)
{
    m_Type = type;
    ResetFields();
    Allocate();
    Element<T>::Of(m_Scalar) = value;
    m_Count = 1;
    m_Valid = true;
}

// For an array type, ResetFields reads m_Array, which each constructor sets to null, so nothing is
// deleted. The array is then taken over without a copy, and its count is stored as given.
template <typename T> void GLValue::InitArray(int type, T* array, int count)
{
    m_Type = type;
    ResetFields();
    Allocate();
    m_Array = array;
    m_Count = count;
    m_Valid = true;
}

// StoredType turns a code outside the 30-bit field into -1. GLValue(GLType_GLint) has storage,
// count 0 and is invalid, while GLValue(GLType_GLvoidPtr) gets no storage.
GLValue::GLValue(GLType type)
    : m_Type(StoredType(type)), m_Valid(false), m_HasStorage(false), m_Count(0), m_Array(nullptr)
{
    ResetFields();
    Allocate();
}

// clang-format off
GLValue::GLValue(GLbyte value) : m_Array(nullptr) { InitScalar(GLType_GLbyte, value); }
GLValue::GLValue(GLshort value) : m_Array(nullptr) { InitScalar(GLType_GLshort, value); }
GLValue::GLValue(GLint value) : m_Array(nullptr) { InitScalar(GLType_GLint, value); }
GLValue::GLValue(GLfloat value) : m_Array(nullptr) { InitScalar(GLType_GLfloat, value); }
// GLclampf is the same C++ type as GLfloat, so the extra int parameter is what tells this overload
// from the GLfloat one.
GLValue::GLValue(GLclampf value, int) : m_Array(nullptr) { InitScalar(GLType_GLclampf, value); }
GLValue::GLValue(GLdouble value) : m_Array(nullptr) { InitScalar(GLType_GLdouble, value); }
GLValue::GLValue(GLushort value) : m_Array(nullptr) { InitScalar(GLType_GLushort, value); }

// Only type 2 gives a GLboolean; any other number gives a GLubyte. The byte is stored as given,
// not folded to GL_TRUE or GL_FALSE as SetGLboolean does.
GLValue::GLValue(GLubyte value, int type) : m_Array(nullptr)
{
    InitScalar(type == GLType_GLboolean ? int(GLType_GLboolean) : int(GLType_GLubyte), value);
}

// Codes 1, 12 and 13 keep their code; any other falls back to GLuint, so GLValue(5u, GLType_GLint)
// is a GLuint holding 5.
GLValue::GLValue(GLuint value, int type) : m_Array(nullptr)
{
    const bool own = type == GLType_GLenum || type == GLType_GLuint || type == GLType_GLbitfield;
    InitScalar(own ? type : int(GLType_GLuint), value);
}

GLValue::GLValue(GLbyte* array, int count) : m_Array(nullptr) { InitArray(GLType_GLbytePtr, array, count); }
GLValue::GLValue(GLshort* array, int count) : m_Array(nullptr) { InitArray(GLType_GLshortPtr, array, count); }
GLValue::GLValue(GLint* array, int count) : m_Array(nullptr) { InitArray(GLType_GLintPtr, array, count); }
GLValue::GLValue(GLfloat* array, int count) : m_Array(nullptr) { InitArray(GLType_GLfloatPtr, array, count); }
GLValue::GLValue(GLdouble* array, int count) : m_Array(nullptr) { InitArray(GLType_GLdoublePtr, array, count); }
GLValue::GLValue(GLubyte* array, int count) : m_Array(nullptr) { InitArray(GLType_GLubytePtr, array, count); }
GLValue::GLValue(GLushort* array) : m_Array(nullptr) { InitArray(GLType_GLushortPtr, array, 0); }
GLValue::GLValue(GLuint* array, int count) : m_Array(nullptr) { InitArray(GLType_GLuintPtr, array, count); }
// clang-format on

GLValue::GLValue(const GLValue& other)
    : m_Type(GLType_Any), m_Valid(false), m_HasStorage(false), m_Count(0), m_Array(nullptr)
{
    // Starting as GLType_Any, which has no family, means the ReleaseStorage inside Assign touches
    // nothing. An invalid source leaves this value invalid, of type 26 and without storage.
    std::memset(&m_Scalar, 0, sizeof(m_Scalar));
    if (other.m_Valid)
        Assign(other);
}

GLValue::~GLValue()
{
    // A value that goes is no change of a value that stays.
    m_Count = 0;
    ReleaseStorage();
}

// The sized operator delete below hands the pool the same byte count along with the block.
void* GLValue::operator new(std::size_t bytes)
{
    return SmallObjectPool::Allocate(bytes);
}

void GLValue::operator delete(void* block, std::size_t bytes)
{
    SmallObjectPool::Release(block, bytes);
}

// Self-assignment and an invalid source leave this value untouched and count no change.
GLValue& GLValue::operator=(const GLValue& other)
{
    if (&other == this || !other.m_Valid)
        return *this;
    Changed();
    Assign(other);
    return *this;
}

// The type is copied too, so a GLint value assigned from a GLfloat* value becomes an array value
// with its own copy of the elements. A source array that is null leaves m_Array null while the
// count is still copied.
void GLValue::Assign(const GLValue& other)
{
    m_Count = 0;
    ReleaseStorage();
    // The old type's element must not pass for the new type's array.
    std::memset(&m_Scalar, 0, sizeof(m_Scalar));
    // ResetFields below runs ReleaseStorage again under the new type, which is why the union was
    // zeroed first.
    m_Type = other.m_Type;
    ResetFields();
    Allocate();
    m_Count = other.m_Count;
    // An array is copied element by element; a scalar's eight union bytes are copied whole,
    // whatever member is in use.
    if (ArrayFamilyOf(m_Type) != Family_None) {
        if (other.m_Array)
            m_Array = CopyArray(ArrayFamilyOf(m_Type), other.m_Array, m_Count);
    } else {
        m_Scalar = other.m_Scalar;
    }
    m_Valid = true;
}

std::uint32_t GLValue::s_Changes = 1;

void GLValue::ResetFields()
{
    // Nothing is held at the places that reset; an array still held is
    // released all the same rather than lost.
    ReleaseStorage();
    // The type stays; m_HasStorage, now false, is set again only by Allocate.
    m_Valid = false;
    m_Count = 0;
}

void GLValue::Reset()
{
    Changed();
    ResetFields();
}

// After Clear, as after Reset, m_HasStorage is false, so the typed setters do nothing until the
// value is assigned over.
void GLValue::Clear()
{
    Changed();
    m_Count = 0;
    ReleaseStorage();
}

// Unlike Clear, this keeps m_HasStorage, so an array setter can still store afterwards; a scalar
// only has its count zeroed and keeps its element.
void GLValue::FreeArray()
{
    Changed();
    m_Count = 0;
    if (ArrayFamilyOf(m_Type) != Family_None && m_Array) {
        DeleteArray(ArrayFamilyOf(m_Type), m_Array);
        m_Array = nullptr;
    }
}

// For example, 10 GLfloat elements give 40 bytes.
int GLValue::GetByteSize() const
{
    const Family family = ArrayFamilyOf(m_Type);
    if (family == Family_None || !m_Array || m_Count <= 0)
        return 0;
    return m_Count * ElementSize(family);
}

// ---------------------------------------------------------------------------
// Typed access

template <typename T> void GLValue::GetScalar(T& value) const
{
    // GetGLint on a GLuint value leaves the out-parameter untouched, because the families differ.
    if (m_Valid && m_HasStorage && ScalarFamilyOf(m_Type) == Element<T>::family)
        value = Element<T>::Of(m_Scalar);
}

template <typename T> void GLValue::SetScalar(T value)
{
    // The value need not be valid: an empty value made by GLValue(GLType) becomes valid here. A
    // change is counted only when something is stored.
    if (!m_HasStorage || ScalarFamilyOf(m_Type) != Element<T>::family)
        return;
    Changed();
    Element<T>::Of(m_Scalar) = value;
    m_Count = 1;
    m_Valid = true;
}

// The count is written even when the family differs; GetGLintArray on a GLint scalar writes 1 and
// leaves the array pointer alone.
template <typename T> void GLValue::GetArray(T*& array, int& count) const
{
    if (!m_Valid)
        return;
    count = m_Count;
    if (m_HasStorage && ArrayFamilyOf(m_Type) == Element<T>::family)
        array = static_cast<T*>(m_Array);
}

template <typename T> void GLValue::SetArray(const T* source, int count)
{
    // A null source is ignored even with count 0. FreeArray counts the change and deletes the old
    // array before the copy of max(count, 0) elements is made.
    if (!source || !m_HasStorage || ArrayFamilyOf(m_Type) != Element<T>::family)
        return;
    FreeArray();
    m_Count = count < 0 ? 0 : count;
    m_Array = CopyArray(Element<T>::family, source, m_Count);
    m_Valid = true;
}

// The pointer and count are taken as given; a null pointer leaves a valid value that holds no
// array.
void GLValue::AdoptArray(void* array, int count)
{
    FreeArray();
    m_Array = array;
    m_Count = count;
    m_Valid = true;
}

// clang-format off
void GLValue::GetGLbyte(GLbyte& value) const { GetScalar(value); }
void GLValue::GetGLshort(GLshort& value) const { GetScalar(value); }
void GLValue::GetGLint(GLint& value) const { GetScalar(value); }
void GLValue::GetGLfloat(GLfloat& value) const { GetScalar(value); }
void GLValue::GetGLdouble(GLdouble& value) const { GetScalar(value); }
void GLValue::GetGLboolean(GLboolean& value) const { GetScalar(value); }
void GLValue::GetGLushort(GLushort& value) const { GetScalar(value); }
void GLValue::GetGLuint(GLuint& value) const { GetScalar(value); }

void GLValue::GetGLbyteArray(GLbyte*& array, int& count) const { GetArray(array, count); }
void GLValue::GetGLshortArray(GLshort*& array, int& count) const { GetArray(array, count); }
void GLValue::GetGLintArray(GLint*& array, int& count) const { GetArray(array, count); }
void GLValue::GetGLfloatArray(GLfloat*& array, int& count) const { GetArray(array, count); }
void GLValue::GetGLdoubleArray(GLdouble*& array, int& count) const { GetArray(array, count); }
void GLValue::GetGLubyteArray(GLubyte*& array, int& count) const { GetArray(array, count); }
void GLValue::GetGLushortArray(GLushort*& array, int& count) const { GetArray(array, count); }
void GLValue::GetGLuintArray(GLuint*& array, int& count) const { GetArray(array, count); }
// clang-format on

void GLValue::GetPointer(GLvoid*& pointer, int& count) const
{
    // The array comes back untyped; its length in bytes is the count times the element size, as
    // GetByteSize gives.
    if (!m_Valid)
        return;
    count = m_Count;
    if (m_HasStorage && ArrayFamilyOf(m_Type) != Family_None)
        pointer = m_Array;
}

// clang-format off
void GLValue::SetGLbyte(GLbyte value) { SetScalar(value); }
void GLValue::SetGLshort(GLshort value) { SetScalar(value); }
void GLValue::SetGLint(GLint value) { SetScalar(value); }
void GLValue::SetGLfloat(GLfloat value) { SetScalar(value); }
void GLValue::SetGLdouble(GLdouble value) { SetScalar(value); }
void GLValue::SetGLushort(GLushort value) { SetScalar(value); }
void GLValue::SetGLuint(GLuint value) { SetScalar(value); }
// clang-format on

void GLValue::SetGLboolean(GLboolean value)
{
    // A GLboolean holds only GL_TRUE or GL_FALSE; a GLubyte any byte.
    if (m_Type == GLType_GLboolean)
        value = value ? GL_TRUE : GL_FALSE;
    // Both types use the ub member, so SetScalar accepts either one.
    SetScalar(value);
}

// clang-format off
void GLValue::SetGLbyteArray(const GLbyte* source, int count) { SetArray(source, count); }
void GLValue::SetGLshortArray(const GLshort* source, int count) { SetArray(source, count); }
void GLValue::SetGLintArray(const GLint* source, int count) { SetArray(source, count); }
void GLValue::SetGLfloatArray(const GLfloat* source, int count) { SetArray(source, count); }
void GLValue::SetGLdoubleArray(const GLdouble* source, int count) { SetArray(source, count); }
void GLValue::SetGLubyteArray(const GLubyte* source, int count) { SetArray(source, count); }
void GLValue::SetGLushortArray(const GLushort* source, int count) { SetArray(source, count); }
void GLValue::SetGLuintArray(const GLuint* source, int count) { SetArray(source, count); }
// clang-format on

// ---------------------------------------------------------------------------
// Comparing and combining

bool GLValue::IsEqual(const GLValue& other) const
{
    // Array values are never equal, not even to themselves. GLfloat and GLclampf values differ by
    // type; 0.0f equals -0.0f, and NaN never equals anything.
    if (!m_Valid || !other.m_Valid || m_Type != other.m_Type || !IsScalarGLType(m_Type))
        return false;
    // clang-format off
    switch (ScalarFamilyOf(m_Type)) {
#define TARNEL_GLVALUE_EQUAL(Fam, Type, Member) case Fam: return m_Scalar.Member == other.m_Scalar.Member;
        TARNEL_GLVALUE_FAMILIES(TARNEL_GLVALUE_EQUAL)
#undef TARNEL_GLVALUE_EQUAL
    default: return false;
    }
    // clang-format on
}

// Both operands must have the GLbitfield type itself; a GLuint or GLenum operand gives null
// although it shares the family. 0x1 | 0x4 gives a new GLbitfield value 0x5, taken from the pool.
GLValue* GLValue::BitwiseOr(const GLValue* left, const GLValue* right)
{
    if (!left || !right)
        return nullptr;
    if (left->m_Type != GLType_GLbitfield || right->m_Type != GLType_GLbitfield)
        return nullptr;
    if (!left->m_Valid || !right->m_Valid)
        return nullptr;
    GLuint a = 0;
    GLuint b = 0;
    left->GetGLuint(a);
    right->GetGLuint(b);
    // The result comes from operator new, so it is allocated from the small-object pool.
    return new GLValue(GLuint(a | b), GLType_GLbitfield);
}

// The text parser (GLValueText.cpp) stores through the same template.
#define TARNEL_GLVALUE_INSTANTIATE(T) template void GLValue::SetScalar<T>(T);
// Needed because the template body exists only in this file. GLboolean, GLclampf, GLenum and
// GLbitfield need no instantiations of their own, being the same C++ types as GLubyte, GLfloat and
// GLuint.
TARNEL_GLVALUE_INSTANTIATE(GLbyte)
TARNEL_GLVALUE_INSTANTIATE(GLshort)
TARNEL_GLVALUE_INSTANTIATE(GLint)
TARNEL_GLVALUE_INSTANTIATE(GLfloat)
TARNEL_GLVALUE_INSTANTIATE(GLdouble)
TARNEL_GLVALUE_INSTANTIATE(GLubyte)
TARNEL_GLVALUE_INSTANTIATE(GLushort)
TARNEL_GLVALUE_INSTANTIATE(GLuint)
#undef TARNEL_GLVALUE_INSTANTIATE

// A loaded program holds a value for every number of its calls.
static_assert(sizeof(GLValue) == 16, "a GLValue takes 16 bytes");
