#ifndef TARNEL_CORE_GLTYPES_H
#define TARNEL_CORE_GLTYPES_H

#include <QString>
#include <QStringList>

#include "core/GLType.h"

// The vocabulary of type names: a GLType code to the text that the user sees
// and project files store ("GLenum" to "GLuint*"), and back.
class GLTypes
{
public:
    static GLTypes* GetInstance();
    static void DestroyInstance();

    // The name of codes 1 to 25 (14 is "GLvoid*"); the empty text otherwise.
    QString TypeToName(int type) const;
    // The code of one of the 24 names of GetTypeNames (exact comparison);
    // 26 for any other text, "GLvoid*" included.
    int TypeFromName(const QString& name) const;
    // The 24 names a user variable may have, in code order.
    void GetTypeNames(QStringList& names) const;

private:
    GLTypes() = default;
    ~GLTypes() = default;
    GLTypes(const GLTypes&) = delete;
    GLTypes& operator=(const GLTypes&) = delete;

    static GLTypes* s_Instance;
};

#endif
