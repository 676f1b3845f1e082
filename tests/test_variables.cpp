// The user variable list with its table, and the system variables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QMessageBox>

#include "CallsTestSupport.h"
#include "CoreTestSupport.h"
#include "ModalHelper.h"
#include "core/SystemVariables.h"
#include "ui/VariablesTableWidget.h"

using CoreTest::IntOf;

namespace {

UserVariableList* List()
{
    return UserVariableList::GetInstance();
}

SymbolicValue* Add(const char* name, GLint value)
{
    auto* variable = new SymbolicValue(QString::fromLatin1(name), new GLValue(value));
    List()->Add(variable);
    return variable;
}

bool SetX(GLint value)
{
    return List()->SetValueByName("x", new GLValue(value));
}

void AddThree()
{
    Add("x", 1);
    Add("b", 2);
    Add("X", 3);
}

// One edit of the list: an edit that answers nothing (act) or one that answers (ask), what it answers, the list
// after it as "name=value ...", whether the table was refreshed, and the boxes shown.
struct Step
{
    const char* what;
    std::function<void()> act;
    std::function<bool()> ask;
    std::optional<bool> answer;
    const char* listed;
    bool refreshed;
    QStringList boxes;
};

// An edit that answers nothing, and one that answers.
Step Act(const char* what, const char* listed, bool refreshed, QStringList boxes, std::function<void()> act)
{
    return Step { what, std::move(act), {}, std::nullopt, listed, refreshed, std::move(boxes) };
}

Step Ask(const char* what, bool answer, const char* listed, bool refreshed, QStringList boxes,
         std::function<bool()> ask)
{
    return Step { what, {}, std::move(ask), answer, listed, refreshed, std::move(boxes) };
}

// Runs the step's edit; what it answers, or nothing for an edit that answers nothing.
std::optional<bool> RunEdit(const Step& step)
{
    if (!step.ask) {
        step.act();
        return std::nullopt;
    }
    return step.ask();
}

// The list with its table; a marker row shows whether the list refreshed the table since.
class UserVariableListTest : public ::testing::Test
{
protected:
    void SetUp() override { List()->SetView(&m_Table); }
    // The program's calls name variables of the list: drop them first.
    void TearDown() override
    {
        CallsModel::GetInstance()->ClearItems();
        UserVariableList::DestroyInstance();
    }

    void PutMarkerRow() { m_Table.insertRow(m_Table.rowCount()); }
    bool Refreshed() const { return m_Table.rowCount() == List()->GetVariables().size(); }

    // The variables as "name=value ...", from the list and from the table.
    static QString Listed()
    {
        QStringList all;
        for (const SymbolicValue* variable : List()->GetVariables())
            all << variable->GetName() + '=' + variable->GetValue()->ToString();
        return all.join(' ');
    }
    QString Cell(int row, int column) const
    {
        const QTableWidgetItem* item = m_Table.item(row, column);
        return item ? item->text() : QString();
    }
    QString Shown() const
    {
        QStringList all;
        for (int row = 0; row < m_Table.rowCount(); ++row)
            all << Cell(row, 0) + '=' + Cell(row, 1);
        return all.join(' ');
    }

    // A refused variable stays the caller's.
    void AddATakenName() { m_Kept.emplace_back(Add("x", 9)); }
    // A value offered for a name that no variable has stays the caller's.
    bool SetUnknownName() { return List()->SetValueByName("B", m_Offered.get()); }
    // The variable leaves the list alive, and an argument that names it stays.
    void RemoveTheFirstKeepingIt()
    {
        m_Argument.reset(ParamParser::GetInstance()->ParseParam(m_Definition.get(), "x"));
        m_Kept.emplace_back(List()->At(0));
        List()->RemoveAt(0);
    }
    bool RemoveKeeping(const char* name)
    {
        m_Kept.emplace_back(List()->FindByName(name));
        return List()->RemoveByName(name);
    }
    // A use inside a region within a region counts.
    static bool AddSizeUsedInANestedRegion()
    {
        List()->Add(new SymbolicValue("size", new GLValue(2.0f)));
        CallsTest::Append("glPointSize", { "size" });
        CallsTest::Append("glEnd");
        CallsTest::Append("glEnd");
        CallsModel::GetInstance()->MakeRegion(0, 1, "in");
        CallsModel::GetInstance()->MakeRegion(0, 1, "out");
        return List()->IsReferenced("size");
    }
    // The reference test comes first: a constant argument text equal to the name brings up the box too.
    static bool RemoveAConstantsName()
    {
        CallsTest::Append("glBegin", { "GL_POINTS" });
        return List()->RemoveByName("GL_POINTS");
    }
    // A variable named only inside an OR is not referenced; the call keeps it alive once it goes.
    bool AddOrOperand()
    {
        m_Kept.emplace_back(new SymbolicValue("bits", new GLValue(GLuint(0x4000), GLType_GLbitfield)));
        List()->Add(m_Kept.back().get());
        CallsTest::Append("glClear", { "bits | GL_DEPTH_BUFFER_BIT" });
        return List()->IsReferenced("bits");
    }
    // Contents are made apart from the list, each name once, in order, with revisions of their own; an exchange
    // puts them in the list without a refresh, and back, revisions and all.
    static void MakeAndExchangeContents()
    {
        std::vector<std::unique_ptr<SymbolicValue>> made;
        for (const char* name : { "b", "a", "b", "c", "a" })
            made.emplace_back(new SymbolicValue(name, new GLValue(GLint(made.size()))));
        SymbolicValue* first = made[0].get();
        const quint64 old = List()->GetRevision("b");
        CallsModel::GetInstance()->ClearItems();
        UserVariableList::Contents contents = List()->MakeContents(std::move(made));
        EXPECT_EQ(List()->FindByName("a"), nullptr);
        EXPECT_EQ(List()->GetRevision("b"), old);
        List()->ExchangeContents(contents);
        const quint64 freshB = List()->GetRevision("b");
        const quint64 freshA = List()->GetRevision("a");
        const quint64 freshC = List()->GetRevision("c");
        EXPECT_GT(freshB, old);
        EXPECT_GT(freshA, freshB);
        EXPECT_GT(freshC, freshA);
        List()->ExchangeContents(contents);
        EXPECT_EQ(List()->GetRevision("b"), old);
        EXPECT_EQ(contents.Find("b"), first);
        EXPECT_EQ(List()->FindByName("a"), nullptr);
        List()->ExchangeContents(contents);
        EXPECT_NE(contents.Find("size"), nullptr);
        EXPECT_EQ(List()->FindByName("b"), first);
    }
    static void ExchangeForNoneAndClear()
    {
        UserVariableList::Contents none;
        List()->ExchangeContents(none);
        List()->Clear();
        EXPECT_EQ(none.Variables().size(), 3);
    }

    std::vector<std::unique_ptr<SymbolicValue>> m_Kept;
    std::unique_ptr<OpenGLParamDefinition> m_Definition = CoreTest::Definition("x", GLType_GLint);
    std::unique_ptr<GLValue> m_Offered { new GLValue(GLint(7)) };
    std::unique_ptr<OpenGLParamValue> m_Argument;
    VariablesTableWidget m_Table;
};

} // namespace

TEST_F(UserVariableListTest, EditsRefreshTheTableOnlyWhenTheyChangeTheListAndUsedVariablesStay)
{
    const QStringList noBox;
    const QStringList box { "Error!: You can not remove referenced variable!" };
    const Step steps[] = {
        Act("add; names are case-sensitive", "x=1 b=2 X=3", true, noBox, AddThree),
        Act("a taken name is refused", "x=1 b=2 X=3", false, noBox, [this] { AddATakenName(); }),
        Act("set at", "x=5 b=2 X=3", true, noBox, [] { List()->SetValueAt(0, new GLValue(GLint(5))); }),
        Ask("set by name", true, "x=6 b=2 X=3", true, noBox, [] { return SetX(6); }),
        Ask("set by an unknown name", false, "x=6 b=2 X=3", false, noBox, [this] { return SetUnknownName(); }),
        Ask("remove an unknown name", false, "x=6 b=2 X=3", false, noBox, [] { return List()->RemoveByName("B"); }),
        Act("remove at hands the variable back", "b=2 X=3", true, noBox, [this] { RemoveTheFirstKeepingIt(); }),
        Ask("remove by name", true, "b=2", true, noBox, [this] { return RemoveKeeping("X"); }),
        Act("a removed name is free again", "b=2 x=4", true, noBox, [] { Add("x", 4); }),
        Ask("used by a call", true, "b=2 x=4 size=2", true, noBox, AddSizeUsedInANestedRegion),
        Act("a used variable is not removed at its place", "b=2 x=4 size=2", false, box, [] { List()->RemoveAt(2); }),
        Ask("nor by its name", false, "b=2 x=4 size=2", false, box, [] { return List()->RemoveByName("size"); }),
        Ask("a constant's name", false, "b=2 x=4 size=2", false, box, RemoveAConstantsName),
        Ask("an OR operand", false, "b=2 x=4 size=2 bits=16384", true, noBox, [this] { return AddOrOperand(); }),
        Ask("it is removed", true, "b=2 x=4 size=2", true, noBox, [] { return List()->RemoveByName("bits"); }),
        Act("contents made and exchanged", "b=0 a=1 c=3", false, noBox, MakeAndExchangeContents),
        Act("exchanged for none, and an empty list cleared", "", true, noBox, ExchangeForNoneAndClear),
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        PutMarkerRow();
        std::optional<bool> answer;
        const std::vector<SeenBox> seen = BoxesOf([&] { answer = RunEdit(step); },
                                                  { BoxAnswers::Press(QMessageBox::Ok) });
        QStringList boxes;
        for (const SeenBox& shown : seen)
            boxes << shown.title + ": " + shown.text;
        EXPECT_EQ(answer, step.answer);
        EXPECT_EQ(boxes, step.boxes);
        EXPECT_EQ(Listed(), QString::fromLatin1(step.listed));
        EXPECT_EQ(List()->IsEmpty(), QString::fromLatin1(step.listed).isEmpty());
        EXPECT_EQ(Refreshed(), step.refreshed);
        if (step.refreshed) {
            EXPECT_EQ(Shown(), Listed());
        }
    }
    EXPECT_EQ(List()->FindByName("x "), nullptr);
    // An argument that still names a removed variable can be evaluated.
    ASSERT_NE(m_Argument, nullptr);
    const GLint removedValue = IntOf(m_Argument->GetValue());
    EXPECT_EQ(removedValue, 6);
    EXPECT_EQ(m_Argument->ToString(), QStringLiteral("x"));
    Add("c", 1);
    UserVariableList::DestroyInstance();
    UserVariableList::DestroyInstance();
    EXPECT_EQ(m_Table.rowCount(), 0) << "the destructor clears and refreshes";
    EXPECT_TRUE(List()->IsEmpty());
}

// The names of the variables that a parameter of a type and an element count may take, in list order: a void
// pointer takes any array, and a count of 0 or less asks for none.
TEST_F(UserVariableListTest, VariableNamesByTypeAndSize)
{
    List()->Add(new SymbolicValue("a", new GLValue(new GLfloat[4] { 1, 2, 3, 4 }, 4)));
    Add("b", 1);
    List()->Add(new SymbolicValue("c", new GLValue(new GLdouble[16](), 16)));
    const struct
    {
        GLType type;
        int size;
        QStringList names;
    } cases[] = {
        { GLType_GLvoidPtr, -1, { "a", "c" } },
        { GLType_GLvoidPtr, 4, { "a" } },
        { GLType_Any, 1, { "b" } },
        { GLType_Any, 0, { "a", "b", "c" } },
        { GLType_GLfloatPtr, 16, {} },
        { GLType_GLint, -1, { "b" } },
        { GLType_GLfloat, -1, {} },
    };
    for (const auto& c : cases) {
        QStringList names { "stale" };
        List()->GetVariableNames(names, c.type, c.size);
        EXPECT_EQ(names, c.names) << c.type << " size " << c.size;
    }
}

// A system variable's value after a refresh; the test fails where there is no such variable.
static GLint RefreshedValue(const char* name)
{
    DynamicSymbolicValue* variable = SystemVariables::GetInstance()->GetVariable(QString::fromLatin1(name));
    if (!variable) {
        ADD_FAILURE() << "there is no system variable " << name;
        return 0;
    }
    variable->Refresh();
    return IntOf(variable->GetValue());
}

TEST(SystemVariables, ReadTheWidgetsGeometryWhenTheyRunAndTraceEachRefresh)
{
    RenderingGLWidget* widget = RenderingGLWidget::Singleton();
    widget->resize(210, 130);
    widget->move(17, 29);
    const GLint width = RefreshedValue("SysVar_RenderingWidgetPosWidth");
    const GLint height = RefreshedValue("SysVar_RenderingWidgetPosHeight");
    const GLint x = RefreshedValue("SysVar_RenderingWidgetPosX");
    const GLint y = RefreshedValue("SysVar_RenderingWidgetPosY");
    EXPECT_EQ(width, 210);
    EXPECT_EQ(height, 130);
    EXPECT_EQ(x, widget->pos().x());
    EXPECT_EQ(y, widget->pos().y());
    EXPECT_EQ(SystemVariables::GetInstance()->GetVariable("sysvar_renderingwidgetposx"), nullptr);

    // An argument reads the geometry of the moment it runs; the cached value is the last refresh.
    auto definition = CoreTest::Definition("height", GLType_GLint);
    std::unique_ptr<OpenGLParamValue> argument(
        ParamParser::GetInstance()->ParseParam(definition.get(), "SysVar_RenderingWidgetPosHeight"));
    ASSERT_NE(argument, nullptr);
    widget->resize(200, 150);
    EXPECT_EQ(IntOf(argument->GetCachedValue()), 130);
    const GLint heightWhenRun = IntOf(argument->GetValue());
    EXPECT_EQ(heightWhenRun, 150);

    // The variables follow a re-created widget; each refresh writes one debug line.
    RenderingGLWidget::Recreate()->resize(77, 66);
    CoreTest::MessageCollector debug(QtDebugMsg);
    const GLint recreatedHeight = IntOf(argument->GetValue());
    const GLint recreatedWidth = RefreshedValue("SysVar_RenderingWidgetPosWidth");
    EXPECT_EQ(recreatedHeight, 66);
    EXPECT_EQ(recreatedWidth, 77);
    EXPECT_EQ(debug.Messages(),
              QStringList({ "RenderingGLWidget::Singleton()->pos().height() =  66 \n ",
                            "RenderingGLWidget::Singleton()->pos().width() =  77 \n " }));
}

// A system variable reads the widget as it is made, and traces that refresh.
TEST(SystemVariables, EachIsRefreshedAsItIsMade)
{
    RenderingGLWidget::Singleton()->resize(123, 45);
    CoreTest::MessageCollector debug(QtDebugMsg);
    const RenderingWidgetPositionWidth width;
    const RenderingWidgetPositionHeight height;
    EXPECT_EQ(IntOf(width.GetValue()), 123);
    EXPECT_EQ(IntOf(height.GetValue()), 45);
    EXPECT_EQ(debug.Messages(),
              QStringList({ "RenderingGLWidget::Singleton()->pos().width() =  123 \n ",
                            "RenderingGLWidget::Singleton()->pos().height() =  45 \n " }));
}

// The names that a parameter of a type may take, in the order of the names.
TEST(SystemVariables, NamesInNameOrderByType)
{
    const QStringList all { "SysVar_RenderingWidgetPosHeight", "SysVar_RenderingWidgetPosWidth",
                            "SysVar_RenderingWidgetPosX", "SysVar_RenderingWidgetPosY" };
    const std::pair<GLType, QStringList> cases[] = {
        { GLType_GLint, all },  { GLType_Any, all },   { GLType_GLvoidPtr, {} },
        { GLType_GLfloat, {} }, { GLType_GLenum, {} },
    };
    for (const auto& [type, expected] : cases) {
        QStringList names { "stale" };
        SystemVariables::GetInstance()->GetVariableNames(names, type);
        EXPECT_EQ(names, expected) << type;
    }
}
