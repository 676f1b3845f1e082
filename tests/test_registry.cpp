#include <gtest/gtest.h>

#include <set>

#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "functions/OpenGLFunctions.h"

namespace {

OpenGLFunctionRegistry* Registry() { return OpenGLFunctionRegistry::GetInstance(); }

} // namespace

TEST(OpenGLFunctionRegistry, EveryIdHoldsItsOwnDescriptor)
{
    for (int id = 0; id < 95; ++id) {
        OpenGLFunction* function = Registry()->GetFunction(id);
        ASSERT_NE(function, nullptr) << "id " << id;
        EXPECT_EQ(function->GetId(), id);
    }
    EXPECT_EQ(Registry()->GetFunction(0)->GetName(), QStringLiteral("glColor3b"));
    EXPECT_EQ(Registry()->GetFunction(90)->GetName(), QStringLiteral("glTexSubImage2D"));
    EXPECT_EQ(Registry()->GetFunction(94)->GetName(), QStringLiteral("glCopyTexSubImage2D"));
}

TEST(OpenGLFunctionRegistry, IdsOutsideTheCatalogueGiveNull)
{
    EXPECT_EQ(Registry()->GetFunction(95), nullptr);
    EXPECT_EQ(Registry()->GetFunction(96), nullptr);
    EXPECT_EQ(Registry()->GetFunction(-1), nullptr);
    EXPECT_EQ(Registry()->GetFunction(1 << 30), nullptr);
}

TEST(OpenGLFunctionRegistry, InstanceIsCreatedOnceAndRebuiltAfterDestroy)
{
    OpenGLFunctionRegistry* first = Registry();
    EXPECT_EQ(first, Registry());
    OpenGLFunctionRegistry::DestroyInstance();
    OpenGLFunctionRegistry::DestroyInstance(); // a second destroy does nothing
    OpenGLFunctionRegistry* second = Registry();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetFunction(54)->GetName(), QStringLiteral("glColor4f"));
}

TEST(OpenGLFunctionRegistry, FindByNameIsExact)
{
    ASSERT_NE(Registry()->FindByName("glColor4f"), nullptr);
    EXPECT_EQ(Registry()->FindByName("glColor4f")->GetId(), 54);
    EXPECT_EQ(Registry()->FindByName("glcolor4f"), nullptr);
    EXPECT_EQ(Registry()->FindByName(" glColor4f"), nullptr);
    EXPECT_EQ(Registry()->FindByName(""), nullptr);
    // The two functions whose OpenGL names carry their type suffix.
    ASSERT_NE(Registry()->FindByName("glMapGrid1d"), nullptr);
    EXPECT_EQ(Registry()->FindByName("glMapGrid1d")->GetId(), 19);
    EXPECT_EQ(Registry()->FindByName("glMapGrid1d")->GetBaseName(), QStringLiteral("glMapGrid1"));
    ASSERT_NE(Registry()->FindByName("glPixelTransferf"), nullptr);
    EXPECT_EQ(Registry()->FindByName("glPixelTransferf")->GetId(), 63);
    EXPECT_EQ(Registry()->FindByName("glPixelTransferf")->GetBaseName(), QStringLiteral("glPixelTransfer"));
}

TEST(OpenGLFunctionRegistry, FindByBaseNameGivesTheLowestId)
{
    const std::pair<const char*, int> expected[] = {
        { "glColor", 0 }, { "glVertex", 15 }, { "glNormal", 16 }, { "glMaterial", 28 },
        { "glTexParameter", 65 }, { "glTexEnv", 67 }, { "glFog", 71 }, { "glMapGrid1", 19 },
        { "glPixelTransfer", 63 }, { "glBegin", 5 },
    };
    for (const auto& [base, id] : expected) {
        OpenGLFunction* function = Registry()->FindByBaseName(base);
        ASSERT_NE(function, nullptr) << base;
        EXPECT_EQ(function->GetId(), id) << base;
    }
    EXPECT_EQ(Registry()->FindByBaseName("glColor4f"), nullptr);
    EXPECT_EQ(Registry()->FindByBaseName("glcolor"), nullptr);
}

TEST(OpenGLFunctionRegistry, NameListIsSortedByCodeUnits)
{
    const QList<QString>& names = *Registry()->GetFunctionNames();
    ASSERT_EQ(names.size(), 95);
    EXPECT_EQ(names.first(), QStringLiteral("glAlphaFunc"));
    EXPECT_EQ(names.last(), QStringLiteral("glViewport"));
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LT(QString::compare(names[i - 1], names[i], Qt::CaseSensitive), 0) << names[i - 1].toStdString();
    // Capitals sort before small letters, digits before letters.
    const QStringList run = { "glColor3b", "glColor4f", "glColor4fv", "glColorMask", "glColorMaterial" };
    const int at = names.indexOf("glColor3b");
    ASSERT_GE(at, 0);
    for (int i = 0; i < run.size(); ++i)
        EXPECT_EQ(names.value(at + i), run[i]);
    EXPECT_LT(names.indexOf("glIndexMask"), names.indexOf("glIndexf"));
    EXPECT_LT(names.indexOf("glLightModelfv"), names.indexOf("glLightfv"));
    // Every descriptor's name is listed once.
    std::set<QString> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), 95u);
}

TEST(OpenGLFunctionRegistry, CatalogueConstants)
{
    struct Row { int id; const char* name; const char* base; int value; int params; };
    // A sample across the three function groups, including every shared base name.
    const Row rows[] = {
        { 0, "glColor3b", "glColor", 3, 3 }, { 1, "glColor4fv", "glColor", 19, 1 },
        { 2, "glClearColor", "glClearColor", 7, 4 }, { 3, "glClear", "glClear", 13, 1 },
        { 4, "glFinish", "glFinish", 0, 0 }, { 17, "glEvalMesh1", "glEvalMesh1", 1, 3 },
        { 21, "glMap1d", "glMap1", 8, 6 }, { 31, "glEdgeFlag", "glEdgeFlag", 2, 1 },
        { 44, "glClipPlane", "glClipPlane", 21, 2 }, { 46, "glDepthRange", "glDepthRange", 9, 2 },
        { 57, "glGetError", "glGetError", 0, 0 }, { 59, "glPolygonStipple", "glPolygonStipple", 23, 1 },
        { 70, "glIndexMask", "glIndexMask", 12, 1 }, { 85, "glBitmap", "glBitmap", 23, 7 },
        { 88, "glTexImage2D", "glTexImage2D", 14, 9 }, { 93, "glCopyTexSubImage1D", "glCopyTexSubImage1D", 14, 6 },
    };
    for (const Row& row : rows) {
        OpenGLFunction* function = Registry()->GetFunction(row.id);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->GetName(), QString::fromLatin1(row.name));
        EXPECT_EQ(function->GetBaseName(), QString::fromLatin1(row.base));
        EXPECT_EQ(function->GetValueType(), row.value) << row.name;
        EXPECT_EQ(function->GetParamCount(), row.params) << row.name;
        EXPECT_EQ(function->GetReturnType(), row.id == 57 ? 1 : 0) << row.name;
        EXPECT_FALSE(function->IsSpecial());
    }
}

TEST(OpenGLFunction, ParamDefinitionOutsideTheParametersIsNull)
{
    OpenGLFunction* clearColor = Registry()->GetFunction(2);
    ASSERT_EQ(clearColor->GetParamCount(), 4);
    EXPECT_EQ(clearColor->GetParamDefinition(-1), nullptr);
    EXPECT_EQ(clearColor->GetParamDefinition(4), nullptr);
    EXPECT_NE(clearColor->GetParamDefinition(3), nullptr);
    OpenGLFunction* end = Registry()->GetFunction(6);
    EXPECT_EQ(end->GetParamDefinition(0), nullptr);
}
