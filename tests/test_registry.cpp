// The registry of the 95 function descriptors: order, lookups and name list.
#include <gtest/gtest.h>

#include <set>

#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "functions/OpenGLFunctions.h"

namespace {

OpenGLFunctionRegistry* Registry() { return OpenGLFunctionRegistry::GetInstance(); }

int IdOf(OpenGLFunction* function) { return function ? function->GetId() : -1; }

} // namespace

TEST(OpenGLFunctionRegistry, EveryIdHoldsItsOwnDescriptorAndOthersNone)
{
    for (int id = 0; id < 95; ++id)
        EXPECT_EQ(IdOf(Registry()->GetFunction(id)), id);
    for (int id : { 95, 96, -1, 1 << 30 })
        EXPECT_EQ(Registry()->GetFunction(id), nullptr) << id;

    OpenGLFunctionRegistry* first = Registry();
    EXPECT_EQ(first, Registry());
    OpenGLFunctionRegistry::DestroyInstance();
    OpenGLFunctionRegistry::DestroyInstance(); // a second destroy does nothing
    EXPECT_EQ(Registry()->GetFunction(54)->GetName(), QStringLiteral("glColor4f"));
}

TEST(OpenGLFunctionRegistry, CatalogueConstants)
{
    struct Row { int id; const char* name; const char* base; int value; int params; };
    // A sample across the three function groups, including shared base names.
    const Row rows[] = {
        { 0, "glColor3b", "glColor", 3, 3 }, { 1, "glColor4fv", "glColor", 19, 1 },
        { 2, "glClearColor", "glClearColor", 7, 4 }, { 3, "glClear", "glClear", 13, 1 },
        { 4, "glFinish", "glFinish", 0, 0 }, { 17, "glEvalMesh1", "glEvalMesh1", 1, 3 },
        { 19, "glMapGrid1d", "glMapGrid1", 8, 3 }, { 21, "glMap1d", "glMap1", 8, 6 },
        { 31, "glEdgeFlag", "glEdgeFlag", 2, 1 }, { 44, "glClipPlane", "glClipPlane", 21, 2 },
        { 57, "glGetError", "glGetError", 0, 0 }, { 59, "glPolygonStipple", "glPolygonStipple", 23, 1 },
        { 63, "glPixelTransferf", "glPixelTransfer", 6, 2 }, { 85, "glBitmap", "glBitmap", 23, 7 },
        { 88, "glTexImage2D", "glTexImage2D", 14, 9 }, { 90, "glTexSubImage2D", "glTexSubImage2D", 14, 9 },
        { 94, "glCopyTexSubImage2D", "glCopyTexSubImage2D", 14, 8 },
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
        EXPECT_EQ(IdOf(Registry()->FindByName(QString::fromLatin1(row.name))), row.id);
        EXPECT_EQ(function->GetParamDefinition(-1), nullptr);
        EXPECT_EQ(function->GetParamDefinition(row.params), nullptr) << row.name;
        EXPECT_EQ(function->GetParamDefinition(row.params - 1) != nullptr, row.params > 0) << row.name;
    }
}

TEST(OpenGLFunctionRegistry, LookupsByNameAreExactAndByBaseNameGiveTheLowestId)
{
    for (const char* miss : { "glcolor4f", " glColor4f", "", "glMapGrid1", "glPixelTransfer" })
        EXPECT_EQ(Registry()->FindByName(miss), nullptr) << miss;
    const std::pair<const char*, int> bases[] = {
        { "glColor", 0 }, { "glVertex", 15 }, { "glNormal", 16 }, { "glMaterial", 28 }, { "glTexParameter", 65 },
        { "glTexEnv", 67 }, { "glFog", 71 }, { "glMapGrid1", 19 }, { "glPixelTransfer", 63 }, { "glBegin", 5 },
    };
    for (const auto& [base, id] : bases)
        EXPECT_EQ(IdOf(Registry()->FindByBaseName(base)), id) << base;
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
    EXPECT_EQ(names.mid(at, run.size()), run);
    EXPECT_LT(names.indexOf("glIndexMask"), names.indexOf("glIndexf"));
    EXPECT_LT(names.indexOf("glLightModelfv"), names.indexOf("glLightfv"));
    std::set<QString> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), 95u);
    for (int id = 0; id < 95; ++id)
        EXPECT_TRUE(names.contains(Registry()->GetFunction(id)->GetName())) << id;
}
