// UserVariableList and SystemVariables.
#include <gtest/gtest.h>

#include <memory>

#include <QMessageBox>
#include <QStringList>

#include "CallsTestSupport.h"
#include "ModalHelper.h"
#include "core/GLValue.h"
#include "core/OpenGLParam.h"
#include "core/ParamParser.h"
#include "core/SymbolicValue.h"
#include "core/SystemVariables.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "program/RenderingGLWidget.h"
#include "ui/VariablesTableWidget.h"

namespace {

// The list with its table, as the user-variables window sets them up. A
// marker row put into the table shows whether the list refreshed it since.
class UserVariableListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Table = std::make_unique<VariablesTableWidget>();
        List()->SetView(m_Table.get());
        m_Table->UpdateView();
    }

    void TearDown() override
    {
        // The program's calls name variables of the list: drop them first.
        CallsModel::GetInstance()->ClearItems();
        UserVariableList::DestroyInstance();
        m_Table.reset();
    }

    static UserVariableList* List() { return UserVariableList::GetInstance(); }

    static SymbolicValue* Variable(const char* name, GLValue* value)
    {
        return new SymbolicValue(QString::fromLatin1(name), value);
    }

    void PutMarkerRow() { m_Table->insertRow(m_Table->rowCount()); }
    bool Refreshed() const { return m_Table->rowCount() == List()->GetVariables().size(); }

    QStringList Names() const
    {
        QStringList names;
        for (const SymbolicValue* variable : List()->GetVariables())
            names.append(variable->GetName());
        return names;
    }

    QStringList TableNames() const
    {
        QStringList names;
        for (int row = 0; row < m_Table->rowCount(); ++row)
            names.append(m_Table->item(row, 0) ? m_Table->item(row, 0)->text() : QString());
        return names;
    }

    std::unique_ptr<VariablesTableWidget> m_Table;
};

} // namespace

// ---------------------------------------------------------------------------
// Adding and finding

TEST_F(UserVariableListTest, AddAppendsAndRefreshes)
{
    EXPECT_TRUE(List()->IsEmpty());
    List()->Add(Variable("a", new GLValue(GLint(1))));
    List()->Add(Variable("b", new GLValue(2.0f)));
    EXPECT_FALSE(List()->IsEmpty());
    EXPECT_EQ(Names(), (QStringList{ "a", "b" }));
    EXPECT_EQ(TableNames(), (QStringList{ "a", "b" }));
    EXPECT_EQ(List()->At(1)->GetName(), QStringLiteral("b"));
}

TEST_F(UserVariableListTest, DuplicateNameIsRefusedCaseSensitively)
{
    SymbolicValue* first = Variable("x", new GLValue(GLint(1)));
    List()->Add(first);
    PutMarkerRow();
    std::unique_ptr<SymbolicValue> duplicate(Variable("x", new GLValue(GLint(2))));
    List()->Add(duplicate.get());
    EXPECT_EQ(List()->GetVariables().size(), 1);
    EXPECT_EQ(List()->FindByName(QStringLiteral("x")), first);
    EXPECT_EQ(m_Table->rowCount(), 2) << "a refused Add does not refresh";

    List()->Add(Variable("X", new GLValue(GLint(3))));
    EXPECT_EQ(Names(), (QStringList{ "x", "X" }));
    EXPECT_TRUE(Refreshed());
}

TEST_F(UserVariableListTest, FindByNameIsExact)
{
    SymbolicValue* a = Variable("alpha", new GLValue(GLint(1)));
    List()->Add(a);
    EXPECT_EQ(List()->FindByName(QStringLiteral("alpha")), a);
    EXPECT_EQ(List()->FindByName(QStringLiteral("Alpha")), nullptr);
    EXPECT_EQ(List()->FindByName(QStringLiteral("alpha ")), nullptr);
    EXPECT_EQ(List()->FindByName(QString()), nullptr);
}

// ---------------------------------------------------------------------------
// Changing values

TEST_F(UserVariableListTest, SetValueAtAndByNameReplaceAndRefresh)
{
    List()->Add(Variable("a", new GLValue(GLint(1))));
    PutMarkerRow();
    List()->SetValueAt(0, new GLValue(GLint(5)));
    EXPECT_TRUE(Refreshed());
    EXPECT_EQ(m_Table->item(0, 1)->text(), QStringLiteral("5"));

    PutMarkerRow();
    EXPECT_TRUE(List()->SetValueByName(QStringLiteral("a"), new GLValue(GLint(6))));
    EXPECT_TRUE(Refreshed());
    EXPECT_EQ(List()->At(0)->GetValue()->ToString(), QStringLiteral("6"));

    PutMarkerRow();
    std::unique_ptr<GLValue> kept(new GLValue(GLint(7)));
    EXPECT_FALSE(List()->SetValueByName(QStringLiteral("b"), kept.get()));
    EXPECT_FALSE(Refreshed()) << "no refresh for a name that no variable has";
    EXPECT_EQ(List()->At(0)->GetValue()->ToString(), QStringLiteral("6"));
}

// ---------------------------------------------------------------------------
// Removing

TEST_F(UserVariableListTest, RemoveAtKeepsTheVariableAlive)
{
    SymbolicValue* a = Variable("a", new GLValue(GLint(1)));
    SymbolicValue* b = Variable("b", new GLValue(GLint(2)));
    List()->Add(a);
    List()->Add(b);
    std::unique_ptr<OpenGLParamDefinition> definition(
        new OpenGLParamDefinition(QStringLiteral("x"), new GLValue(GLType_GLint), nullptr, -1));
    std::unique_ptr<OpenGLParamValue> argument(ParamParser::GetInstance()->ParseParam(definition.get(), "a"));
    ASSERT_NE(argument, nullptr);

    List()->RemoveAt(0);
    std::unique_ptr<SymbolicValue> removed(a);
    EXPECT_EQ(Names(), (QStringList{ "b" }));
    EXPECT_EQ(List()->At(0), b);
    EXPECT_TRUE(Refreshed());
    // An argument that still names the removed variable can be evaluated.
    GLint value = 0;
    argument->GetValue()->GetGLint(value);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(argument->ToString(), QStringLiteral("a"));
}

TEST_F(UserVariableListTest, RemoveByNameTakesTheFirstExactMatch)
{
    SymbolicValue* a = Variable("a", new GLValue(GLint(1)));
    List()->Add(a);
    List()->Add(Variable("b", new GLValue(GLint(2))));
    EXPECT_FALSE(List()->RemoveByName(QStringLiteral("A")));
    EXPECT_TRUE(List()->RemoveByName(QStringLiteral("a")));
    std::unique_ptr<SymbolicValue> removed(a);
    EXPECT_EQ(Names(), (QStringList{ "b" }));
    EXPECT_EQ(TableNames(), (QStringList{ "b" }));
}

TEST_F(UserVariableListTest, RemoveByNameOfUnknownNameDoesNotRefresh)
{
    List()->Add(Variable("a", new GLValue(GLint(1))));
    PutMarkerRow();
    EXPECT_FALSE(List()->RemoveByName(QStringLiteral("zzz")));
    EXPECT_FALSE(Refreshed());
}

TEST_F(UserVariableListTest, ReferencedVariableIsNotRemovedByIndex)
{
    List()->Add(Variable("first", new GLValue(GLint(1))));
    List()->Add(Variable("size", new GLValue(2.0f)));
    List()->Add(Variable("last", new GLValue(GLint(3))));
    CallsTest::Append(QStringLiteral("glPointSize"), { QStringLiteral("size") });
    ASSERT_TRUE(List()->IsReferenced(QStringLiteral("size")));
    PutMarkerRow();

    auto seen = ModalAnswer::PressOnNextMessageBox(QMessageBox::Ok);
    List()->RemoveAt(1);
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(seen->title, QStringLiteral("Error!"));
    EXPECT_EQ(seen->text, QStringLiteral("You can not remove referenced variable!"));
    EXPECT_EQ(Names(), (QStringList{ "first", "size", "last" }));
    EXPECT_FALSE(Refreshed()) << "the table is left as it was";
}

TEST_F(UserVariableListTest, ReferencedNameIsNotRemovedByName)
{
    List()->Add(Variable("size", new GLValue(2.0f)));
    CallsTest::Append(QStringLiteral("glPointSize"), { QStringLiteral("size") });

    auto seen = ModalAnswer::PressOnNextMessageBox(QMessageBox::Ok);
    EXPECT_FALSE(List()->RemoveByName(QStringLiteral("size")));
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(seen->text, QStringLiteral("You can not remove referenced variable!"));
    EXPECT_EQ(Names(), (QStringList{ "size" }));
}

TEST_F(UserVariableListTest, NameUsedByACallIsRefusedEvenWithoutVariable)
{
    // The reference test comes before the look-up: a constant argument text
    // equal to the name brings up the box too.
    CallsTest::Append(QStringLiteral("glBegin"), { QStringLiteral("GL_POINTS") });
    auto seen = ModalAnswer::PressOnNextMessageBox(QMessageBox::Ok);
    EXPECT_FALSE(List()->RemoveByName(QStringLiteral("GL_POINTS")));
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(seen->title, QStringLiteral("Error!"));
}

TEST_F(UserVariableListTest, VariableOnlyInsideAnOrIsNotReferenced)
{
    SymbolicValue* bits = Variable("bits", new GLValue(GLuint(0x4000), GLType_GLbitfield));
    List()->Add(bits);
    CallsTest::Append(QStringLiteral("glClear"), { QStringLiteral("bits | GL_DEPTH_BUFFER_BIT") });
    EXPECT_FALSE(List()->IsReferenced(QStringLiteral("bits")));
    EXPECT_TRUE(List()->RemoveByName(QStringLiteral("bits")));
    // The call still names it: keep the variable alive until the call goes.
    CallsModel::GetInstance()->ClearItems();
    delete bits;
}

// ---------------------------------------------------------------------------
// Clearing and destroying

TEST_F(UserVariableListTest, ClearOfAnEmptyListStillRefreshes)
{
    PutMarkerRow();
    List()->Clear();
    EXPECT_TRUE(Refreshed());
    EXPECT_EQ(m_Table->rowCount(), 0);
}

TEST_F(UserVariableListTest, ClearDestroysEveryVariable)
{
    List()->Add(Variable("a", new GLValue(GLint(1))));
    List()->Add(Variable("b", new GLValue(new GLfloat[2]{ 1, 2 }, 2)));
    List()->Clear();
    EXPECT_TRUE(List()->IsEmpty());
    EXPECT_EQ(m_Table->rowCount(), 0);
}

TEST_F(UserVariableListTest, DestroyInstanceEmptiesTheTableAndMakesANewList)
{
    List()->Add(Variable("a", new GLValue(GLint(1))));
    ASSERT_EQ(m_Table->rowCount(), 1);
    UserVariableList::DestroyInstance();
    EXPECT_EQ(m_Table->rowCount(), 0) << "the destructor clears and refreshes";
    UserVariableList::DestroyInstance();
    EXPECT_TRUE(List()->IsEmpty());
}

// ---------------------------------------------------------------------------
// Names by type and size

TEST_F(UserVariableListTest, VariableNamesByTypeAndSize)
{
    List()->Add(Variable("a", new GLValue(new GLfloat[4]{ 1, 2, 3, 4 }, 4)));
    List()->Add(Variable("b", new GLValue(GLint(1))));
    List()->Add(Variable("c", new GLValue(new GLdouble[16](), 16)));

    QStringList names{ "stale" };
    List()->GetVariableNames(names, GLType_GLvoidPtr, -1);
    EXPECT_EQ(names, (QStringList{ "a", "c" }));
    List()->GetVariableNames(names, GLType_GLvoidPtr, 4);
    EXPECT_EQ(names, (QStringList{ "a" }));
    List()->GetVariableNames(names, GLType_Any, 1);
    EXPECT_EQ(names, (QStringList{ "b" }));
    List()->GetVariableNames(names, GLType_Any, 0);
    EXPECT_EQ(names, (QStringList{ "a", "b", "c" }));
    List()->GetVariableNames(names, GLType_GLfloatPtr, 16);
    EXPECT_TRUE(names.isEmpty());
    List()->GetVariableNames(names, GLType_GLint, -1);
    EXPECT_EQ(names, (QStringList{ "b" }));
    List()->GetVariableNames(names, GLType_GLfloat, -1);
    EXPECT_TRUE(names.isEmpty());
}

// ---------------------------------------------------------------------------
// SystemVariables

namespace {

QStringList g_DebugLines;

void CollectDebug(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        g_DebugLines.append(message);
}

GLint IntOf(const GLValue* value)
{
    GLint number = -999;
    if (value)
        value->GetGLint(number);
    return number;
}

} // namespace

TEST(SystemVariables, FirstInstanceRefreshesEachVariableInRowOrder)
{
    RenderingGLWidget::Singleton()->resize(123, 45);
    g_DebugLines.clear();
    QtMessageHandler previous = qInstallMessageHandler(CollectDebug);
    SystemVariables::GetInstance();
    qInstallMessageHandler(previous);
    if (g_DebugLines.isEmpty())
        GTEST_SKIP() << "the system variables were made by an earlier test of this process";
    ASSERT_EQ(g_DebugLines.size(), 4);
    EXPECT_TRUE(g_DebugLines[0].startsWith(QLatin1String("RenderingGLWidget::Singleton()->pos().x() = ")));
    EXPECT_TRUE(g_DebugLines[1].startsWith(QLatin1String("RenderingGLWidget::Singleton()->pos().y() = ")));
    EXPECT_EQ(g_DebugLines[2], QStringLiteral("RenderingGLWidget::Singleton()->pos().width() =  123 \n "));
    EXPECT_EQ(g_DebugLines[3], QStringLiteral("RenderingGLWidget::Singleton()->pos().height() =  45 \n "));
}

TEST(SystemVariables, ValuesAreTheWidgetsGeometry)
{
    RenderingGLWidget* widget = RenderingGLWidget::Singleton();
    widget->resize(210, 130);
    widget->move(17, 29);
    SystemVariables* variables = SystemVariables::GetInstance();
    for (const char* name : { "SysVar_RenderingWidgetPosX", "SysVar_RenderingWidgetPosY",
                              "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" }) {
        DynamicSymbolicValue* variable = variables->GetVariable(QString::fromLatin1(name));
        ASSERT_NE(variable, nullptr) << name;
        EXPECT_EQ(variable->GetName(), QString::fromLatin1(name));
        variable->Refresh();
        EXPECT_TRUE(variable->GetValue()->IsValid());
        EXPECT_EQ(variable->GetValue()->GetType(), GLType_GLint);
    }
    EXPECT_EQ(IntOf(variables->GetVariable(QStringLiteral("SysVar_RenderingWidgetPosWidth"))->GetValue()), 210);
    EXPECT_EQ(IntOf(variables->GetVariable(QStringLiteral("SysVar_RenderingWidgetPosHeight"))->GetValue()), 130);
    EXPECT_EQ(IntOf(variables->GetVariable(QStringLiteral("SysVar_RenderingWidgetPosX"))->GetValue()), widget->pos().x());
    EXPECT_EQ(IntOf(variables->GetVariable(QStringLiteral("SysVar_RenderingWidgetPosY"))->GetValue()), widget->pos().y());
}

TEST(SystemVariables, NamesInNameOrderByType)
{
    SystemVariables* variables = SystemVariables::GetInstance();
    const QStringList all = { "SysVar_RenderingWidgetPosHeight", "SysVar_RenderingWidgetPosWidth",
                              "SysVar_RenderingWidgetPosX", "SysVar_RenderingWidgetPosY" };
    QStringList names{ "stale" };
    variables->GetVariableNames(names, GLType_GLint);
    EXPECT_EQ(names, all);
    variables->GetVariableNames(names, GLType_Any);
    EXPECT_EQ(names, all);
    for (GLType type : { GLType_GLvoidPtr, GLType_GLfloat, GLType_GLenum }) {
        names = QStringList{ "stale" };
        variables->GetVariableNames(names, type);
        EXPECT_TRUE(names.isEmpty()) << type;
    }
}

TEST(SystemVariables, LookupsAreExact)
{
    SystemVariables* variables = SystemVariables::GetInstance();
    for (const char* name : { "SysVar_Nothing", "sysvar_renderingwidgetposx", "SysVar_RenderingWidgetPosX ",
                              "SysVar", "" })
        EXPECT_EQ(variables->GetVariable(QString::fromLatin1(name)), nullptr) << name;
    QStringList names;
    variables->GetVariableNames(names, GLType_Any);
    EXPECT_EQ(names.size(), 4);
    EXPECT_EQ(variables->GetVariables()->size(), 4);
}

TEST(SystemVariables, ArgumentReadsTheGeometryOfTheMomentItRuns)
{
    RenderingGLWidget::Singleton()->resize(200, 100);
    std::unique_ptr<OpenGLParamDefinition> definition(
        new OpenGLParamDefinition(QStringLiteral("height"), new GLValue(GLType_GLint), nullptr, -1));
    std::unique_ptr<OpenGLParamValue> argument(
        ParamParser::GetInstance()->ParseParam(definition.get(), QStringLiteral("SysVar_RenderingWidgetPosHeight")));
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(IntOf(argument->GetValue()), 100);

    RenderingGLWidget::Singleton()->resize(200, 150);
    EXPECT_EQ(IntOf(argument->GetCachedValue()), 100) << "the cached value is the last refresh";
    EXPECT_EQ(IntOf(argument->GetValue()), 150);
    EXPECT_EQ(IntOf(argument->GetCachedValue()), 150);
}

TEST(SystemVariables, FollowTheRecreatedWidget)
{
    SystemVariables* variables = SystemVariables::GetInstance();
    RenderingGLWidget* widget = RenderingGLWidget::Recreate();
    widget->resize(77, 66);
    DynamicSymbolicValue* width = variables->GetVariable(QStringLiteral("SysVar_RenderingWidgetPosWidth"));
    ASSERT_NE(width, nullptr);
    width->Refresh();
    EXPECT_EQ(IntOf(width->GetValue()), 77);
}

TEST(SystemVariables, EachRefreshWritesOneDebugLine)
{
    SystemVariables* variables = SystemVariables::GetInstance();
    RenderingGLWidget::Singleton()->resize(64, 32);
    g_DebugLines.clear();
    QtMessageHandler previous = qInstallMessageHandler(CollectDebug);
    variables->GetVariable(QStringLiteral("SysVar_RenderingWidgetPosWidth"))->Refresh();
    variables->GetVariable(QStringLiteral("SysVar_RenderingWidgetPosHeight"))->Refresh();
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_DebugLines.size(), 2);
    EXPECT_EQ(g_DebugLines[0], QStringLiteral("RenderingGLWidget::Singleton()->pos().width() =  64 \n "));
    EXPECT_EQ(g_DebugLines[1], QStringLiteral("RenderingGLWidget::Singleton()->pos().height() =  32 \n "));
}
