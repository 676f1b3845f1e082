// The registry of the function descriptors: lookups, the sorted name list,
// and the contract every descriptor keeps for the calls it makes.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "CoreTestSupport.h"
#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/SymbolicValue.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"

// Texts in failure messages as text.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

OpenGLFunctionRegistry* Registry()
{
    return OpenGLFunctionRegistry::GetInstance();
}

// A descriptor in one line: name, base name, value and return type, each parameter as "type name=default[count]"
// (a default only where it is valid, a count only where one is asked), and the ids of the attributes it refreshes.
QString Describe(const OpenGLFunction* f)
{
    QStringList params;
    for (int i = 0; i < f->GetParamCount(); ++i) {
        const OpenGLParamDefinition* d = f->GetParamDefinition(i);
        if (!d) {
            ADD_FAILURE() << "parameter " << i << " of " << qPrintable(f->GetName()) << " has no definition";
            continue;
        }
        QString param = d->ToString();
        if (d->GetDefaultValue()->IsValid())
            param += "=" + d->GetDefaultValue()->ToString();
        if (d->GetSize() >= 0)
            param += QString("[%1]").arg(d->GetSize());
        params << param;
    }
    QStringList ids;
    for (int key : f->GetAttributes()->keys())
        ids << QString::number(key);
    return QString("%1 %2 %3 %4 (%5) {%6}")
        .arg(f->GetName(), f->GetBaseName())
        .arg(f->GetValueType())
        .arg(f->GetReturnType())
        .arg(params.join(", "), ids.join(' '));
}

} // namespace

TEST(OpenGLFunctionRegistry, EveryDescriptorMakesCallsOfExactlyItsArgumentCount)
{
    // A row whose default is no value of its type, or whose constant the dictionary lacks, is named in a warning.
    OpenGLFunctionRegistry::DestroyInstance();
    {
        CoreTest::MessageCollector warnings;
        Registry();
        EXPECT_EQ(warnings.Messages().join("\n").toStdString(), "");
    }
    OpenGLParamDefinition* spare = Registry()->GetFunction(54)->GetParamDefinition(0);
    for (int id = 0; id < OpenGLFunctionCount; ++id) {
        OpenGLFunction* f = Registry()->GetFunction(id);
        ASSERT_NE(f, nullptr) << id;
        ASSERT_EQ(f->GetId(), id);
        SCOPED_TRACE(qPrintable(f->GetName()));
        EXPECT_EQ(Registry()->FindByName(f->GetName()), f);
        EXPECT_EQ(f->GetParamDefinition(-1), nullptr);
        EXPECT_EQ(f->GetParamDefinition(f->GetParamCount()), nullptr);
        EXPECT_EQ(f->GetReturnType(), id == 57 ? GLType_GLenum : GLType_None);
        EXPECT_FALSE(f->IsSpecial());
        QVector<OpenGLParamValue*> args;
        for (int i = 0; i < f->GetParamCount(); ++i)
            args << OpenGLParamValue::CreateNumeric(f->GetParamDefinition(i),
                                                    new GLValue(*f->GetParamDefinition(i)->GetDefaultValue()));
        for (auto it = f->GetAttributes()->begin(); it != f->GetAttributes()->end(); ++it) {
            EXPECT_EQ(it.value(), StateMachine::GetInstance()->GetAttribute(it.key()));
            EXPECT_EQ(it.value()->GetId(), it.key());
        }
        // One argument too many or too few is refused and left to the caller.
        args << OpenGLParamValue::CreateNumeric(spare, new GLValue(GLfloat(1)));
        std::unique_ptr<OpenGLCall> tooMany(f->CreateCall(args));
        EXPECT_EQ(tooMany, nullptr);
        delete args.takeLast();
        if (!args.isEmpty()) {
            std::unique_ptr<OpenGLCall> tooFew(f->CreateCall(args.mid(0, args.size() - 1)));
            EXPECT_EQ(tooFew, nullptr);
        }
        std::unique_ptr<OpenGLCall> call(f->CreateCall(args));
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->GetFunction(), f);
        EXPECT_EQ(call->GetParam(args.size()), nullptr);
        for (int i = 0; i < args.size(); ++i)
            EXPECT_EQ(call->GetParam(i), args[i]) << i;
        EXPECT_EQ(call->GetReturnValue() != nullptr, id == 57);
    }
    for (int id : { int(OpenGLFunctionCount), int(NoOpenGLFunction), -1, 1 << 30 })
        EXPECT_EQ(Registry()->GetFunction(id), nullptr) << id;
}

TEST(OpenGLFunctionRegistry, LookupsAndTheNameListSortedByCodeUnits)
{
    for (const char* miss : { "glcolor4f", " glColor4f", "", "glMapGrid1" })
        EXPECT_EQ(Registry()->FindByName(miss), nullptr) << miss;
    // A base name finds the function of the lowest id that has it.
    const std::pair<const char*, int> bases[] = {
        { "glColor", 0 },          { "glVertex", 15 }, { "glNormal", 16 }, { "glMaterial", 28 },
        { "glTexParameter", 65 },  { "glTexEnv", 67 }, { "glFog", 71 },    { "glMapGrid1", 19 },
        { "glPixelTransfer", 63 }, { "glBegin", 5 },
    };
    for (const auto& [base, id] : bases) {
        const OpenGLFunction* found = Registry()->FindByBaseName(base);
        ASSERT_NE(found, nullptr) << base;
        EXPECT_EQ(found->GetId(), id) << base;
    }
    for (const char* miss : { "glColor4f", "glcolor" })
        EXPECT_EQ(Registry()->FindByBaseName(miss), nullptr) << miss;
    const QList<QString>& names = *Registry()->GetFunctionNames();
    ASSERT_EQ(names.size(), OpenGLFunctionCount);
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LT(QString::compare(names[i - 1], names[i]), 0) << qPrintable(names[i]);
    EXPECT_EQ(names.mid(names.indexOf("glColor3b"), 5),
              QStringList({ "glColor3b", "glColor4f", "glColor4fv", "glColorMask", "glColorMaterial" }));
    // glEnable names the four texture-coordinate switches twice: 40 constants.
    QStringList caps;
    Registry()->GetFunction(22)->GetParamDefinition(0)->GetAllowedConstants()->GetNames(caps);
    EXPECT_EQ(caps.size(), 40);
    const int duplicates = caps.removeDuplicates();
    EXPECT_EQ(duplicates, 0);
}

// The id of a function by its whole name, as the state attributes find their setters: each function's own id, and
// "no function" for any other text.
TEST(OpenGLFunctionRegistry, AFunctionsIdIsFoundByItsWholeName)
{
    const std::pair<const char*, int> known[] = {
        { "glColor3b", 0 }, { "glColor4fv", 1 },       { "glMatrixMode", 7 },
        { "glEnable", 22 }, { "glTexParameteri", 65 }, { "glDepthFunc", 84 },
    };
    for (const auto& [name, id] : known) {
        const OpenGLFunctionId found = OpenGLFunctionRegistry::FindFunctionId(QLatin1String(name));
        EXPECT_EQ(found, id) << name;
    }
    for (const char* miss : { "glcolor4fv", "glColor4fv ", "glColor", "", "none" }) {
        const OpenGLFunctionId found = OpenGLFunctionRegistry::FindFunctionId(QLatin1String(miss));
        EXPECT_EQ(found, int(NoOpenGLFunction)) << miss;
    }
    for (int id = 0; id < OpenGLFunctionCount; ++id) {
        const QByteArray name = Registry()->GetFunction(id)->GetName().toLatin1();
        const OpenGLFunctionId found = OpenGLFunctionRegistry::FindFunctionId(QLatin1String(name));
        EXPECT_EQ(found, id) << name.constData();
    }
}

// The constants of catalogue rows across the three function groups, every shared base name among them.
TEST(OpenGLFunctionRegistry, CatalogueRowsGiveTheirNamesTypesAndParameterCounts)
{
    const struct
    {
        int id;
        const char* name;
        const char* base;
        int valueType;
        int params;
    } rows[] = {
        { 2, "glClearColor", "glClearColor", GLType_GLclampf, 4 },
        { 3, "glClear", "glClear", GLType_GLbitfield, 1 },
        { 4, "glFinish", "glFinish", GLType_None, 0 },
        { 17, "glEvalMesh1", "glEvalMesh1", GLType_GLenum, 3 },
        { 21, "glMap1d", "glMap1", GLType_GLdouble, 6 },
        { 31, "glEdgeFlag", "glEdgeFlag", GLType_GLboolean, 1 },
        { 44, "glClipPlane", "glClipPlane", GLType_GLdoublePtr, 2 },
        { 59, "glPolygonStipple", "glPolygonStipple", GLType_GLubytePtr, 1 },
        { 70, "glIndexMask", "glIndexMask", GLType_GLuint, 1 },
        { 85, "glBitmap", "glBitmap", GLType_GLubytePtr, 7 },
        { 88, "glTexImage2D", "glTexImage2D", GLType_GLvoidPtr, 9 },
        { 90, "glTexSubImage2D", "glTexSubImage2D", GLType_GLvoidPtr, 9 },
        { 94, "glCopyTexSubImage2D", "glCopyTexSubImage2D", GLType_GLvoidPtr, 8 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const OpenGLFunction* f = Registry()->GetFunction(row.id);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetName(), QString::fromLatin1(row.name));
        EXPECT_EQ(f->GetBaseName(), QString::fromLatin1(row.base));
        EXPECT_EQ(f->GetValueType(), row.valueType);
        EXPECT_EQ(f->GetParamCount(), row.params);
    }
}

// Whole descriptors where a row of the catalogue is easily mistyped: shared base names, typed names, clamped,
// unsigned and array types, defaults, counts and the attributes read back.
TEST(OpenGLFunctionRegistry, RowsWhereAMistakeIsLikely)
{
    const std::pair<int, const char*> rows[] = {
        { 0, "glColor3b glColor 3 0 (GLbyte red=1, GLbyte green=1, GLbyte blue=1) {0}" },
        { 1, "glColor4fv glColor 19 0 (GLfloat* v[4]) {0}" },
        { 19, "glMapGrid1d glMapGrid1 8 0 (GLint un, GLdouble u1, GLdouble u2) {}" },
        { 22, "glEnable glEnable 1 0 (GLenum cap) {}" },
        { 27, "glColorMaterial glColorMaterial 1 0 (GLenum face, GLenum mode) {19 141 142}" },
        { 34, "glTexCoord4fv glTexCoord 19 0 (GLfloat* v) {144}" },
        { 37, "glMultMatrixf glMultMatrix 19 0 (GLfloat* m[16]) {}" },
        { 40, "glDrawBuffer glDrawBuffer 1 0 (GLenum mode) {35}" },
        { 46, "glDepthRange glDepthRange 9 0 (GLdouble nearVal=0, GLdouble farVal=1) {173}" },
        { 49, "glFeedbackBuffer glFeedbackBuffer 19 0 (GLint size, GLenum type, GLfloat* buffer) {177 178}" },
        { 57, "glGetError glGetError 0 1 () {}" },
        { 58, "glLineStipple glLineStipple 5 0 (GLint factor=1, GLushort pattern=1) {190 191}" },
        { 63,
          "glPixelTransferf glPixelTransfer 6 0 (GLenum pname, GLfloat param=1) "
          "{222 223 224 225 226 227 228 229 230 231 232 233 234 235}" },
        { 64, "glReadBuffer glReadBuffer 1 0 (GLenum mode) {236}" },
        { 69, "glColorMask glColorMask 2 0 (GLubyte red=1, GLubyte green=1, GLubyte blue=1, GLubyte alpha=1) {243}" },
        { 72, "glFogfv glFog 19 0 (GLenum pname, GLfloat* params=1 1 1 1) {246}" },
        { 76, "glSelectBuffer glSelectBuffer 19 0 (GLint size, GLuint* buffer) {}" },
        { 93,
          "glCopyTexSubImage1D glCopyTexSubImage1D 14 0 (GLenum target, GLint level=0, GLint xoffset=1, GLint x=0, "
          "GLint y=0, GLint width=4) {}" },
    };
    for (const auto& [id, text] : rows) {
        const OpenGLFunction* f = Registry()->GetFunction(id);
        ASSERT_NE(f, nullptr) << id;
        EXPECT_EQ(Describe(f), QString::fromLatin1(text));
    }
}
