// UserVariableList and SystemVariables.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

#include <QMessageBox>
#include <QStringList>

#include "CallsTestSupport.h"
#include "CoreTestSupport.h"
#include "ModalHelper.h"
#include "core/ParamParser.h"
#include "core/SystemVariables.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "program/RenderingGLWidget.h"
#include "ui/VariablesTableWidget.h"

using CoreTest::IntOf;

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

    static SymbolicValue* Add(const char* name, GLValue* value)
    {
        SymbolicValue* variable = new SymbolicValue(QString::fromLatin1(name), value);
        List()->Add(variable);
        return variable;
    }

    void PutMarkerRow() { m_Table->insertRow(m_Table->rowCount()); }
    bool Refreshed() const { return m_Table->rowCount() == List()->GetVariables().size(); }

    static QStringList Names()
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

    // Tries a removal of a variable that a call uses: the error box comes.
    void ExpectReferenceBox(const std::function<void()>& remove)
    {
        const std::vector<SeenBox> boxes = BoxesOf(remove, { BoxAnswers::Press(QMessageBox::Ok) });
        ASSERT_EQ(Titles(boxes), QStringList { "Error!" });
        EXPECT_EQ(boxes[0].text, QStringLiteral("You can not remove referenced variable!"));
    }

    std::unique_ptr<VariablesTableWidget> m_Table;
};

} // namespace

TEST_F(UserVariableListTest, AddAppendsUniqueNamesAndRefreshes)
{
    EXPECT_TRUE(List()->IsEmpty());
    SymbolicValue* x = Add("x", new GLValue(GLint(1)));
    Add("b", new GLValue(2.0f));
    EXPECT_EQ(TableNames(), (QStringList{ "x", "b" }));
    PutMarkerRow();
    std::unique_ptr<SymbolicValue> duplicate(new SymbolicValue(QStringLiteral("x"), new GLValue(GLint(2))));
    List()->Add(duplicate.get());
    EXPECT_FALSE(Refreshed()) << "a refused Add does not refresh";
    EXPECT_EQ(List()->FindByName(QStringLiteral("x")), x);

    Add("X", new GLValue(GLint(3)));
    EXPECT_EQ(Names(), (QStringList{ "x", "b", "X" })) << "names are case-sensitive";
    EXPECT_TRUE(Refreshed());
    EXPECT_EQ(List()->At(2)->GetName(), QStringLiteral("X"));
    for (const char* miss : { "x ", "B", "" })
        EXPECT_EQ(List()->FindByName(QString::fromLatin1(miss)), nullptr) << miss;
}

TEST_F(UserVariableListTest, SetValueAtAndByNameReplaceAndRefresh)
{
    Add("a", new GLValue(GLint(1)));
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

TEST_F(UserVariableListTest, RemovingHandsTheVariableBackAlive)
{
    SymbolicValue* a = Add("a", new GLValue(GLint(1)));
    SymbolicValue* b = Add("b", new GLValue(GLint(2)));
    SymbolicValue* c = Add("c", new GLValue(GLint(3)));
    auto definition = CoreTest::Definition("x", GLType_GLint);
    std::unique_ptr<OpenGLParamValue> argument(ParamParser::GetInstance()->ParseParam(definition.get(), "a"));
    ASSERT_NE(argument, nullptr);

    List()->RemoveAt(0);
    std::unique_ptr<SymbolicValue> removedA(a);
    EXPECT_EQ(List()->At(0), b);
    EXPECT_TRUE(Refreshed());
    // An argument that still names the removed variable can be evaluated.
    EXPECT_EQ(IntOf(argument->GetValue()), 1);
    EXPECT_EQ(argument->ToString(), QStringLiteral("a"));

    PutMarkerRow();
    EXPECT_FALSE(List()->RemoveByName(QStringLiteral("C")));
    EXPECT_FALSE(Refreshed()) << "no refresh for an unknown name";
    EXPECT_TRUE(List()->RemoveByName(QStringLiteral("c")));
    std::unique_ptr<SymbolicValue> removedC(c);
    EXPECT_EQ(TableNames(), (QStringList{ "b" }));
    // The names of removed variables are free again.
    EXPECT_EQ(List()->FindByName(QStringLiteral("a")), nullptr);
    EXPECT_EQ(List()->FindByName(QStringLiteral("c")), nullptr);
    SymbolicValue* again = Add("a", new GLValue(GLint(4)));
    EXPECT_EQ(List()->FindByName(QStringLiteral("a")), again);
    EXPECT_EQ(Names(), (QStringList{ "b", "a" }));
}

TEST_F(UserVariableListTest, ReplaceAllTakesTheNewVariablesInOrderOncePerName)
{
    Add("old", new GLValue(GLint(1)));
    PutMarkerRow();
    QVector<SymbolicValue*> variables;
    for (const char* name : { "b", "a", "b", "c", "a" })
        variables << new SymbolicValue(QString::fromLatin1(name), new GLValue(GLint(variables.size())));
    List()->ReplaceAll(variables);
    EXPECT_EQ(Names(), (QStringList{ "b", "a", "c" }));
    EXPECT_EQ(TableNames(), Names());
    EXPECT_EQ(List()->FindByName(QStringLiteral("old")), nullptr);
    EXPECT_EQ(List()->FindByName(QStringLiteral("b")), variables[0]);
    EXPECT_EQ(IntOf(List()->FindByName(QStringLiteral("a"))->GetValue()), 1);
    List()->ReplaceAll({});
    EXPECT_TRUE(List()->IsEmpty());
    EXPECT_EQ(m_Table->rowCount(), 0);
}

TEST_F(UserVariableListTest, AVariableThatACallUsesIsNotRemoved)
{
    Add("first", new GLValue(GLint(1)));
    Add("size", new GLValue(2.0f));
    Add("last", new GLValue(GLint(3)));
    CallsTest::Append(QStringLiteral("glPointSize"), { QStringLiteral("size") });
    ASSERT_TRUE(List()->IsReferenced(QStringLiteral("size")));
    PutMarkerRow();
    ExpectReferenceBox([] { List()->RemoveAt(1); });
    EXPECT_FALSE(Refreshed()) << "the table is left as it was";
    ExpectReferenceBox([] { EXPECT_FALSE(List()->RemoveByName(QStringLiteral("size"))); });
    EXPECT_EQ(Names(), (QStringList{ "first", "size", "last" }));

    // The reference test comes before the look-up: a constant argument text
    // equal to the name brings up the box too.
    CallsTest::Append(QStringLiteral("glBegin"), { QStringLiteral("GL_POINTS") });
    ExpectReferenceBox([] { EXPECT_FALSE(List()->RemoveByName(QStringLiteral("GL_POINTS"))); });

    // A variable named only inside an OR is not referenced: it goes, and the
    // call keeps it alive until the call goes.
    SymbolicValue* bits = Add("bits", new GLValue(GLuint(0x4000), GLType_GLbitfield));
    CallsTest::Append(QStringLiteral("glClear"), { QStringLiteral("bits | GL_DEPTH_BUFFER_BIT") });
    EXPECT_FALSE(List()->IsReferenced(QStringLiteral("bits")));
    EXPECT_TRUE(List()->RemoveByName(QStringLiteral("bits")));
    CallsModel::GetInstance()->ClearItems();
    delete bits;
}

TEST_F(UserVariableListTest, ClearAndDestroyEmptyTheTable)
{
    PutMarkerRow();
    List()->Clear();
    EXPECT_EQ(m_Table->rowCount(), 0) << "an empty list still refreshes";

    Add("a", new GLValue(GLint(1)));
    Add("b", new GLValue(new GLfloat[2]{ 1, 2 }, 2));
    List()->Clear();
    EXPECT_TRUE(List()->IsEmpty());
    EXPECT_EQ(m_Table->rowCount(), 0);

    Add("c", new GLValue(GLint(1)));
    UserVariableList::DestroyInstance();
    EXPECT_EQ(m_Table->rowCount(), 0) << "the destructor clears and refreshes";
    UserVariableList::DestroyInstance();
    EXPECT_TRUE(List()->IsEmpty());
}

TEST_F(UserVariableListTest, VariableNamesByTypeAndSize)
{
    Add("a", new GLValue(new GLfloat[4]{ 1, 2, 3, 4 }, 4));
    Add("b", new GLValue(GLint(1)));
    Add("c", new GLValue(new GLdouble[16](), 16));
    const struct
    {
        GLType type;
        int size;
        QStringList names;
    } cases[] = {
        { GLType_GLvoidPtr, -1, { "a", "c" } }, { GLType_GLvoidPtr, 4, { "a" } },  { GLType_Any, 1, { "b" } },
        { GLType_Any, 0, { "a", "b", "c" } },   { GLType_GLfloatPtr, 16, {} },     { GLType_GLint, -1, { "b" } },
        { GLType_GLfloat, -1, {} },
    };
    for (const auto& c : cases) {
        QStringList names{ "stale" };
        List()->GetVariableNames(names, c.type, c.size);
        EXPECT_EQ(names, c.names) << c.type << " size " << c.size;
    }
}

// ---------------------------------------------------------------------------
// SystemVariables

namespace {

const char* const kSystemNames[] = { "SysVar_RenderingWidgetPosHeight", "SysVar_RenderingWidgetPosWidth",
                                     "SysVar_RenderingWidgetPosX", "SysVar_RenderingWidgetPosY" };

GLint RefreshedValue(const char* name)
{
    DynamicSymbolicValue* variable = SystemVariables::GetInstance()->GetVariable(QString::fromLatin1(name));
    EXPECT_NE(variable, nullptr) << name;
    if (!variable)
        return -999;
    variable->Refresh();
    EXPECT_EQ(variable->GetValue()->GetType(), GLType_GLint) << name;
    return IntOf(variable->GetValue());
}

} // namespace

TEST(SystemVariables, FirstInstanceRefreshesEachVariableInRowOrder)
{
    RenderingGLWidget::Singleton()->resize(123, 45);
    QStringList lines;
    {
        CoreTest::MessageCollector debug(QtDebugMsg);
        SystemVariables::GetInstance();
        lines = debug.Messages();
    }
    if (lines.isEmpty())
        GTEST_SKIP() << "the system variables were made by an earlier test of this process";
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("RenderingGLWidget::Singleton()->pos().x() = ")));
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("RenderingGLWidget::Singleton()->pos().y() = ")));
    EXPECT_EQ(lines[2], QStringLiteral("RenderingGLWidget::Singleton()->pos().width() =  123 \n "));
    EXPECT_EQ(lines[3], QStringLiteral("RenderingGLWidget::Singleton()->pos().height() =  45 \n "));
}

TEST(SystemVariables, FourExactNamesInNameOrderHoldingTheWidgetsGeometry)
{
    RenderingGLWidget* widget = RenderingGLWidget::Singleton();
    widget->resize(210, 130);
    widget->move(17, 29);
    EXPECT_EQ(RefreshedValue("SysVar_RenderingWidgetPosWidth"), 210);
    EXPECT_EQ(RefreshedValue("SysVar_RenderingWidgetPosHeight"), 130);
    EXPECT_EQ(RefreshedValue("SysVar_RenderingWidgetPosX"), widget->pos().x());
    EXPECT_EQ(RefreshedValue("SysVar_RenderingWidgetPosY"), widget->pos().y());

    SystemVariables* variables = SystemVariables::GetInstance();
    const QStringList all(std::begin(kSystemNames), std::end(kSystemNames));
    for (GLType type : { GLType_GLint, GLType_Any, GLType_GLvoidPtr, GLType_GLfloat, GLType_GLenum }) {
        QStringList names{ "stale" };
        variables->GetVariableNames(names, type);
        EXPECT_EQ(names, type == GLType_GLint || type == GLType_Any ? all : QStringList()) << type;
    }
    for (const char* name : { "SysVar_Nothing", "sysvar_renderingwidgetposx", "SysVar_RenderingWidgetPosX ",
                              "SysVar", "" })
        EXPECT_EQ(variables->GetVariable(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(variables->GetVariables()->size(), 4);
}

TEST(SystemVariables, ArgumentReadsTheGeometryOfTheMomentItRuns)
{
    RenderingGLWidget::Singleton()->resize(200, 100);
    auto definition = CoreTest::Definition("height", GLType_GLint);
    std::unique_ptr<OpenGLParamValue> argument(
        ParamParser::GetInstance()->ParseParam(definition.get(), QStringLiteral("SysVar_RenderingWidgetPosHeight")));
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(IntOf(argument->GetValue()), 100);
    RenderingGLWidget::Singleton()->resize(200, 150);
    EXPECT_EQ(IntOf(argument->GetCachedValue()), 100) << "the cached value is the last refresh";
    EXPECT_EQ(IntOf(argument->GetValue()), 150);

    // The variables follow a re-created widget, and each refresh writes one
    // debug line.
    RenderingGLWidget::Recreate()->resize(77, 66);
    CoreTest::MessageCollector debug(QtDebugMsg);
    EXPECT_EQ(IntOf(argument->GetValue()), 66);
    EXPECT_EQ(RefreshedValue("SysVar_RenderingWidgetPosWidth"), 77);
    EXPECT_EQ(debug.Messages(), QStringList({ "RenderingGLWidget::Singleton()->pos().height() =  66 \n ",
                                              "RenderingGLWidget::Singleton()->pos().width() =  77 \n " }));
}
