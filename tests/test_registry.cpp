// The registry of the 95 function descriptors, and the contract that every
// descriptor keeps: lookups, the sorted name list, parameter definitions,
// affected attributes and the calls it makes.
#include <gtest/gtest.h>

#include <memory>

#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/SymbolicValue.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"

namespace {

OpenGLFunctionRegistry* Registry() { return OpenGLFunctionRegistry::GetInstance(); }

int IdOf(const OpenGLFunction* function) { return function ? function->GetId() : -1; }

// A descriptor in one line: name, base name, value and return type, each
// parameter as "type name=default[count]", and the affected ids.
QString Describe(const OpenGLFunction* f)
{
    QStringList params, ids;
    for (int i = 0; i < f->GetParamCount(); ++i) {
        const OpenGLParamDefinition* d = f->GetParamDefinition(i);
        params << d->ToString() + (d->GetDefaultValue()->IsValid() ? "=" + d->GetDefaultValue()->ToString() : QString())
                + (d->GetSize() >= 0 ? QString("[%1]").arg(d->GetSize()) : QString());
    }
    for (int key : f->GetAttributes()->keys())
        ids << QString::number(key);
    return QString("%1 %2 %3 %4 (%5) {%6}").arg(f->GetName(), f->GetBaseName()).arg(f->GetValueType())
        .arg(f->GetReturnType()).arg(params.join(", "), ids.join(' '));
}

} // namespace

// The hostile-argument tests make an argument of every allowed constant and a
// call of every descriptor; here the rest of the contract.
TEST(OpenGLFunctionRegistry, EveryDescriptorKeepsTheContract)
{
    OpenGLParamDefinition* spare = Registry()->GetFunction(54)->GetParamDefinition(0);
    for (int id = 0; id < 95; ++id) {
        OpenGLFunction* f = Registry()->GetFunction(id);
        ASSERT_EQ(IdOf(f), id);
        SCOPED_TRACE(qPrintable(f->GetName()));
        EXPECT_TRUE(Registry()->FindByName(f->GetName()) == f && !f->IsSpecial());
        EXPECT_TRUE(!f->GetParamDefinition(-1) && !f->GetParamDefinition(f->GetParamCount()));
        QVector<OpenGLParamValue*> args;
        for (int i = 0; i < f->GetParamCount(); ++i) {
            OpenGLParamDefinition* d = f->GetParamDefinition(i);
            EXPECT_TRUE(!d->GetAllowedConstants() || d->GetAllowedConstants()->IsLocked());
            args << OpenGLParamValue::CreateNumeric(d, new GLValue(*d->GetDefaultValue()));
        }
        for (auto it = f->GetAttributes()->begin(); it != f->GetAttributes()->end(); ++it)
            EXPECT_TRUE(it.value() == StateMachine::GetInstance()->GetAttribute(it.key()) && it.value()->GetId() == it.key());
        // One argument too many or too few is refused and left to the caller.
        args << OpenGLParamValue::CreateNumeric(spare, new GLValue(GLfloat(1)));
        EXPECT_EQ(f->CreateCall(args), nullptr);
        delete args.takeLast();
        EXPECT_TRUE(args.isEmpty() || !f->CreateCall(args.mid(0, args.size() - 1)));
        std::unique_ptr<OpenGLCall> call(f->CreateCall(args));
        ASSERT_TRUE(call && call->GetFunction() == f && !call->GetParam(args.size()));
        EXPECT_TRUE(args.isEmpty() || call->GetParam(args.size() - 1) == args.last());
        EXPECT_EQ(call->GetReturnValue() != nullptr, id == 57);
    }
    for (int id : { 95, -1, 1 << 30 })
        EXPECT_EQ(Registry()->GetFunction(id), nullptr) << id;
}

TEST(OpenGLFunctionRegistry, RowsWhereAMistakeIsLikely)
{
    const std::pair<int, const char*> rows[] = {
        { 0, "glColor3b glColor 3 0 (GLbyte red=1, GLbyte green=1, GLbyte blue=1) {0}" },
        { 19, "glMapGrid1d glMapGrid1 8 0 (GLint un, GLdouble u1, GLdouble u2) {}" },
        { 27, "glColorMaterial glColorMaterial 1 0 (GLenum face, GLenum mode) {19 141 142}" },
        { 46, "glDepthRange glDepthRange 9 0 (GLdouble nearVal=0, GLdouble farVal=1) {173}" },
        { 57, "glGetError glGetError 0 1 () {}" },
        { 63, "glPixelTransferf glPixelTransfer 6 0 (GLenum pname, GLfloat param=1) {222 223 224 225 226 227 228 229 230 231 232 233 234 235}" },
        { 72, "glFogfv glFog 19 0 (GLenum pname, GLfloat* params=1 1 1 1) {246}" },
        { 93, "glCopyTexSubImage1D glCopyTexSubImage1D 14 0 (GLenum target, GLint level=0, GLint xoffset=1, GLint x=0, "
              "GLint y=0, GLint width=4) {}" },
    };
    for (const auto& [id, text] : rows)
        EXPECT_EQ(Describe(Registry()->GetFunction(id)), QString::fromLatin1(text));
    // glEnable names the four texture-coordinate switches twice: 40 constants.
    QStringList caps;
    Registry()->GetFunction(22)->GetParamDefinition(0)->GetAllowedConstants()->GetNames(caps);
    EXPECT_EQ(caps.size(), 40);
    EXPECT_EQ(caps.removeDuplicates(), 0);
}

TEST(OpenGLFunctionRegistry, LookupsAndTheNameListSortedByCodeUnits)
{
    for (const char* miss : { "glcolor4f", " glColor4f", "", "glMapGrid1" })
        EXPECT_EQ(Registry()->FindByName(miss), nullptr) << miss;
    const std::pair<const char*, int> bases[] = { { "glColor", 0 }, { "glTexParameter", 65 }, { "glMapGrid1", 19 }, { "glColor4f", -1 } };
    for (const auto& [base, id] : bases)
        EXPECT_EQ(IdOf(Registry()->FindByBaseName(base)), id) << base;
    const QList<QString>& names = *Registry()->GetFunctionNames();
    ASSERT_EQ(names.size(), 95);
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LT(QString::compare(names[i - 1], names[i]), 0) << qPrintable(names[i]);
    EXPECT_EQ(names.mid(names.indexOf("glColor3b"), 5), QStringList({ "glColor3b", "glColor4f", "glColor4fv", "glColorMask", "glColorMaterial" }));
    OpenGLFunctionRegistry::DestroyInstance();
    OpenGLFunctionRegistry::DestroyInstance(); // a second destroy does nothing
    EXPECT_EQ(Registry()->GetFunction(54)->GetName(), QStringLiteral("glColor4f"));
}
