/*
 * Maps type codes to their names through one table indexed by code, and maps names back to codes.
 * The only instance is reached through the accessors that TARNEL_SINGLETON_ACCESSORS defines.
 * TypeToName reads the table directly, while TypeFromName and GetTypeNames walk codes 1 to the end
 * of the table and skip GLvoid*, so those two agree on the same 24 names.
 */
#include "core/GLTypes.h"

#include "core/Singleton.h"

namespace {

// The name of each type code; 0 and 26 have none.
// clang-format off
const char* const kTypeNames[] = {
    "",           "GLenum",     "GLboolean", "GLbyte",    "GLshort",    "GLint",
    "GLfloat",    "GLclampf",   "GLdouble",  "GLclampd",  "GLubyte",    "GLushort",
    "GLuint",     "GLbitfield", "GLvoid*",   "GLboolean*", "GLbyte*",   "GLshort*",
    "GLint*",     "GLfloat*",   "GLclampf*", "GLdouble*", "GLclampd*",  "GLubyte*",
    "GLushort*",  "GLuint*",
};
// clang-format on
const int kNamedTypeCount = int(sizeof(kTypeNames) / sizeof(kTypeNames[0]));

// The codes a user variable may have: every named type but GLvoid*.
bool IsVariableType(int type)
{
    // kNamedTypeCount is 26, so code 26 and anything above it fall outside; leaving out code 14
    // leaves 24 codes.
    return type >= GLType_GLenum && type < kNamedTypeCount && type != GLType_GLvoidPtr;
}

} // namespace

GLTypes* GLTypes::s_Instance = nullptr;

TARNEL_SINGLETON_ACCESSORS(GLTypes, GetInstance, DestroyInstance)

QString GLTypes::TypeToName(int type) const
{
    // Code 0 is turned away although the table has an entry for it; code 14 passes and gives
    // "GLvoid*", which TypeFromName never gives back.
    if (type < GLType_GLenum || type >= kNamedTypeCount)
        return QString();
    return QString::fromLatin1(kTypeNames[type]);
}

int GLTypes::TypeFromName(const QString& name) const
{
    // A linear scan over codes 1 to 25 with exact, case-sensitive comparison; a text with extra
    // blanks matches nothing.
    for (int type = GLType_GLenum; type < kNamedTypeCount; ++type) {
        if (IsVariableType(type) && name == QLatin1String(kTypeNames[type]))
            return type;
    }
    return GLType_Any;
}

void GLTypes::GetTypeNames(QStringList& names) const
{
    names.clear();
    for (int type = GLType_GLenum; type < kNamedTypeCount; ++type) {
        if (IsVariableType(type))
            names.append(QString::fromLatin1(kTypeNames[type]));
    }
}
