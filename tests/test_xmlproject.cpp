// Project files: the document the writer makes, what the reader makes of
// every kind of element, round trips of arguments and variables, and files
// that cannot be loaded, which must leave everything as it was.

#include <gtest/gtest.h>

#include <iterator>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/GLTypes.h"
#include "program/ProjectFile.h"
#include "program/XmlHandler.h"
#include "tests/CallsTestSupport.h"

using namespace CallsTest;

namespace {

CallsModel* Model() { return CallsModel::GetInstance(); }
XmlHandler* Handler() { return XmlHandler::GetInstance(); }

const QString Header = "<!DOCTYPE tarnel-project-file>\n";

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
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).toAttr().name() + "=\"" + map.item(i).toAttr().value() + "\"";
    attributes.sort();
    QString text = QString(depth, ' ') + element.tagName();
    if (!attributes.isEmpty())
        text += " " + attributes.join(' ');
    text += "\n";
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += Canonical(child, depth + 1);
    return text;
}

QString ProgramText() { return Lines().join('\n'); }

QVector<int> Breakpoints()
{
    QVector<int> lines;
    Model()->GetBreakpoints(lines);
    return lines;
}

// A variable as "name type count valid [text]".
QString Facts(const SymbolicValue* variable)
{
    const GLValue* value = variable->GetValue();
    return QStringLiteral("%1 %2 %3 %4 [%5]")
        .arg(variable->GetName())
        .arg(value->GetType())
        .arg(value->GetCount())
        .arg(value->IsValid())
        .arg(value->ToString());
}

QStringList Variables()
{
    QStringList facts;
    for (const SymbolicValue* variable : UserVariableList::GetInstance()->GetVariables())
        facts << Facts(variable);
    return facts;
}

// Records what a load does, in order, and passes it on to the models.
class RecordingTarget : public ProjectLoadTarget
{
public:
    void StopStateMachine() override { m_Events << "stop", m_Models.StopStateMachine(); }
    void ClearCalls() override { m_Events << "clear calls", m_Models.ClearCalls(); }
    void ReplaceVariables(const QVector<SymbolicValue*>& variables) override
    {
        m_Events << QStringLiteral("variables %1").arg(variables.size());
        m_Models.ReplaceVariables(variables);
    }
    void AppendCall(OpenGLCall* call) override
    {
        // The variables that the call may name are listed by now.
        m_Events << QStringLiteral("call %1 with %2 variables")
                        .arg(call->GetFunction()->GetName())
                        .arg(UserVariableList::GetInstance()->GetVariables().size());
        m_Models.AppendCall(call);
    }
    QStringList m_Events;

private:
    ModelProjectLoadTarget m_Models;
};

// Saves the project to the file and loads it back over a changed program
// and variable list.
void SaveAndLoad(const QString& path)
{
    ASSERT_TRUE(ProjectFile::Save(path));
    Model()->ClearItems();
    UserVariableList::GetInstance()->Clear();
    AddVariable("other", GLType_GLint, "1");
    Append("glEnd");
    ModelProjectLoadTarget target;
    ASSERT_TRUE(ProjectFile::Load(path, target));
}

int s_Stops = 0;
void CountStop() { ++s_Stops; }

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

// The program's lines and the variables' facts after the document went
// through the whole-document reader (the parsed tree handed to the commit)
// or through a load; "refused" when it was not taken.
QStringList Outcome(const QByteArray& bytes, bool wholeDocument)
{
    Model()->ClearItems();
    UserVariableList::GetInstance()->Clear();
    ModelProjectLoadTarget target;
    QDomDocument document;
    if (wholeDocument ? !ProjectFile::ParseDocument(bytes, document) : !ProjectFile::LoadBytes(bytes, target))
        return { "refused" };
    if (wholeDocument)
        ProjectFile::Commit(document, target);
    return Lines() + Variables();
}

void ExpectKnownState()
{
    EXPECT_EQ(ProgramText(), QStringLiteral("glBegin( GL_LINES );\nglColor4fv( v );\nglEnd( );"));
    EXPECT_EQ(Variables(), QStringList({ "v 19 4 1 [1 2 3 4]", "n 5 1 1 [9]" }));
    EXPECT_EQ(Breakpoints(), QVector<int> { 1 });
}

} // namespace

// ---------------------------------------------------------------- writing

TEST(XmlHandler, EmptyProjectIsTheDocumentTypeAndAnEmptyRoot)
{
    EXPECT_EQ(Handler()->WriteProject(), Header + "<tarnel-project/>\n");
}

TEST(XmlHandler, WritesOneFunctionPerCallWithItsParametersOnePerLine)
{
    Append("glBegin", { "GL_TRIANGLES" });
    Append("glEnd");
    const QString written = Handler()->WriteProject();
    EXPECT_TRUE(written.startsWith(Header));
    EXPECT_EQ(Canonical(Parse(written).documentElement()), QStringLiteral("tarnel-project\n"
                                                       " functions\n"
                                                       "  function functionId=\"5\"\n"
                                                       "   parameter name=\"mode\" type=\"GLenum\" value=\"GL_TRIANGLES\"\n"
                                                       "  function functionId=\"6\"\n"));
    // One element per line, one blank of indentation per level; no XML
    // declaration and no empty variables block.
    const QStringList lines = written.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.mid(1, 2), QStringList({ "<tarnel-project>", " <functions>" }));
    EXPECT_TRUE(lines.at(3).startsWith("  <function functionId=\"5\">"));
    EXPECT_TRUE(lines.at(4).startsWith("   <parameter "));
    EXPECT_EQ(lines.mid(5), QStringList({ "  </function>", "  <function functionId=\"6\"/>", " </functions>",
                                          "</tarnel-project>" }));
}

TEST(XmlHandler, WritesEveryArgumentAsItsTextWithTheParameterTypeAndRegionsAsTheirCalls)
{
    AddVariable("m", GLType_GLfloatPtr, "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
    Append("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT" });
    Append("glLoadMatrixf", { "m" });
    Append("glViewport", { "0", "-2", "SysVar_RenderingWidgetPosWidth", "SysVar_RenderingWidgetPosHeight" });
    Append("glClearColor", { "0.1", "0.333333", "2.5e+06", "1e-05" });
    Model()->MakeRegion(1, 2, "inner");
    Model()->MakeRegion(0, 1, "outer");
    ASSERT_EQ(Model()->Count(), 2);
    EXPECT_EQ(Canonical(Parse(Handler()->WriteProject()).documentElement()),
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
    EXPECT_EQ(Canonical(Parse(Handler()->WriteProject()).documentElement()),
              QStringLiteral("tarnel-project\n"
                             " variables\n"
                             "  variable name=\"a\" type=\"GLfloat*\" value=\"1 2.5 -3\"\n"
                             "  variable name=\"never\" type=\"GLdouble\" value=\"0\"\n"
                             "  variable name=\"flag\" type=\"GLboolean\" value=\"GL_TRUE\"\n"));
}

// ---------------------------------------------------------------- round trips

TEST(XmlHandler, EveryArgumentKindSurvivesASaveAndALoadButBreakpointsAndRegionsDoNot)
{
    QTemporaryDir dir;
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
    for (const auto& entry : program)
        Append(entry.first, entry.second);
    auto kinds = []() {
        QStringList all;
        for (int line = 0; line < Model()->Count(); ++line) {
            for (int i = 0; i < Model()->GetCall(line)->GetFunction()->GetParamCount(); ++i)
                all << QString::number(Model()->GetCall(line)->GetParam(i)->GetKind());
        }
        return all;
    };
    const QStringList kindsBefore = kinds();
    const QString before = ProgramText();
    const QStringList variablesBefore = Variables();
    Model()->ToggleBreakpoint(0);
    Model()->MakeRegion(3, 4, "body");
    SaveAndLoad(dir.filePath("kinds.xml"));

    EXPECT_EQ(ProgramText(), before);
    EXPECT_EQ(Variables(), variablesBefore);
    EXPECT_TRUE(Breakpoints().isEmpty());
    EXPECT_EQ(kinds(), kindsBefore);
    // The loaded call names the loaded variable, not a copy of its text.
    GLfloat* elements = nullptr;
    GLfloat* listed = nullptr;
    int count = 0;
    Model()->GetCall(6)->GetParam(0)->GetValue()->GetGLfloatArray(elements, count);
    EXPECT_EQ(count, 4);
    UserVariableList::GetInstance()->FindByName("v")->GetValue()->GetGLfloatArray(listed, count);
    EXPECT_NE(elements, nullptr);
    EXPECT_EQ(elements, listed);
}

TEST(XmlHandler, EveryVariableTypeSurvivesASaveAndALoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("types.xml");
    const QStringList samples { "",        "GL_FALSE", "-7",      "-300",    "-70000",        "0.1",   "0.75",
                                "0.333333333333333", "1", "200", "65535", "4294967295",    "",      "1 0",
                                "-1 2 -3", "-2 4 -6", "1 -2 3",  "1e-05 2.5e+06", "0.5 1", "0.1 -1e+100",
                                "0 1",     "0 255 7", "1 65535", "0 4294967295" };
    QStringList names;
    GLTypes::GetInstance()->GetTypeNames(names);
    ASSERT_EQ(names.size(), samples.size());
    for (int i = 0; i < names.size(); ++i)
        AddVariable(QStringLiteral("t%1").arg(i), GLTypes::GetInstance()->TypeFromName(names.at(i)), samples.at(i));
    const QStringList before = Variables();
    ASSERT_EQ(before.size(), 24);
    EXPECT_EQ(before.at(2), QStringLiteral("t2 3 1 1 [-7]"));
    EXPECT_EQ(before.at(17), QStringLiteral("t17 19 2 1 [1e-05 2.5e+06]"));
    // A GLenum or GLbitfield variable is written without a value and reads
    // back unset, which is how it was made; every other one comes back whole.
    SaveAndLoad(path);
    EXPECT_EQ(Variables(), before);
}

// ---------------------------------------------------------------- reading

TEST(XmlHandler, ReaderMatchesArgumentsByPositionAndSkipsCallsThatCannotBeMade)
{
    const QString text = Header +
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
        lines << LineOf(call);
    EXPECT_EQ(lines, (QStringList { "glBegin( GL_QUADS );", "glColor3b( 1, 2, 3 );", "glColor3b( 4, 5, 6 );",
                                    "glEnd( );" }));
}

TEST(XmlHandler, ReaderTakesTheElementChildrenOfEveryBlockInOrderAndKeepsTheTextsAsWritten)
{
    const QString text = Header +
        "<tarnel-project><!-- a note -->stray text"
        "<variables><variable name=\"a\" type=\"GLint\" value=\"1\"/></variables>"
        "<functions>text<!-- before --><function functionId=\"54\">"
        "<parameter value=\"1\"/><!-- between -->x<parameter value=\"0.5\"/><parameter value=\"0\"/>"
        "<parameter value=\"1\"/></function></functions>"
        "<other><function functionId=\"4\"/><variable name=\"x\" type=\"GLint\" value=\"1\"/></other>"
        "<functions><function functionId=\"10\"/><function functionId=\"4\"/></functions>"
        "<variables> <!-- more --> text <item name=\"b\" type=\"GLdouble*\" value=\"1 2\"/><variable/>"
        "<variable name=\"9 not an identifier\" type=\"GLvoid*\" value=\"1\"/>"
        "<variable name=\"f\" type=\"glfloat\" value=\"1\"/>"
        "<variable name=\"g\" type=\"GLfloat\" value=\"abc\"/>"
        "<variable name=\"h\" type=\"GLubyte\" value=\"300\"/></variables>"
        "</tarnel-project>";
    QVector<SymbolicValue*> variables;
    Handler()->ReadVariables(Parse(text).documentElement(), variables);
    // No attributes give the empty name and type 26; a type name that is not
    // one of the list's, in any letter case, is type 26 too; a value that
    // does not suit the type leaves it unset.
    const QStringList expected { "a 5 1 1 [1]", "b 21 2 1 [1 2]", " 26 ", "9 not an identifier 26 ", "f 26 ",
                                 "g 6 ", "h 10 " };
    ASSERT_EQ(variables.size(), expected.size());
    for (int i = 0; i < variables.size(); ++i) {
        const QString facts = Facts(variables.at(i));
        EXPECT_TRUE(expected.at(i).endsWith(']') ? facts == expected.at(i)
                                                 : facts.startsWith(expected.at(i)) && facts.contains(" 0 ["))
            << facts.toStdString();
    }
    qDeleteAll(variables);

    QVector<OpenGLCall*> calls;
    Handler()->ReadFunctions(Parse(text).documentElement(), calls);
    QStringList lines;
    for (OpenGLCall* call : calls)
        lines << LineOf(call);
    EXPECT_EQ(lines, (QStringList { "glColor4f( 1, 0.5, 0, 1 );", "glLoadIdentity( );", "glFinish( );" }));
}

// ---------------------------------------------------------------- loading

TEST(ProjectFile, LoadReadsVariablesBeforeTheCallsThatNameThem)
{
    MakeKnownState();
    // The calls come first in the file; they still find the new variables.
    const QString text = Header +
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
    ASSERT_TRUE(ProjectFile::LoadBytes(text.toUtf8(), target));
    EXPECT_EQ(target.m_Events, (QStringList { "stop", "clear calls", "variables 3", "call glColor4fv with 2 variables",
                                              "call glViewport with 2 variables" }));
    // The old variable v is gone, so the call that named it is not loaded;
    // the second w is refused as a duplicate.
    EXPECT_EQ(ProgramText(),
              QStringLiteral("glColor4fv( w );\nglViewport( n2, 0, 10, SysVar_RenderingWidgetPosHeight );"));
    EXPECT_EQ(Variables(), QStringList({ "w 19 4 1 [1 1 0 1]", "n2 5 1 1 [4]" }));
    EXPECT_TRUE(Breakpoints().isEmpty());

    // Any accepted root replaces everything, without a document type too.
    s_Stops = 0;
    ModelProjectLoadTarget counting(&CountStop);
    ASSERT_TRUE(ProjectFile::LoadBytes("<tarnel-project><nothing/></tarnel-project>", counting));
    EXPECT_EQ(s_Stops, 1);
    EXPECT_TRUE(Model()->IsEmpty());
    EXPECT_TRUE(UserVariableList::GetInstance()->IsEmpty());
}

TEST(ProjectFile, LoadGivesWhatTheWholeDocumentGives)
{
    const QByteArray body =
        "<functions><function functionId=\"54\"><parameter value=\"1\"/><parameter value=\" 0.5\"/>"
        "<parameter value=\"0\"/><parameter value=\"1\"/></function>"
        "<function functionId=\"1\"><p value=\"v\"><deeper value=\"x\"/></p></function>"
        "<function functionId=\"3\"><parameter value=\"GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT\"/></function>"
        "<function functionId=\"45\"><parameter value=\"n\"/><parameter value=\"0\"/><parameter value=\"10\"/>"
        "<parameter value=\"SysVar_RenderingWidgetPosHeight\"/></function>"
        "<function functionId=\"5\"><parameter value=\"GL_NOPE\"/></function><function/><f functionId=\"6\"/>"
        "</functions>";
    const QByteArray variables =
        "<variables><variable name=\"v\" type=\"GLfloat*\" value=\"1 2 3 4\"/><variable name=\"n\" "
        "type=\"GLint\" value=\"7\"/><variable name=\"n\" type=\"GLint\" value=\"8\"/><variable/></variables>";
    const struct
    {
        QByteArray document;
        bool taken;
    } cases[] = {
        { "<!DOCTYPE tarnel-project-file>\n<tarnel-project>" + body + variables + "</tarnel-project>", true },
        // Variables between two blocks of functions.
        { "<tarnel-project>" + body + variables + body + "</tarnel-project>", true },
        // Comments, text, processing instructions, references and blocks
        // of other names, in any order and number.
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tarnel-project a=\"1\"><!-- x -->text<?pi x?>" + variables
              + "<other><function functionId=\"4\"/></other>" + body
              + "<functions><function functionId=\"&#52;\"/><function functionId=\"54\">"
                "<parameter value=\"&#49;\"/><parameter value=\"0\"/><parameter value=\"0\"/>"
                "<parameter value=\"1\"/></function></functions><variables><variable name=\"&lt;a&gt;\" "
                "type=\"GLint\" value=\"1\"/></variables><![CDATA[<functions/>]]></tarnel-project>",
          true },
        // Values spread over lines, names with a prefix.
        { "<tarnel-project><functions><function functionId=\"54\"><parameter value=\"1\"/><parameter "
          "value=\"0\"/><parameter value=\"0\"/><parameter value=\"1\n\"/></function></functions><x:variables>"
          "<variable name=\"a\" type=\"GLint\" value=\"1\"/></x:variables></tarnel-project>",
          true },
        // A repeated attribute is left to the document parser, which takes it.
        { "<tarnel-project><functions><function functionId=\"4\" functionId=\"6\"/></functions></tarnel-project>",
          true },
        { "\xef\xbb\xbf<tarnel-project><variables><variable name=\"\xc3\xa9\" type=\"GLint\" value=\"2\"/>"
          "</variables></tarnel-project>",
          true },
        { "<tarnel-project><functions><function functionId=\"4\"/></functions>", false },
        { "<project><functions><function functionId=\"4\"/></functions></project>", false },
        { "<tarnel-project/>trailing", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        const QStringList whole = Outcome(c.document, true);
        EXPECT_EQ(Outcome(c.document, false), whole);
        EXPECT_EQ(whole != QStringList { "refused" }, c.taken);
    }
    Model()->ClearItems();
}

TEST(ProjectFile, FailedLoadsChangeNothing)
{
    MakeKnownState();
    QTemporaryDir dir;
    const std::pair<const char*, QByteArray> files[] = {
        { "empty.xml", QByteArray() },
        { "garbage.xml", QByteArray("\x00\x01\xff not xml at all", 18) },
        { "truncated.xml", "<!DOCTYPE tarnel-project-file>\n<tarnel-project>\n <functions>\n  <function functionId=\"6\"/>\n" },
        { "mismatched.xml", "<tarnel-project><functions></variables></tarnel-project>" },
        { "wrongroot.xml", "<!DOCTYPE tarnel-project-file>\n<project>\n <functions>\n  <function functionId=\"6\"/>\n"
                           " </functions>\n</project>\n" },
        { "wrongcase.xml", "<Tarnel-Project><functions/></Tarnel-Project>" },
        { "tworoots.xml", "<tarnel-project/><tarnel-project/>" },
    };
    QStringList paths { QString(), dir.filePath("missing.xml"), dir.filePath("folder.xml") };
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.xml"));
    for (const auto& file : files) {
        WriteFile(dir.filePath(file.first), file.second);
        paths << dir.filePath(file.first);
    }
    s_Stops = 0;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        RecordingTarget recording;
        EXPECT_FALSE(ProjectFile::Load(path, recording));
        EXPECT_TRUE(recording.m_Events.isEmpty());
        ModelProjectLoadTarget counting(&CountStop);
        EXPECT_FALSE(ProjectFile::Load(path, counting));
        ExpectKnownState();
    }
    EXPECT_EQ(s_Stops, 0);

    // A refused document leaves the one it was to fill alone.
    QDomDocument document;
    ASSERT_TRUE(ProjectFile::ParseDocument("<tarnel-project><functions/></tarnel-project>", document));
    EXPECT_FALSE(ProjectFile::ParseDocument("<project/>", document));
    EXPECT_FALSE(ProjectFile::ParseDocument("<tarnel-project>", document));
    EXPECT_EQ(document.documentElement().tagName(), QStringLiteral("tarnel-project"));
    EXPECT_FALSE(document.documentElement().firstChildElement("functions").isNull());
}

// ---------------------------------------------------------------- saving

TEST(ProjectFile, SaveWritesUtf8AndReplacesTheOldFileOrFailsLeavingWhatWasThere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("project.xml");
    WriteFile(path, "old contents that are much longer than the new document will be, so that a file that was "
                    "only overwritten in place would keep a tail of them");
    const QString name = QString::fromUtf8("\xC5\xBEivot");
    AddVariable(name, GLType_GLint, "3");
    Append("glEnd");
    ASSERT_TRUE(ProjectFile::Save(path));
    const QByteArray bytes = ReadFile(path);
    EXPECT_EQ(QString::fromUtf8(bytes), Handler()->WriteProject());
    EXPECT_TRUE(bytes.contains("name=\"\xC5\xBEivot\""));
    EXPECT_FALSE(bytes.contains("old contents"));
    // Nothing is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "project.xml" });
    SaveAndLoad(path);
    EXPECT_EQ(Variables(), QStringList { name + " 5 1 1 [3]" });

    EXPECT_FALSE(ProjectFile::Save(QString()));
    EXPECT_FALSE(ProjectFile::Save(dir.filePath("no/such/folder/project.xml")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no")));
    // A folder in the file's place is not replaced.
    ASSERT_TRUE(QDir(dir.path()).mkpath("taken.xml/inside"));
    EXPECT_FALSE(ProjectFile::Save(dir.filePath("taken.xml")));
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.xml/inside")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({ "project.xml", "taken.xml" }));
}
