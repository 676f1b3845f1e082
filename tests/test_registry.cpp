// The registry of the function descriptors: lookups, the sorted name list,
// and the contract every descriptor keeps for the calls it makes.
#include <gtest/gtest.h>

#include <memory>

#include "CoreTestSupport.h"
#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/OpenGLParam.h"
#include "core/SymbolicValue.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"

static OpenGLFunctionRegistry* Registry()
{
    return OpenGLFunctionRegistry::GetInstance();
}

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
        ASSERT_TRUE(f && f->GetId() == id);
        SCOPED_TRACE(qPrintable(f->GetName()));
        EXPECT_TRUE(Registry()->FindByName(f->GetName()) == f && !f->GetParamDefinition(-1) &&
                    !f->GetParamDefinition(f->GetParamCount()));
        QVector<OpenGLParamValue*> args;
        for (int i = 0; i < f->GetParamCount(); ++i)
            args << OpenGLParamValue::CreateNumeric(f->GetParamDefinition(i),
                                                    new GLValue(*f->GetParamDefinition(i)->GetDefaultValue()));
        for (auto it = f->GetAttributes()->begin(); it != f->GetAttributes()->end(); ++it)
            EXPECT_TRUE(it.value() == StateMachine::GetInstance()->GetAttribute(it.key()) &&
                        it.value()->GetId() == it.key());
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
    for (int id : { int(OpenGLFunctionCount), int(NoOpenGLFunction), -1, 1 << 30 })
        EXPECT_EQ(Registry()->GetFunction(id), nullptr) << id;
}

TEST(OpenGLFunctionRegistry, LookupsAndTheNameListSortedByCodeUnits)
{
    EXPECT_TRUE(!Registry()->FindByName("glcolor4f") && !Registry()->FindByName("glMapGrid1") &&
                !Registry()->FindByBaseName("glColor4f"));
    EXPECT_TRUE(Registry()->FindByBaseName("glColor")->GetId() == 0 &&
                Registry()->FindByBaseName("glMapGrid1")->GetId() == 19);
    const QList<QString>& names = *Registry()->GetFunctionNames();
    ASSERT_EQ(names.size(), OpenGLFunctionCount);
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LT(QString::compare(names[i - 1], names[i]), 0) << qPrintable(names[i]);
    EXPECT_EQ(names.mid(names.indexOf("glColor3b"), 5),
              QStringList({ "glColor3b", "glColor4f", "glColor4fv", "glColorMask", "glColorMaterial" }));
    // glEnable names the four texture-coordinate switches twice: 40 constants.
    QStringList caps;
    Registry()->GetFunction(22)->GetParamDefinition(0)->GetAllowedConstants()->GetNames(caps);
    EXPECT_TRUE(caps.size() == 40 && caps.removeDuplicates() == 0);
}
