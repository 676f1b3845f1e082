// Project files: the document the writer makes, what the reader makes of
// every kind of element, round trips of arguments and variables, and files
// that cannot be loaded, which must leave everything as it was.

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/GLTypes.h"
#include "core/GLValue.h"
#include "core/OpenGLFunction.h"
#include "core/OpenGLParam.h"
#include "core/SymbolicValue.h"
#include "core/UserVariableList.h"
#include "program/CallsModel.h"
#include "program/ProjectFile.h"
#include "program/XmlHandler.h"
#include "tests/CallsTestSupport.h"

using namespace CallsTest;

namespace {

CallsModel* Model() { return CallsModel::GetInstance(); }
XmlHandler* Handler() { return XmlHandler::GetInstance(); }

void AddVariable(const QString& name, int type, const QString& text)
{
    GLValue* value = new GLValue(GLType(type));
    value->FromString(text);
    UserVariableList::GetInstance()->Add(new SymbolicValue(name, value));
}

QDomDocument Parse(const QString& text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text)) << text.toStdString();
    return document;
}

// An element tree as text with the attributes of each element sorted by
// name, so that documents compare whatever order their attributes have.
QString Canonical(const QDomElement& element, int depth = 0)
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        attributes.append(attribute.name() + "=\"" + attribute.value() + "\"");
    }
    attributes.sort();
    QString text = QString(depth, ' ') + element.tagName();
    if (!attributes.isEmpty())
        text += " " + attributes.join(' ');
    text += "\n";
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += Canonical(child, depth + 1);
    return text;
}

QString CanonicalOfText(const QString& text)
{
    return Canonical(Parse(text).documentElement());
}

QString ProgramText()
{
    QString text;
    Model()->ToText(text);
    return text;
}

struct VariableFacts
{
    QString name;
    int type;
    int count;
    bool valid;
    QString text;
    bool operator==(const VariableFacts& other) const
    {
        return name == other.name && type == other.type && count == other.count && valid == other.valid &&
               text == other.text;
    }
};

std::ostream& operator<<(std::ostream& out, const VariableFacts& facts)
{
    return out << facts.name.toStdString() << ":" << facts.type << ":" << facts.count << ":" << facts.valid << ":"
               << facts.text.toStdString();
}

QVector<VariableFacts> Variables()
{
    QVector<VariableFacts> facts;
    for (const SymbolicValue* variable : UserVariableList::GetInstance()->GetVariables()) {
        const GLValue* value = variable->GetValue();
        facts.append({ variable->GetName(), value->GetType(), value->GetCount(), value->IsValid(), value->ToString() });
    }
    return facts;
}

// Records what a load does, in order, and passes it on to the models.
class RecordingTarget : public ProjectLoadTarget
{
public:
    void StopStateMachine() override
    {
        m_Events.append("stop");
        m_Models.StopStateMachine();
    }
    void ClearCalls() override
    {
        m_Events.append("clear calls");
        m_Models.ClearCalls();
    }
    void ReplaceVariables(const QVector<SymbolicValue*>& variables) override
    {
        m_Events.append(QStringLiteral("variables %1").arg(variables.size()));
        m_Models.ReplaceVariables(variables);
    }
    void AppendCall(OpenGLCall* call) override
    {
        // The variables that the call may name are listed by now.
        m_Events.append(QStringLiteral("call %1 with %2 variables")
                            .arg(call->GetFunction()->GetName())
                            .arg(UserVariableList::GetInstance()->GetVariables().size()));
        m_Models.AppendCall(call);
    }

    QStringList m_Events;

private:
    ModelProjectLoadTarget m_Models;
};

bool LoadText(const QString& text, ProjectLoadTarget& target)
{
    return ProjectFile::LoadBytes(text.toUtf8(), target);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A small program and two variables, the state a failed load must keep.
void MakeKnownState()
{
    AddVariable("v", GLType_GLfloatPtr, "1 2 3 4");
    AddVariable("n", GLType_GLint, "9");
    Append("glBegin", { "GL_LINES" });
    Append("glColor4fv", { "v" });
    Append("glEnd");
    Model()->ToggleBreakpoint(1);
}

void ExpectKnownState()
{
    EXPECT_EQ(ProgramText(), QStringLiteral("glBegin( GL_LINES );\nglColor4fv( v );\nglEnd( );"));
    EXPECT_EQ(Variables(), (QVector<VariableFacts> { { "v", GLType_GLfloatPtr, 4, true, "1 2 3 4" },
                                                      { "n", GLType_GLint, 1, true, "9" } }));
    QVector<int> breakpoints;
    Model()->GetBreakpoints(breakpoints);
    EXPECT_EQ(breakpoints, QVector<int> { 1 });
}

int s_Stops = 0;
void CountStop() { ++s_Stops; }

const char* const Header = "<!DOCTYPE tarnel-project-file>\n";

} // namespace

// ---------------------------------------------------------------- writing

TEST(XmlHandler, EmptyProjectIsTheDocumentTypeAndAnEmptyRoot)
{
    EXPECT_EQ(Handler(), XmlHandler::GetInstance());
    EXPECT_EQ(Handler()->WriteProject(), QStringLiteral("<!DOCTYPE tarnel-project-file>\n<tarnel-project/>\n"));
}

TEST(XmlHandler, WritesOneFunctionPerCallWithItsParameters)
{
    Append("glBegin", { "GL_TRIANGLES" });
    Append("glEnd");
    const QString written = Handler()->WriteProject();

    EXPECT_TRUE(written.startsWith(Header));
    EXPECT_FALSE(written.contains("<?xml"));
    EXPECT_EQ(CanonicalOfText(written), QStringLiteral("tarnel-project\n"
                                                       " functions\n"
                                                       "  function functionId=\"5\"\n"
                                                       "   parameter name=\"mode\" type=\"GLenum\" value=\"GL_TRIANGLES\"\n"
                                                       "  function functionId=\"6\"\n"));
    // One element per line, one blank of indentation per level.
    const QStringList lines = written.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.at(1), QStringLiteral("<tarnel-project>"));
    EXPECT_EQ(lines.at(2), QStringLiteral(" <functions>"));
    EXPECT_TRUE(lines.at(3).startsWith("  <function functionId=\"5\">"));
    EXPECT_TRUE(lines.at(4).startsWith("   <parameter "));
    EXPECT_EQ(lines.at(5), QStringLiteral("  </function>"));
    EXPECT_EQ(lines.at(6), QStringLiteral("  <function functionId=\"6\"/>"));
    EXPECT_EQ(lines.at(7), QStringLiteral(" </functions>"));
    EXPECT_EQ(lines.at(8), QStringLiteral("</tarnel-project>"));
    EXPECT_TRUE(Parse(written).documentElement().elementsByTagName("variables").isEmpty());
}

TEST(XmlHandler, WritesEveryArgumentAsItsTextWithTheParameterType)
{
    AddVariable("m", GLType_GLfloatPtr, "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
    Append("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    Append("glLoadMatrixf", { "m" });
    Append("glViewport", { "0", "-2", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" });
    Append("glClearColor", { "0.1", "0.333333", "2.5e+06", "1e-05" });
    const QString written = Handler()->WriteProject();
    EXPECT_EQ(CanonicalOfText(written),
              QStringLiteral("tarnel-project\n"
                             " functions\n"
                             "  function functionId=\"3\"\n"
                             "   parameter name=\"mask\" type=\"GLbitfield\" value=\"GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT\"\n"
                             "  function functionId=\"11\"\n"
                             "   parameter name=\"m\" type=\"GLfloat*\" value=\"m\"\n"
                             "  function functionId=\"45\"\n"
                             "   parameter name=\"x\" type=\"GLint\" value=\"0\"\n"
                             "   parameter name=\"y\" type=\"GLint\" value=\"-2\"\n"
                             "   parameter name=\"width\" type=\"GLint\" value=\"SysVar_RenderingWidgetPosWidth\"\n"
                             "   parameter name=\"height\" type=\"GLint\" value=\"SysVar_RenderingWidgetPosHeight\"\n"
                             "  function functionId=\"2\"\n"
                             "   parameter name=\"red\" type=\"GLclampf\" value=\"0.1\"\n"
                             "   parameter name=\"green\" type=\"GLclampf\" value=\"0.333333\"\n"
                             "   parameter name=\"blue\" type=\"GLclampf\" value=\"2.5e+06\"\n"
                             "   parameter name=\"alpha\" type=\"GLclampf\" value=\"1e-05\"\n"
                             " variables\n"
                             "  variable name=\"m\" type=\"GLfloat*\" value=\"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\"\n"));
}

TEST(XmlHandler, WritesVariablesOnlyWhenThereAreAny)
{
    AddVariable("a", GLType_GLfloatPtr, "1 2.5 -3");
    AddVariable("never", GLType_GLdouble, "not a number");
    AddVariable("flag", GLType_GLboolean, "GL_TRUE");
    const QString written = Handler()->WriteProject();
    EXPECT_EQ(CanonicalOfText(written), QStringLiteral("tarnel-project\n"
                                                       " variables\n"
                                                       "  variable name=\"a\" type=\"GLfloat*\" value=\"1 2.5 -3\"\n"
                                                       "  variable name=\"never\" type=\"GLdouble\" value=\"0\"\n"
                                                       "  variable name=\"flag\" type=\"GLboolean\" value=\"GL_TRUE\"\n"));
    EXPECT_TRUE(Parse(written).documentElement().elementsByTagName("functions").isEmpty());
}

TEST(XmlHandler, RegionsAreWrittenAsTheirCallsInOrder)
{
    Append("glBegin", { "GL_POINTS" });
    Append("glVertex4f", { "1", "2", "3", "1" });
    Append("glVertex4f", { "4", "5", "6", "1" });
    Append("glEnd");
    Append("glFinish");
    Model()->MakeRegion(1, 2, "inner");
    Model()->MakeRegion(0, 2, "outer");
    ASSERT_EQ(Model()->Count(), 2);
    const QDomElement functions = Parse(Handler()->WriteProject()).documentElement().firstChildElement("functions");
    QStringList ids;
    for (QDomElement f = functions.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        ids.append(f.attribute("functionId"));
    EXPECT_EQ(ids, (QStringList { "5", "55", "55", "6", "4" }));
}

// ---------------------------------------------------------------- round trips

TEST(XmlHandler, EveryArgumentKindSurvivesASaveAndALoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kinds.xml");
    AddVariable("v", GLType_GLfloatPtr, "0.5 0.25 1 1");
    AddVariable("k", GLType_GLint, "-12");
    const QVector<QPair<QString, QStringList>> program {
        { "glColor4f", { "1", "0.5", "-0.125", "1e-05" } },
        { "glColor3b", { "-128", "127", "3" } },
        { "glOrtho", { "-1.5", "1.5", "-1", "1", "0.01", "100" } },
        { "glBegin", { "GL_TRIANGLE_FAN" } },
        { "glEnd", {} },
        { "glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT" } },
        { "glColor4fv", { "v" } },
        { "glViewport", { "k", "SysVar_RenderingWidgetPosX", "SysVar_RenderingWidgetPosWidth", "240" } },
        { "glEnable", { "GL_LIGHTING" } },
        { "glLoadName", { "2147483647" } },
        { "glFinish", {} },
    };
    QVector<QVector<int>> kinds;
    for (const auto& entry : program) {
        Append(entry.first, entry.second);
        QVector<int> callKinds;
        for (int i = 0; i < entry.second.size(); ++i)
            callKinds.append(Model()->GetCall(Model()->Count() - 1)->GetParam(i)->GetKind());
        kinds.append(callKinds);
    }
    const QString before = ProgramText();
    const QVector<VariableFacts> variablesBefore = Variables();
    ASSERT_TRUE(ProjectFile::Save(path));

    // Something else in between, which the load replaces.
    Model()->ClearItems();
    UserVariableList::GetInstance()->Clear();
    AddVariable("other", GLType_GLint, "1");
    Append("glEnd");

    ModelProjectLoadTarget target;
    ASSERT_TRUE(ProjectFile::Load(path, target));
    EXPECT_EQ(ProgramText(), before);
    EXPECT_EQ(Variables(), variablesBefore);
    ASSERT_EQ(Model()->Count(), program.size());
    for (int line = 0; line < program.size(); ++line) {
        for (int i = 0; i < kinds.at(line).size(); ++i)
            EXPECT_EQ(Model()->GetCall(line)->GetParam(i)->GetKind(), kinds.at(line).at(i)) << line << " " << i;
    }
    // The loaded call names the loaded variable, not a copy of its text.
    GLfloat* elements = nullptr;
    int count = 0;
    Model()->GetCall(6)->GetParam(0)->GetValue()->GetGLfloatArray(elements, count);
    EXPECT_EQ(count, 4);
    EXPECT_NE(elements, nullptr);
    GLfloat* listed = nullptr;
    UserVariableList::GetInstance()->FindByName("v")->GetValue()->GetGLfloatArray(listed, count);
    EXPECT_EQ(elements, listed);
}

TEST(XmlHandler, EveryVariableTypeSurvivesASaveAndALoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("types.xml");
    const QStringList samples { "",        "GL_FALSE", "-7",      "-300",    "-70000",    "0.1",   "0.75",
                                "0.333333333333333", "1", "200", "65535", "4294967295", "",        "1 0",
                                "-1 2 -3", "-2 4 -6", "1 -2 3",  "1e-05 2.5e+06", "0.5 1", "0.1 -1e+100",
                                "0 1",     "0 255 7", "1 65535", "0 4294967295" };
    QStringList names;
    GLTypes::GetInstance()->GetTypeNames(names);
    ASSERT_EQ(names.size(), samples.size());
    for (int i = 0; i < names.size(); ++i)
        AddVariable(QStringLiteral("t%1").arg(i), GLTypes::GetInstance()->TypeFromName(names.at(i)), samples.at(i));
    const QVector<VariableFacts> before = Variables();
    ASSERT_EQ(before.size(), 24);
    // Values that read: a spot check of the samples.
    EXPECT_EQ(before.at(2).text, QStringLiteral("-7"));
    EXPECT_EQ(before.at(17).text, QStringLiteral("1e-05 2.5e+06"));

    ASSERT_TRUE(ProjectFile::Save(path));
    const QDomElement variables = Parse(QString::fromUtf8(ReadFile(path))).documentElement().firstChildElement("variables");
    int i = 0;
    for (QDomElement v = variables.firstChildElement(); !v.isNull(); v = v.nextSiblingElement(), ++i) {
        EXPECT_EQ(v.attribute("name"), before.at(i).name);
        EXPECT_EQ(v.attribute("type"), names.at(i));
        EXPECT_EQ(v.attribute("value"), before.at(i).text);
    }
    EXPECT_EQ(i, 24);

    UserVariableList::GetInstance()->Clear();
    ModelProjectLoadTarget target;
    ASSERT_TRUE(ProjectFile::Load(path, target));
    const QVector<VariableFacts> after = Variables();
    ASSERT_EQ(after.size(), before.size());
    for (int j = 0; j < after.size(); ++j) {
        // A GLenum or GLbitfield variable is written without a value and
        // reads back unset, which prints the same.
        EXPECT_EQ(after.at(j).name, before.at(j).name);
        EXPECT_EQ(after.at(j).type, before.at(j).type) << names.at(j).toStdString();
        EXPECT_EQ(after.at(j).text, before.at(j).text) << names.at(j).toStdString();
        if (before.at(j).valid && !before.at(j).text.isEmpty()) {
            EXPECT_EQ(after.at(j), before.at(j));
        }
    }
}

TEST(XmlHandler, BreakpointsAndRegionsAreNotKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("marks.xml");
    Append("glBegin", { "GL_POINTS" });
    Append("glVertex4f", { "1", "2", "3", "1" });
    Append("glEnd");
    Model()->ToggleBreakpoint(0);
    Model()->MakeRegion(1, 2, "body");
    ASSERT_TRUE(ProjectFile::Save(path));
    ModelProjectLoadTarget target;
    ASSERT_TRUE(ProjectFile::Load(path, target));
    EXPECT_EQ(ProgramText(), QStringLiteral("glBegin( GL_POINTS );\nglVertex4f( 1, 2, 3, 1 );\nglEnd( );"));
    QVector<int> breakpoints;
    Model()->GetBreakpoints(breakpoints);
    EXPECT_TRUE(breakpoints.isEmpty());
}

// ---------------------------------------------------------------- reading

TEST(XmlHandler, ReaderMatchesArgumentsByPositionAndSkipsCallsThatCannotBeMade)
{
    const QString text = QString(Header) +
        "<tarnel-project>\n"
        " <functions>\n"
        "  <function functionId=\"5\"><parameter name=\"wrong\" type=\"GLint\" value=\"GL_QUADS\"/></function>\n"
        "  <function functionId=\"95\"/>\n"
        "  <function functionId=\"-1\"/>\n"
        "  <function functionId=\"6\"><parameter value=\"1\"/></function>\n"
        "  <function functionId=\"54\"><parameter value=\"1\"/><parameter value=\"0\"/><parameter value=\"0\"/></function>\n"
        "  <function functionId=\"5\"><parameter value=\"GL_NOPE\"/></function>\n"
        "  <function functionId=\"5\"><parameter/></function>\n"
        "  <function><parameter value=\"1\"/><parameter value=\"2\"/><parameter value=\"3\"/></function>\n"
        "  <function functionId=\"x\"><parameter value=\"4\"/><parameter value=\"5\"/><parameter value=\"6\"/></function>\n"
        "  <call functionId=\"6\"/>\n"
        " </functions>\n"
        "</tarnel-project>\n";
    QVector<OpenGLCall*> calls;
    Handler()->ReadFunctions(Parse(text).documentElement(), calls);
    QStringList lines;
    for (OpenGLCall* call : calls)
        lines.append(CallsModelCallItem(call).ToString());
    EXPECT_EQ(lines, (QStringList { "glBegin( GL_QUADS );", "glColor3b( 1, 2, 3 );", "glColor3b( 4, 5, 6 );",
                                    "glEnd( );" }));
}

TEST(XmlHandler, ReaderTakesElementChildrenOnly)
{
    const QString text = QString(Header) +
        "<tarnel-project>"
        "<!-- a note -->stray text"
        "<functions>text<!-- before --><function functionId=\"54\">"
        "<parameter value=\"1\"/><!-- between -->x<parameter value=\"0.5\"/><parameter value=\"0\"/>"
        "<parameter value=\"1\"/></function></functions>"
        "<variables> <!-- none here --> text <variable name=\"a\" type=\"GLint\" value=\"3\"/></variables>"
        "</tarnel-project>";
    QVector<SymbolicValue*> variables;
    Handler()->ReadVariables(Parse(text).documentElement(), variables);
    ASSERT_EQ(variables.size(), 1);
    EXPECT_EQ(variables.at(0)->GetName(), QStringLiteral("a"));
    EXPECT_EQ(variables.at(0)->GetValue()->ToString(), QStringLiteral("3"));
    qDeleteAll(variables);

    QVector<OpenGLCall*> calls;
    Handler()->ReadFunctions(Parse(text).documentElement(), calls);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(CallsModelCallItem(calls.at(0)).ToString(), QStringLiteral("glColor4f( 1, 0.5, 0, 1 );"));
}

TEST(XmlHandler, ReaderTakesEveryFunctionsAndVariablesElementInOrder)
{
    const QString text = QString(Header) +
        "<tarnel-project>"
        "<variables><variable name=\"a\" type=\"GLint\" value=\"1\"/></variables>"
        "<functions><function functionId=\"6\"/></functions>"
        "<other><function functionId=\"4\"/><variable name=\"x\" type=\"GLint\" value=\"1\"/></other>"
        "<functions><function functionId=\"10\"/><function functionId=\"4\"/></functions>"
        "<variables><item name=\"b\" type=\"GLdouble*\" value=\"1 2\"/><variable/></variables>"
        "</tarnel-project>";
    QVector<SymbolicValue*> variables;
    Handler()->ReadVariables(Parse(text).documentElement(), variables);
    ASSERT_EQ(variables.size(), 3);
    EXPECT_EQ(variables.at(0)->GetName(), QStringLiteral("a"));
    EXPECT_EQ(variables.at(1)->GetName(), QStringLiteral("b"));
    EXPECT_EQ(variables.at(1)->GetValue()->GetType(), int(GLType_GLdoublePtr));
    EXPECT_EQ(variables.at(1)->GetValue()->ToString(), QStringLiteral("1 2"));
    // No attributes: the empty name, type 26, no value.
    EXPECT_TRUE(variables.at(2)->GetName().isEmpty());
    EXPECT_EQ(variables.at(2)->GetValue()->GetType(), int(GLType_Any));
    EXPECT_FALSE(variables.at(2)->GetValue()->IsValid());
    qDeleteAll(variables);

    QVector<OpenGLCall*> calls;
    Handler()->ReadFunctions(Parse(text).documentElement(), calls);
    QStringList names;
    for (OpenGLCall* call : calls)
        names.append(call->GetFunction()->GetName());
    qDeleteAll(calls);
    EXPECT_EQ(names, (QStringList { "glEnd", "glLoadIdentity", "glFinish" }));
}

TEST(XmlHandler, ReaderKeepsTheNameAndTypeTextsOfAVariableAsWritten)
{
    const QString text = QString(Header) +
        "<tarnel-project><variables>"
        "<variable name=\"9 not an identifier\" type=\"GLvoid*\" value=\"1\"/>"
        "<variable name=\"f\" type=\"glfloat\" value=\"1\"/>"
        "<variable name=\"g\" type=\"GLfloat\" value=\"abc\"/>"
        "<variable name=\"h\" type=\"GLubyte\" value=\"300\"/>"
        "</variables></tarnel-project>";
    QVector<SymbolicValue*> variables;
    Handler()->ReadVariables(Parse(text).documentElement(), variables);
    ASSERT_EQ(variables.size(), 4);
    EXPECT_EQ(variables.at(0)->GetName(), QStringLiteral("9 not an identifier"));
    EXPECT_EQ(variables.at(0)->GetValue()->GetType(), int(GLType_Any));
    EXPECT_EQ(variables.at(1)->GetValue()->GetType(), int(GLType_Any));
    EXPECT_EQ(variables.at(2)->GetValue()->GetType(), int(GLType_GLfloat));
    EXPECT_FALSE(variables.at(2)->GetValue()->IsValid());
    EXPECT_FALSE(variables.at(3)->GetValue()->IsValid());
    qDeleteAll(variables);
}

// ---------------------------------------------------------------- loading

TEST(ProjectFile, LoadReadsVariablesBeforeTheCallsThatNameThem)
{
    MakeKnownState();
    // The calls come first in the file; they still find the new variables.
    const QString text = QString(Header) +
        "<tarnel-project>"
        "<functions>"
        "<function functionId=\"1\"><parameter name=\"v\" type=\"GLfloat*\" value=\"w\"/></function>"
        "<function functionId=\"45\"><parameter value=\"n2\"/><parameter value=\"0\"/><parameter value=\"10\"/>"
        "<parameter value=\"SysVar_RenderingWidgetPosHeight\"/></function>"
        "<function functionId=\"1\"><parameter value=\"v\"/></function>"
        "</functions>"
        "<variables>"
        "<variable name=\"w\" type=\"GLfloat*\" value=\"1 1 0 1\"/>"
        "<variable name=\"n2\" type=\"GLint\" value=\"4\"/>"
        "<variable name=\"w\" type=\"GLint\" value=\"5\"/>"
        "</variables>"
        "</tarnel-project>";
    RecordingTarget target;
    ASSERT_TRUE(LoadText(text, target));
    EXPECT_EQ(target.m_Events, (QStringList { "stop", "clear calls", "variables 3", "call glColor4fv with 2 variables",
                                              "call glViewport with 2 variables" }));
    // The old variable v is gone, so the call that named it is not loaded;
    // the second w is refused as a duplicate.
    EXPECT_EQ(ProgramText(), QStringLiteral("glColor4fv( w );\nglViewport( n2, 0, 10, SysVar_RenderingWidgetPosHeight );"));
    EXPECT_EQ(Variables(), (QVector<VariableFacts> { { "w", GLType_GLfloatPtr, 4, true, "1 1 0 1" },
                                                      { "n2", GLType_GLint, 1, true, "4" } }));
    QVector<int> breakpoints;
    Model()->GetBreakpoints(breakpoints);
    EXPECT_TRUE(breakpoints.isEmpty());
}

TEST(ProjectFile, AnAcceptedRootReplacesEverythingWhateverItHolds)
{
    MakeKnownState();
    s_Stops = 0;
    ModelProjectLoadTarget target(&CountStop);
    // No document type either: it is not looked at.
    ASSERT_TRUE(LoadText("<tarnel-project><nothing/></tarnel-project>", target));
    EXPECT_EQ(s_Stops, 1);
    EXPECT_TRUE(Model()->IsEmpty());
    EXPECT_TRUE(UserVariableList::GetInstance()->IsEmpty());
}

TEST(ProjectFile, FailedLoadsChangeNothing)
{
    QTemporaryDir dir;
    MakeKnownState();
    WriteFile(dir.filePath("empty.xml"), QByteArray());
    WriteFile(dir.filePath("garbage.xml"), QByteArray("\x00\x01\xff not xml at all", 18));
    WriteFile(dir.filePath("truncated.xml"), QByteArray("<!DOCTYPE tarnel-project-file>\n<tarnel-project>\n <functions>\n"
                                                        "  <function functionId=\"6\"/>\n"));
    WriteFile(dir.filePath("mismatched.xml"), QByteArray("<tarnel-project><functions></variables></tarnel-project>"));
    WriteFile(dir.filePath("wrongroot.xml"), QByteArray("<!DOCTYPE tarnel-project-file>\n<project>\n <functions>\n"
                                                        "  <function functionId=\"6\"/>\n </functions>\n</project>\n"));
    WriteFile(dir.filePath("wrongcase.xml"), QByteArray("<Tarnel-Project><functions/></Tarnel-Project>"));
    WriteFile(dir.filePath("tworoots.xml"), QByteArray("<tarnel-project/><tarnel-project/>"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.xml"));

    s_Stops = 0;
    for (const QString& name : { QString(), dir.filePath("missing.xml"), dir.filePath("folder.xml"),
                                 dir.filePath("empty.xml"), dir.filePath("garbage.xml"), dir.filePath("truncated.xml"),
                                 dir.filePath("mismatched.xml"), dir.filePath("wrongroot.xml"),
                                 dir.filePath("wrongcase.xml"), dir.filePath("tworoots.xml") }) {
        RecordingTarget recording;
        EXPECT_FALSE(ProjectFile::Load(name, recording)) << name.toStdString();
        EXPECT_TRUE(recording.m_Events.isEmpty()) << name.toStdString();
        ModelProjectLoadTarget counting(&CountStop);
        EXPECT_FALSE(ProjectFile::Load(name, counting)) << name.toStdString();
        ExpectKnownState();
    }
    EXPECT_EQ(s_Stops, 0);
}

TEST(ProjectFile, ParseDocumentLeavesTheDocumentAloneOnFailure)
{
    QDomDocument document;
    ASSERT_TRUE(ProjectFile::ParseDocument("<tarnel-project><functions/></tarnel-project>", document));
    EXPECT_FALSE(ProjectFile::ParseDocument("<project/>", document));
    EXPECT_FALSE(ProjectFile::ParseDocument("<tarnel-project>", document));
    EXPECT_EQ(document.documentElement().tagName(), QStringLiteral("tarnel-project"));
    EXPECT_FALSE(document.documentElement().firstChildElement("functions").isNull());
}

// ---------------------------------------------------------------- saving

TEST(ProjectFile, SaveWritesUtf8AndReplacesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("project.xml");
    WriteFile(path, "old contents that are much longer than the new document will be, so that a file that was "
                    "only overwritten in place would keep a tail of them");
    AddVariable(QString::fromUtf8("\xC5\xBEivot"), GLType_GLint, "3");
    Append("glEnd");
    ASSERT_TRUE(ProjectFile::Save(path));

    const QByteArray bytes = ReadFile(path);
    EXPECT_EQ(QString::fromUtf8(bytes), Handler()->WriteProject());
    EXPECT_TRUE(bytes.contains("name=\"\xC5\xBEivot\""));
    EXPECT_FALSE(bytes.contains("old contents"));
    // Nothing is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "project.xml" });

    UserVariableList::GetInstance()->Clear();
    ModelProjectLoadTarget target;
    ASSERT_TRUE(ProjectFile::Load(path, target));
    ASSERT_EQ(Variables().size(), 1);
    EXPECT_EQ(Variables().at(0).name, QString::fromUtf8("\xC5\xBEivot"));
}

TEST(ProjectFile, FailedSaveLeavesWhatWasThere)
{
    QTemporaryDir dir;
    Append("glEnd");
    EXPECT_FALSE(ProjectFile::Save(QString()));
    EXPECT_FALSE(ProjectFile::Save(dir.filePath("no/such/folder/project.xml")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no")));

    // A folder in the file's place is not replaced.
    ASSERT_TRUE(QDir(dir.path()).mkpath("taken.xml/inside"));
    EXPECT_FALSE(ProjectFile::Save(dir.filePath("taken.xml")));
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.xml/inside")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList { "taken.xml" });
}
