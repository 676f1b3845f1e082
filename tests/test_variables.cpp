// The user variable list with its table, and the system variables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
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
    return List()->Add(variable), variable;
}

// The list with its table; a marker row shows whether the list refreshed the table since.
class UserVariableListTest : public ::testing::Test
{
protected:
    void SetUp() override { List()->SetView(&m_Table); }
    // The program's calls name variables of the list: drop them first.
    void TearDown() override { CallsModel::GetInstance()->ClearItems(), UserVariableList::DestroyInstance(); }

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
    QString Shown() const
    {
        QStringList all;
        auto text = [this](int row, int column) {
            return m_Table.item(row, column) ? m_Table.item(row, column)->text() : QString();
        };
        for (int row = 0; row < m_Table.rowCount(); ++row)
            all << text(row, 0) + '=' + text(row, 1);
        return all.join(' ');
    }

    VariablesTableWidget m_Table;
};

} // namespace

TEST_F(UserVariableListTest, EditsRefreshTheTableOnlyWhenTheyChangeTheListAndUsedVariablesStay)
{
    std::vector<std::unique_ptr<SymbolicValue>> kept;
    auto keep = [&](SymbolicValue* variable) {
        kept.emplace_back(variable);
        return true;
    };
    std::unique_ptr<GLValue> offered(new GLValue(GLint(7)));
    std::unique_ptr<OpenGLParamValue> argument;
    auto definition = CoreTest::Definition("x", GLType_GLint);
    const QStringList box { "Error!: You can not remove referenced variable!" };
    // Each edit, its result, the list after it, whether the table was refreshed, the boxes shown.
    const struct
    {
        const char* what;
        std::function<bool()> edit;
        bool result;
        const char* listed;
        bool refreshed;
        QStringList boxes;
    } steps[] = {
        { "add; names are case-sensitive", [] { return Add("x", 1), Add("b", 2), Add("X", 3) != nullptr; }, true, "x=1 b=2 X=3", true, {} },
        { "a taken name is refused, and stays the caller's", [&] { return keep(Add("x", 9)); }, true, "x=1 b=2 X=3", false, {} },
        { "set at", [] { return List()->SetValueAt(0, new GLValue(GLint(5))), true; }, true, "x=5 b=2 X=3", true, {} },
        { "set by name", [] { return List()->SetValueByName("x", new GLValue(GLint(6))); }, true, "x=6 b=2 X=3", true, {} },
        { "unknown names", [&] { return List()->SetValueByName("B", offered.get()) || List()->RemoveByName("B"); }, false, "x=6 b=2 X=3", false, {} },
        { "remove at hands the variable back",
          [&] { return argument.reset(ParamParser::GetInstance()->ParseParam(definition.get(), "x")), keep(List()->At(0)), List()->RemoveAt(0), true; },
          true, "b=2 X=3", true, {} },
        { "remove by name; the name is free again", [&] { return keep(List()->FindByName("X")) && List()->RemoveByName("X") && Add("x", 4); },
          true, "b=2 x=4", true, {} },
        { "used by a call",
          [] {
              List()->Add(new SymbolicValue("size", new GLValue(2.0f)));
              // A use inside a region within a region counts.
              CallsTest::Append("glPointSize", { "size" }), CallsTest::Append("glEnd"), CallsTest::Append("glEnd");
              CallsModel::GetInstance()->MakeRegion(0, 1, "in"), CallsModel::GetInstance()->MakeRegion(0, 1, "out");
              return List()->IsReferenced("size");
          },
          true, "b=2 x=4 size=2", true, {} },
        { "a used variable is not removed", [] { return List()->RemoveAt(2), true; }, true, "b=2 x=4 size=2", false, box },
        { "a used variable is not removed", [] { return List()->RemoveByName("size"); }, false, "b=2 x=4 size=2", false, box },
        // The reference test comes first: a constant argument text equal to the name brings up the box too.
        { "a constant's name",
          [] { return CallsTest::Append("glBegin", { "GL_POINTS" }), List()->RemoveByName("GL_POINTS"); }, false,
          "b=2 x=4 size=2", false, box },
        // A variable named only inside an OR is not referenced: it goes; the call keeps it alive.
        { "an operand of an OR",
          [&] {
              keep(new SymbolicValue("bits", new GLValue(GLuint(0x4000), GLType_GLbitfield))), List()->Add(kept.back().get());
              CallsTest::Append("glClear", { "bits | GL_DEPTH_BUFFER_BIT" });
              return !List()->IsReferenced("bits") && List()->RemoveByName("bits");
          },
          true, "b=2 x=4 size=2", true, {} },
        // Contents are made apart from the list, each name once, in order, with revisions of their own; an
        // exchange puts them in the list without a refresh, and back, revisions and all.
        { "contents made and exchanged",
          [] {
              std::vector<std::unique_ptr<SymbolicValue>> made;
              for (const char* name : { "b", "a", "b", "c", "a" })
                  made.emplace_back(new SymbolicValue(name, new GLValue(GLint(made.size()))));
              SymbolicValue* first = made[0].get();
              const quint64 old = List()->GetRevision("b");
              CallsModel::GetInstance()->ClearItems();
              UserVariableList::Contents contents = List()->MakeContents(std::move(made));
              const bool untouched = !List()->FindByName("a") && List()->GetRevision("b") == old;
              List()->ExchangeContents(contents);
              const quint64 fresh[] = { List()->GetRevision("b"), List()->GetRevision("a"), List()->GetRevision("c") };
              List()->ExchangeContents(contents);
              const bool back = List()->GetRevision("b") == old && contents.Find("b") == first && !List()->FindByName("a");
              List()->ExchangeContents(contents);
              return untouched && back && fresh[0] > old && fresh[1] > fresh[0] && fresh[2] > fresh[1] && contents.Find("size")
                  && List()->FindByName("b") == first;
          },
          true, "b=0 a=1 c=3", false, {} },
        { "exchanged for none, and an empty list cleared",
          [] {
              UserVariableList::Contents none;
              List()->ExchangeContents(none);
              return List()->Clear(), none.Variables().size() == 3;
          },
          true, "", true, {} },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        PutMarkerRow();
        bool result = !step.result;
        QStringList boxes;
        for (const SeenBox& seen : BoxesOf([&] { result = step.edit(); }, { BoxAnswers::Press(QMessageBox::Ok) }))
            boxes << seen.title + ": " + seen.text;
        EXPECT_EQ(result, step.result);
        EXPECT_EQ(boxes, step.boxes);
        EXPECT_EQ(Listed(), QString::fromLatin1(step.listed));
        EXPECT_EQ(Refreshed(), step.refreshed);
        EXPECT_EQ(step.refreshed ? Shown() : Listed(), Listed());
    }
    EXPECT_EQ(List()->FindByName("x "), nullptr);
    // An argument that still names a removed variable can be evaluated.
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(IntOf(argument->GetValue()), 6);
    EXPECT_EQ(argument->ToString(), QStringLiteral("x"));
    Add("c", 1), UserVariableList::DestroyInstance(), UserVariableList::DestroyInstance();
    EXPECT_EQ(m_Table.rowCount(), 0) << "the destructor clears and refreshes";
}

// A system variable's value after a refresh, or -999 when there is no such variable.
static GLint RefreshedValue(const char* name)
{
    DynamicSymbolicValue* variable = SystemVariables::GetInstance()->GetVariable(QString::fromLatin1(name));
    return variable ? (variable->Refresh(), IntOf(variable->GetValue())) : -999;
}

TEST(SystemVariables, ReadTheWidgetsGeometryWhenTheyRunAndTraceEachRefresh)
{
    RenderingGLWidget* widget = RenderingGLWidget::Singleton();
    widget->resize(210, 130);
    widget->move(17, 29);
    EXPECT_EQ(
        std::make_tuple(RefreshedValue("SysVar_RenderingWidgetPosWidth"),
                        RefreshedValue("SysVar_RenderingWidgetPosHeight"), RefreshedValue("SysVar_RenderingWidgetPosX"),
                        RefreshedValue("SysVar_RenderingWidgetPosY"), RefreshedValue("sysvar_renderingwidgetposx")),
        std::make_tuple(210, 130, widget->pos().x(), widget->pos().y(), -999));

    // An argument reads the geometry of the moment it runs; the cached value is the last refresh.
    auto definition = CoreTest::Definition("height", GLType_GLint);
    std::unique_ptr<OpenGLParamValue> argument(
        ParamParser::GetInstance()->ParseParam(definition.get(), "SysVar_RenderingWidgetPosHeight"));
    ASSERT_NE(argument, nullptr);
    widget->resize(200, 150);
    EXPECT_EQ(IntOf(argument->GetCachedValue()), 130);
    EXPECT_EQ(IntOf(argument->GetValue()), 150);

    // The variables follow a re-created widget; each refresh writes one debug line.
    RenderingGLWidget::Recreate()->resize(77, 66);
    CoreTest::MessageCollector debug(QtDebugMsg);
    EXPECT_EQ(IntOf(argument->GetValue()), 66);
    EXPECT_EQ(RefreshedValue("SysVar_RenderingWidgetPosWidth"), 77);
    EXPECT_EQ(debug.Messages(),
              QStringList({ "RenderingGLWidget::Singleton()->pos().height() =  66 \n ",
                            "RenderingGLWidget::Singleton()->pos().width() =  77 \n " }));
}
