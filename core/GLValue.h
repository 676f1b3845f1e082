#ifndef TARNEL_CORE_GLVALUE_H
#define TARNEL_CORE_GLVALUE_H

// qopengl.h rather than GL/gl.h: Qt's OpenGL headers include it with their own
// extension header, and a system glext.h seen first clashes with that one.
#include <QtGui/qopengl.h>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "core/GLType.h"

// The storage families of GLValue: the family's name, its element type and
// the member of GLValue's scalar union that holds one element.
// clang-format off
#define TARNEL_GLVALUE_FAMILIES(FAMILY)   \
    FAMILY(Family_Byte, GLbyte, b)        \
    FAMILY(Family_Short, GLshort, s)      \
    FAMILY(Family_Int, GLint, i)          \
    FAMILY(Family_Float, GLfloat, f)      \
    FAMILY(Family_Double, GLdouble, d)    \
    FAMILY(Family_UByte, GLubyte, ub)     \
    FAMILY(Family_UShort, GLushort, us)   \
    FAMILY(Family_UInt, GLuint, ui)
// clang-format on

// A typed OpenGL value: one element or an owned array of elements of a GLType,
// with an element count and a valid flag that says whether it holds data.
//
// Types that hold their elements the same way share one storage family and
// one getter/setter: GLenum, GLuint and GLbitfield; GLboolean and GLubyte;
// GLfloat and GLclampf; GLdouble and GLclampd; GLfloat* and GLclampf*;
// GLdouble* and GLclampd*. GLvoid* and GLboolean* hold nothing.
//
// A getter or setter of another family than the value's type does nothing.
class GLValue
{
public:
    // An empty value of a type: not valid, count 0, storage of its family
    // present (an array family holds no array yet).
    explicit GLValue(GLType type);

    // Scalars: valid, count 1.
    // clang-format off
    explicit GLValue(GLbyte value);                  // GLbyte
    explicit GLValue(GLshort value);                 // GLshort
    explicit GLValue(GLint value);                   // GLint
    explicit GLValue(GLfloat value);                 // GLfloat
    GLValue(GLclampf value, int unused);             // GLclampf
    explicit GLValue(GLdouble value);                // GLdouble
    GLValue(GLubyte value, int type);                // GLboolean when type is 2, GLubyte otherwise
    explicit GLValue(GLushort value);                // GLushort
    GLValue(GLuint value, int type);                 // GLenum/GLbitfield when type is 1/13, GLuint otherwise

    // Arrays: the value takes the array over (it must come from new[]).
    GLValue(GLbyte* array, int count);               // GLbyte*
    GLValue(GLshort* array, int count);              // GLshort*
    GLValue(GLint* array, int count);                // GLint*
    GLValue(GLfloat* array, int count);              // GLfloat*
    GLValue(GLdouble* array, int count);             // GLdouble*
    GLValue(GLubyte* array, int count);              // GLubyte*
    explicit GLValue(GLushort* array);               // GLushort*; the count stays 0
    GLValue(GLuint* array, int count);               // GLuint*
    // clang-format on

    GLValue(const GLValue& other);
    GLValue& operator=(const GLValue& other);
    ~GLValue();

    // How many times values have changed in place (a setter, a parse, an
    // assignment, a reset or a release), counted over the whole
    // process; making a value or destroying one is no change. What a caller
    // worked out from values it does not own still holds while the count is
    // the same.
    static std::uint32_t Changes() { return s_Changes; }
    // Counts a change that a value's owner makes by replacing the value.
    static void CountChange() { Changed(); }

    // Values are allocated from the small-object pool.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes);

    bool IsValid() const { return m_Valid; }
    int GetType() const { return m_Type; }
    int GetCount() const { return m_Count; }
    // Bytes held by the element array of an array value (count times element
    // size); 0 for scalars and values without an array.
    int GetByteSize() const;

    // The eight bytes that hold the element of a scalar value, for a caller
    // that knows the value's family (a getter of that family would read the
    // same bytes); nothing is written while the value holds no storage.
    void CopyScalar(void* out) const
    {
        if (m_HasStorage)
            std::memcpy(out, &m_Scalar, sizeof(m_Scalar));
    }

    // True when the value holds an element of that type (which the caller
    // knows to be a scalar type).
    bool HoldsScalarOfType(int type) const { return m_Valid && m_HasStorage && m_Type == type; }

    // Scalar getters: write the element when the value is valid and of the
    // getter's family, otherwise leave the out-parameter as it was.
    void GetGLbyte(GLbyte& value) const;
    void GetGLshort(GLshort& value) const;
    void GetGLint(GLint& value) const;
    void GetGLfloat(GLfloat& value) const;
    void GetGLdouble(GLdouble& value) const;
    void GetGLboolean(GLboolean& value) const;
    void GetGLushort(GLushort& value) const;
    void GetGLuint(GLuint& value) const;

    // Array getters: a valid value writes its count whatever its type; the
    // value's own element array (not a copy) is written when the type is of
    // the getter's family.
    void GetGLbyteArray(GLbyte*& array, int& count) const;
    void GetGLshortArray(GLshort*& array, int& count) const;
    void GetGLintArray(GLint*& array, int& count) const;
    void GetGLfloatArray(GLfloat*& array, int& count) const;
    void GetGLdoubleArray(GLdouble*& array, int& count) const;
    void GetGLubyteArray(GLubyte*& array, int& count) const;
    void GetGLushortArray(GLushort*& array, int& count) const;
    void GetGLuintArray(GLuint*& array, int& count) const;
    // As the array getters, for every array type.
    void GetPointer(GLvoid*& pointer, int& count) const;

    // Scalar setters: store into the existing storage of the family, count 1,
    // valid. SetGLboolean stores a GLboolean as 0 or 1, a GLubyte unchanged.
    void SetGLbyte(GLbyte value);
    void SetGLshort(GLshort value);
    void SetGLint(GLint value);
    void SetGLfloat(GLfloat value);
    void SetGLdouble(GLdouble value);
    void SetGLboolean(GLboolean value);
    void SetGLushort(GLushort value);
    void SetGLuint(GLuint value);

    // Array setters: copy count elements from a non-null source (which stays
    // the caller's) into a new owned array, replacing the old one; valid.
    void SetGLbyteArray(const GLbyte* source, int count);
    void SetGLshortArray(const GLshort* source, int count);
    void SetGLintArray(const GLint* source, int count);
    void SetGLfloatArray(const GLfloat* source, int count);
    void SetGLdoubleArray(const GLdouble* source, int count);
    void SetGLubyteArray(const GLubyte* source, int count);
    void SetGLushortArray(const GLushort* source, int count);
    void SetGLuintArray(const GLuint* source, int count);

    // Not valid, count 0, no storage; the type is kept.
    void Reset();
    // Count 0 and the storage of the family released; type and valid flag kept.
    void Clear();
    // Count 0 and the element array released (the array storage stays).
    void FreeArray();

    // Both valid, same scalar type, equal elements (floats compared exactly).
    bool IsEqual(const GLValue& other) const;
    // A new GLbitfield value left | right when both are valid GLbitfield
    // values, otherwise null. The caller owns the result.
    static GLValue* BitwiseOr(const GLValue* left, const GLValue* right);

    // Value text: parse by the value's type (false leaves the value as it
    // was), tell whether a text suits the type, print the value.
    bool FromString(const QString& text);
    bool CanConvert(const QString& text) const;
    QString ToString() const;

    // FromString of a part of a string, or of a Latin-1 text (value texts
    // are ASCII). The text is read where it is: an array's elements are
    // counted, then parsed one by one into an array of exactly that many.
    bool FromString(const QStringRef& text);
    bool FromLatin1(QLatin1String text);
    // The text of ToString handed to write in consecutive pieces of Latin-1
    // characters, of about TextPieceSize each, so that a long array's text is
    // never held whole; false, and no further piece, as soon as write gives
    // false.
    using TextWriter = std::function<bool(const char* text, int size)>;
    static const int TextPieceSize = 16 * 1024;
    bool WriteText(const TextWriter& write) const;
    // The beginning of ToString's text, made without the rest of it: the
    // whole text when it has at most length characters, else its first
    // length characters with cut set.
    QString TextBeginning(int length, bool& cut) const;

private:
    // clang-format off
#define TARNEL_GLVALUE_ENUM(Fam, Type, Member) Fam,
    enum Family { Family_None, TARNEL_GLVALUE_FAMILIES(TARNEL_GLVALUE_ENUM) };
#undef TARNEL_GLVALUE_ENUM
#define TARNEL_GLVALUE_MEMBER(Fam, Type, Member) Type Member;
    union Scalar { TARNEL_GLVALUE_FAMILIES(TARNEL_GLVALUE_MEMBER) };
#undef TARNEL_GLVALUE_MEMBER
    // clang-format on
    template <typename T> struct Element;

    // The count never comes back to 0, which nothing worked out at.
    static void Changed()
    {
        if (++s_Changes == 0)
            s_Changes = 1;
    }
    static std::uint32_t s_Changes;
    // Reset and assignment without counting a change, for the constructors.
    void ResetFields();
    void Assign(const GLValue& other);

    static Family ScalarFamilyOf(int type);
    static Family ArrayFamilyOf(int type);
    static int ElementSize(Family family);
    static void DeleteArray(Family family, void* array);
    static void* CopyArray(Family family, const void* source, int count);

    void Allocate();
    void ReleaseStorage();
    template <typename T> void InitScalar(int type, T value);
    template <typename T> void InitArray(int type, T* array, int count);
    template <typename T> void GetScalar(T& value) const;
    template <typename T> void SetScalar(T value);
    template <typename T> void GetArray(T*& array, int& count) const;
    template <typename T> void SetArray(const T* source, int count);
    // The text parsers: Text gives the text's length, tells blanks and hands
    // out a part of it as a string (see GLValueText.cpp).
    template <typename Text> bool Parse(Text& text);
    template <typename T, typename Text> bool ParseArray(Text& text);
    // Makes the element array, which must be of the type's family and come
    // from new[], the value's own in place of the old one; valid.
    void AdoptArray(void* array, int count);

    // A type code that the type field cannot hold is kept as -1, a code
    // without a family, so that the value never holds storage.
    static int StoredType(int type) { return type >= -(1 << 29) && type < (1 << 29) ? type : -1; }

    // A program holds a value for every number it names, so the type code
    // and the two flags share one word: 16 bytes a value.
    int m_Type : 30;
    bool m_Valid : 1;
    // The storage of the type's family exists: false after Reset and Clear,
    // and for types without a family.
    bool m_HasStorage : 1;
    int m_Count;
    // A type of a scalar family holds its element; a type of an array family
    // its element array (from new[] of the element type), or null while none
    // is held. The two share their place.
    union {
        Scalar m_Scalar;
        void* m_Array;
    };
};

#endif
