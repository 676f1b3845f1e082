// Project files: the written document, both readers, round trips, and
// failed or crafted loads and saves, which must leave everything as it was.

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/GLTypes.h"
#include "core/MemorySteps.h"
#include "program/ProjectFile.h"
#include "program/ProjectFileCheck.h"
#include "program/XmlHandler.h"
#include "tests/CallsTestSupport.h"

using namespace CallsTest;

static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

CallsModel* Model()
{
    return CallsModel::GetInstance();
}
UserVariableList* List()
{
    return UserVariableList::GetInstance();
}

// An empty program and variable list, also when tests share a process.
void Fresh()
{
    CallsModel::DestroyInstance();
    UserVariableList::DestroyInstance();
}

const QString Header = "<!DOCTYPE tarnel-project-file>\n";
// What saving the program of every argument kind and a variable of every type gives, byte for byte.
const QByteArray Reference = R"(<!DOCTYPE tarnel-project-file>
<tarnel-project>
 <functions>
  <function functionId="0">
   <parameter type="GLbyte" name="red" value="-128"/>
   <parameter type="GLbyte" name="green" value="127"/>
   <parameter type="GLbyte" name="blue" value="3"/>
  </function>
  <function functionId="5">
   <parameter type="GLenum" name="mode" value="GL_TRIANGLE_FAN"/>
  </function>
  <function functionId="3">
   <parameter type="GLbitfield" name="mask" value="GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"/>
  </function>
  <function functionId="45">
   <parameter type="GLint" name="x" value="t4"/>
   <parameter type="GLint" name="y" value="SysVar_RenderingWidgetPosX"/>
   <parameter type="GLint" name="width" value="0"/>
   <parameter type="GLint" name="height" value="240"/>
  </function>
  <function functionId="1">
   <parameter type="GLfloat*" name="v" value="t17"/>
  </function>
  <function functionId="6"/>
 </functions>
 <variables>
  <variable type="GLenum" name="t0" value="0"/>
  <variable type="GLboolean" name="t1" value="GL_FALSE"/>
  <variable type="GLbyte" name="t2" value="-7"/>
  <variable type="GLshort" name="t3" value="-300"/>
  <variable type="GLint" name="t4" value="-70000"/>
  <variable type="GLfloat" name="t5" value="0.1"/>
  <variable type="GLclampf" name="t6" value="0.75"/>
  <variable type="GLdouble" name="t7" value="0.333333333333333"/>
  <variable type="GLclampd" name="t8" value="1"/>
  <variable type="GLubyte" name="t9" value="200"/>
  <variable type="GLushort" name="t10" value="65535"/>
  <variable type="GLuint" name="t11" value="4294967295"/>
  <variable type="GLbitfield" name="t12" value="0"/>
  <variable type="GLboolean*" name="t13" value="0"/>
  <variable type="GLbyte*" name="t14" value="-1 2 -3"/>
  <variable type="GLshort*" name="t15" value="-2 4 -6"/>
  <variable type="GLint*" name="t16" value="1 -2 3"/>
  <variable type="GLfloat*" name="t17" value="1e-05 2.5e+06 0 1"/>
  <variable type="GLclampf*" name="t18" value="0.5 1"/>
  <variable type="GLdouble*" name="t19" value="0.1 -1e+100"/>
  <variable type="GLclampd*" name="t20" value="0 1"/>
  <variable type="GLubyte*" name="t21" value="0 255 7"/>
  <variable type="GLushort*" name="t22" value="1 65535"/>
  <variable type="GLuint*" name="t23" value="0 4294967295"/>
  <variable type="GLint" name="život" value="3"/>
 </variables>
</tarnel-project>
)";

// Every kind of argument, a call without one and a variable of every type, one not ASCII.
void ReferenceProgram()
{
    const QStringList samples { "",        "GL_FALSE",
                                "-7",      "-300",
                                "-70000",  "0.1",
                                "0.75",    "0.333333333333333",
                                "1",       "200",
                                "65535",   "4294967295",
                                "",        "1 0",
                                "-1 2 -3", "-2 4 -6",
                                "1 -2 3",  "1e-05 2.5e+06 0 1",
                                "0.5 1",   "0.1 -1e+100",
                                "0 1",     "0 255 7",
                                "1 65535", "0 4294967295" };
    QStringList types;
    GLTypes::GetInstance()->GetTypeNames(types);
    ASSERT_EQ(types.size(), samples.size());
    for (int i = 0; i < types.size(); ++i)
        AddVariable(QStringLiteral("t%1").arg(i), GLTypes::GetInstance()->TypeFromName(types[i]), samples[i]);
    AddVariable(QString::fromUtf8("\xC5\xBEivot"), GLType_GLint, "3");
    Append("glColor3b", { "-128", "127", "3" });
    Append("glBegin", { "GL_TRIANGLE_FAN" });
    Append("glClear", { "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT" });
    Append("glViewport", { "t4", "SysVar_RenderingWidgetPosX", "0", "240" });
    Append("glColor4fv", { "t17" });
    Append("glEnd");
}

// The bytes this process has read from files so far; a count that cannot be read fails the test.
qint64 BytesRead()
{
    QFile io("/proc/self/io"); // "rchar: " comes first
    const bool opened = io.open(QIODevice::ReadOnly);
    EXPECT_TRUE(opened) << "/proc/self/io";
    return io.readLine().mid(7).trimmed().toLongLong();
}

// The variables as "name type count [text]", or "name type -" when unset.
QStringList Variables()
{
    QStringList facts;
    for (const SymbolicValue* variable : List()->GetVariables()) {
        const GLValue* value = variable->GetValue();
        facts << (value->IsValid() ? QStringLiteral("%1 [%2]").arg(value->GetCount()).arg(value->ToString())
                                   : QStringLiteral("-"))
                     .prepend(QStringLiteral("%1 %2 ").arg(variable->GetName()).arg(value->GetType()));
    }
    return facts;
}

// The program's lines, the variables and the lines with a breakpoint.
QStringList State()
{
    QVector<int> lines;
    QStringList state = Lines() + Variables();
    for (Model()->GetBreakpoints(lines); !lines.isEmpty(); lines.removeFirst())
        state << QStringLiteral("breakpoint %1").arg(lines.first());
    return state;
}

// Records what a load does, in order, with the numbers of calls and variables that the models hold then, and
// passes it on to the models.
struct RecordingTarget : ProjectLoadTarget
{
    void Note(const QString& event)
    {
        m_Events << event + QStringLiteral(", program %1/%2").arg(Model()->Count()).arg(List()->GetVariables().size());
    }
    void PrepareCalls(const QVector<CallsModelItem*>& items) override
    {
        Note(QStringLiteral("%1 calls").arg(items.size()));
    }
    void PrepareVariables(const QVector<SymbolicValue*>& list) override
    {
        Note(QStringLiteral("%1 variables").arg(list.size()));
    }
    void PrepareStop() override { Note("prepare stop"); }
    void ShowVariables() override
    {
        Note("show variables");
        m_Models.ShowVariables();
    }
    void ShowCalls() override { Note("show calls"); }
    void StopStateMachine() override
    {
        Note("stop");
        m_Models.StopStateMachine();
    }
    void ShowAgain() override
    {
        Note("again");
        m_Models.ShowAgain();
    }
    void CloseWayBack() override { Note("close"); }
    QStringList m_Events;
    ModelProjectLoadTarget m_Models;
};

QByteArray Project(const QByteArray& body)
{
    return "<tarnel-project>" + body + "</tarnel-project>";
}

QByteArray Call(const QByteArray& id, const QByteArrayList& values)
{
    const QByteArray args = values.isEmpty() ? QByteArray()
                                             : "<parameter value=\"" + values.join("\"/><parameter value=\"") + "\"/>";
    return "<function functionId=\"" + id + "\">" + args + "</function>";
}

// A glBegin call nested depth levels deep, counting the root as the first.
QByteArray Nested(int depth)
{
    const QByteArray inner = QByteArray("<x>").repeated(depth - 4) + QByteArray("</x>").repeated(depth - 4);
    return Project("<functions><function functionId=\"5\"><parameter value=\"GL_POINTS\">" + inner
                   + "</parameter></function></functions>");
}

// The UTF-8 text in UTF-8 (width 1), UTF-16 (2) or UTF-32 (4), in either byte order, after a byte order mark or not.
QByteArray Encoded(const QByteArray& text, int width, bool bigEndian = false, bool mark = true)
{
    const QString marked = (mark ? QString(QChar(QChar::ByteOrderMark)) : QString()) + QString::fromUtf8(text);
    QByteArray bytes = width == 1 ? marked.toUtf8() : QByteArray();
    for (const uint c : width == 1 ? QVector<uint>() : marked.toUcs4())
        for (int i = 0; i < width; ++i)
            bytes += char(c >> (8 * (bigEndian ? width - 1 - i : i)) & 0xff);
    return bytes;
}

// The text in UTF-16 after a byte order mark, in the machine's byte order, as it stands: an unpaired surrogate
// stays one.
QByteArray Utf16(const QString& text)
{
    const QString marked = QChar(QChar::ByteOrderMark) + text;
    return QByteArray(reinterpret_cast<const char*>(marked.utf16()), marked.size() * 2);
}

// A variable with as many attributes in all.
QByteArray Attributes(int count)
{
    QByteArray extra;
    for (int i = 3; i < count; ++i)
        extra += " x" + QByteArray::number(i) + "=\"\"";
    return Project("<variables><variable name=\"a\" type=\"GLint\" value=\"1\"" + extra + "/></variables>");
}

// Opens a writer on the pipe whenever a reader waits on it; tells whether one did.
struct PipeWatch
{
    explicit PipeWatch(const QByteArray& path)
        : m_Thread([this, path]() {
            for (; !m_Stop; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
                const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_ReaderBlocked = true;
                    ::close(fd);
                }
            }
        })
    {
    }
    ~PipeWatch()
    {
        m_Stop = true;
        m_Thread.join();
    }
    std::atomic<bool> m_Stop { false }, m_ReaderBlocked { false };
    std::thread m_Thread;
};

// Saves the project and loads it back over a changed program and list.
void SaveAndLoad(const QString& path)
{
    const bool saved = ProjectFile::Save(path);
    ASSERT_TRUE(saved) << path.toStdString();
    Model()->ClearItems();
    List()->Clear();
    AddVariable("other", GLType_GLint, "1");
    Append("glEnd");
    ModelProjectLoadTarget target;
    const bool loaded = ProjectFile::Load(path, target);
    ASSERT_TRUE(loaded) << path.toStdString();
}

// What the document loads as through either reader; "refused" when not taken.
QStringList Outcome(const QByteArray& bytes, bool wholeDocument)
{
    Model()->ClearItems();
    List()->Clear();
    ModelProjectLoadTarget target;
    if (!wholeDocument) {
        if (!ProjectFile::LoadBytes(bytes, target))
            return { "refused" };
        return State();
    }
    QDomDocument document;
    if (!ProjectFile::ParseDocument(bytes, document))
        return { "refused" };
    ProjectFile::Commit(document, target);
    return State();
}

} // namespace

TEST(ProjectFile, BothReadersTakeTheElementChildrenOfEveryBlockAndSkipWhatCannotBeMade)
{
    Fresh();
    QByteArrayList names;
    for (int i = 0; i < 10000; ++i)
        names << (i % 2 ? "GL_DEPTH_BUFFER_BIT" : "GL_COLOR_BUFFER_BIT");
    const QByteArray chain = names.join(" | ");
    // Names that no document can hold: a surrogate without its other half, which a UTF-16 file can hold as it is;
    // a tab is a character like any other.
    const QByteArray unholdable = Utf16(
        QStringLiteral("<tarnel-project><variables><variable name=\"a") + QChar(0xD800)
        + QStringLiteral("\" type=\"GLint\" value=\"1\"/><variable name=\"b") + QChar(0xDC00)
        + QStringLiteral("\" type=\"GLint\" value=\"2\"/><variable name=\"d&#xE9;&#x9;\" type=\"GLint\" "
                         "value=\"4\"/></variables></tarnel-project>"));
    const struct
    {
        QByteArray document;
        QStringList loaded;
    } rows[] = {
        // Arguments go by position; calls that do not fit are skipped; a missing id is 0. Variables may come
        // after the calls that name them; a repeated name is refused. Comments, text, PIs, references and CDATA
        // are skipped anywhere. Other type names are type 26; a value that does not suit leaves a variable unset.
        { Project(
              "<functions><function functionId=\"5\"><parameter name=\"wrong\" type=\"GLint\" value=\"GL_QUADS\"/>"
              "</function><function functionId=\""
              + QByteArray::number(OpenGLFunctionCount) + "\"/><function functionId=\""
              + QByteArray::number(NoOpenGLFunction) + "\"/><function functionId=\"-1\"/><function/>"
              + Call("6", { "1" }) + Call("54", { "1", "0", "0" }) + Call("5", { "GL_NOPE" })
              + "<function functionId=\"5\"><parameter/></function>" + Call("", { "1", "2", "3" })
              + "<function functionId=\"x\"><p value=\"4\"/><p value=\"5\"><deeper value=\"9\"/></p><p value=\"6\"/>"
                "</function><call functionId=\"6\"/></functions>"),
          { "glBegin( GL_QUADS );", "glColor3b( 1, 2, 3 );", "glColor3b( 4, 5, 6 );", "glEnd( );" } },
        { Header.toUtf8() + "<tarnel-project><functions>" + Call("1", { "v" })
              + "</functions><variables>"
                "<variable name=\"v\" type=\"GLfloat*\" value=\"1 2 3 4\"/><variable name=\"n\" type=\"GLint\" "
                "value=\"7\"/>"
                "<variable name=\"n\" type=\"GLint\" value=\"8\"/></variables><functions>"
              + Call("45", { "n", "0", "10", "SysVar_RenderingWidgetPosHeight" }) + "</functions></tarnel-project>",
          { "glColor4fv( v );", "glViewport( n, 0, 10, SysVar_RenderingWidgetPosHeight );", "v 19 4 [1 2 3 4]",
            "n 5 1 [7]" } },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tarnel-project a=\"1\"><!-- x -->text<?pi x?>"
          "<other><function functionId=\"4\"/><variable name=\"x\" type=\"GLint\" value=\"1\"/></other>"
          "<functions>text<!-- y --><function functionId=\"&#52;\"/><function functionId=\"54\"><parameter "
          "value=\"&#49;\"/><!-- z -->x<parameter value=\"0.5\"/><parameter value=\"0\"/><parameter value=\"1\n\"/>"
          "</function></functions><variables> <!-- w --> text <item name=\"&lt;a&gt;\" type=\"GLint\" value=\"1\"/>"
          "</variables><![CDATA[<functions/>]]><x:functions><function "
          "functionId=\"4\"/></x:functions></tarnel-project>",
          { "glFinish( );", "glColor4f( 1, 0.5, 0, 1 );", "<a> 5 1 [1]" } },
        { "\xef\xbb\xbf<tarnel-project><variables><variable name=\"f\" type=\"glfloat\" value=\"1\"/>"
          "<variable name=\"p\" type=\"GLvoid*\" value=\"1\"/><variable name=\"g\" type=\"GLfloat\" value=\"abc\"/>"
          "<variable name=\"h\" type=\"GLubyte\" value=\"300\"/><variable name=\"\xc3\xa9\" type=\"GLint\" "
          "value=\"2\"/></variables></tarnel-project>",
          { "f 26 -", "p 26 -", "g 6 -", "h 10 -", QString::fromUtf8("\xc3\xa9 5 1 [2]") } },
        // Sixteen levels are read; an id beyond the int range is unknown; an OR of thousands of constants is read.
        { Nested(16), { "glBegin( GL_POINTS );" } },
        { Project("<functions>" + Call("4294967301", { "1", "2", "3" })
                  + Call("99999999999999999999", { "1", "2", "3" }) + Call("-2147483649", { "1", "2", "3" })
                  + Call(" 5 ", { "GL_LINES" }) + Call("3", { chain }) + "</functions>"),
          { "glBegin( GL_LINES );", "glClear( " + QString::fromLatin1(chain) + " );" } },
        { "<tarnel-project><functions><function functionId=\"4\"/></functions>", { "refused" } },
        { "<project><functions><function functionId=\"4\"/></functions></project>", { "refused" } },
        { "<tarnel-project/>trailing", { "refused" } },
        // A root that holds nothing usable is an empty project; a block's name with a prefix is another name.
        { Project("<nothing/>"), {} },
        { Project("<x:variables><variable name=\"a\" type=\"GLint\" value=\"1\"/></x:variables>"), {} },
        // Every block of variables is read, in order; an entry without attributes is an unset variable of type
        // 26 with the empty name.
        { Project("<variables><variable name=\"a\" type=\"GLint\" value=\"1\"/></variables><functions>" + Call("6", {})
                  + "</functions><variables><variable name=\"b\" type=\"GLint\" value=\"2\"/><variable/>"
                    "</variables>"),
          { "glEnd( );", "a 5 1 [1]", "b 5 1 [2]", " 26 -" } },
        // A name that no document can hold is refused, so that what is saved loads again; a reference to a
        // character that no document can hold is refused with the whole file.
        { unholdable, { QString::fromUtf8("d\xc3\xa9\t 5 1 [4]") } },
        { Project("<variables><variable name=\"a&#xD800;\" type=\"GLint\" value=\"1\"/></variables>"), { "refused" } },
        { Project("<variables><variable name=\"b&#xFFFE;\" type=\"GLint\" value=\"2\"/></variables>"), { "refused" } },
        { Project("<variables><variable name=\"c&#x1;\" type=\"GLint\" value=\"3\"/></variables>"), { "refused" } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.document.left(300).toStdString());
        const QStringList whole = Outcome(row.document, true);
        EXPECT_EQ(whole, row.loaded);
        const QStringList streamed = Outcome(row.document, false);
        EXPECT_EQ(streamed, row.loaded);
    }
    // What is read of such names saves and loads again.
    const QStringList kept = Outcome(unholdable, false);
    QTemporaryDir dir;
    SaveAndLoad(dir.filePath("again.xml"));
    EXPECT_EQ(State(), kept);
}

TEST(ProjectFile, CraftedFilesAreRefusedAndChangeNothingOrLoadWithTheVariablesFirst)
{
    Fresh();
    AddVariable("v", GLType_GLfloatPtr, "1 2 3 4");
    AddVariable("n", GLType_GLint, "9");
    Append("glBegin", { "GL_LINES" });
    Append("glColor4fv", { "v" });
    Model()->ToggleBreakpoint(1);
    const QStringList known = State();
    QTemporaryDir dir;
    const QByteArray pipe = dir.filePath("pipe.xml").toLocal8Bit();
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    PipeWatch watch(pipe);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.xml"));
    // A file is refused as unreadable, and changes nothing, or it is loaded (the rows with what it loads).
    struct Row
    {
        QString path;
        QStringList loaded;
    };
    std::vector<Row> rows { { QString(), {} },
                            { dir.filePath("missing.xml"), {} },
                            { dir.filePath("folder.xml"), {} },
                            { "/dev/zero", {} },
                            { pipe, {} } };
    const QByteArray Utf16Declaration("<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
    const QByteArray declaredCall = Project("<functions>" + Call("6", {}) + "</functions>");
    const struct
    {
        const char* name;
        QByteArray bytes;
        QStringList loaded;
    } files[] = {
        { "empty.xml", QByteArray(), {} },
        { "garbage.xml", QByteArray("\x00\x01\xff not xml at all", 18), {} },
        { "truncated.xml",
          "<!DOCTYPE tarnel-project-file>\n<tarnel-project>\n <functions>\n  <function functionId=\"6\"/>\n",
          {} },
        { "mismatched.xml", "<tarnel-project><functions></variables></tarnel-project>", {} },
        { "wrongroot.xml", "<!DOCTYPE tarnel-project-file>\n<project>\n <functions/>\n</project>\n", {} },
        { "wrongcase.xml", "<Tarnel-Project><functions/></Tarnel-Project>", {} },
        { "tworoots.xml", "<tarnel-project/><tarnel-project/>", {} },
        { "deep.xml", Project(QByteArray("<a>").repeated(30000) + QByteArray("</a>").repeated(30000)), {} },
        { "entities.xml",
          "<!DOCTYPE tarnel-project-file [\n<!ENTITY a \"aaaaaaaaaa\">\n"
          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n"
              + Project("<variables><variable name=\"&c;\" type=\"GLint\" value=\"1\"/></variables>"),
          {} },
        // Deep nesting that a scan of the bytes takes for balanced: after each element one character whose two
        // bytes are '<' and '/', in ISO-2022-JP or in UTF-16, with a reference that a streaming reader stops at.
        { "disguised.xml",
          "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>"
              + Project("&#xD800;" + QByteArray("<a>\x1b$B</\x1b(B").repeated(30000)
                        + QByteArray("</a>").repeated(30000)),
          {} },
        { "disguised16.xml",
          Encoded(Utf16Declaration
                      + Project("&#xD800;" + QByteArray("<a>\xe2\xbc\xbc").repeated(30000)
                                + QByteArray("</a>").repeated(30000)),
                  2),
          {} },
        { "latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + declaredCall, {} },
        { "stylesheet.xml", "<?xml-stylesheet href=\"a\" encoding=\"ISO-2022-JP\"?>" + declaredCall, {} },
        { "attributes.xml", Attributes(100000), {} },
        { "lessthan.xml",
          Project("<variables><variable name=\"v\" type=\"GLint*\" value=\"" + QByteArray(2000, '1')
                  + "<\"/></variables>"),
          {} },
        { "huge.xml", declaredCall, {} }, // made larger than any project may be below
        // Calls before the variables they name load after them; the old v is gone, so its call is not loaded.
        { "order.xml",
          Project("<functions>" + Call("1", { "w" }) + Call("1", { "v" }) + Call("6", {})
                  + "</functions><variables>"
                    "<variable name=\"w\" type=\"GLfloat*\" value=\"1 1 0 1\"/><variable name=\"n\" type=\"GLint\" "
                    "value=\"4\"/></variables>"),
          { "glColor4fv( w );", "glEnd( );", "w 19 4 [1 1 0 1]", "n 5 1 [4]" } },
        { "utf16.xml", Encoded(Utf16Declaration + declaredCall, 2), { "glEnd( );" } },
        { "attributes64.xml", Attributes(64), { "a 5 1 [1]" } },
    };
    for (const auto& file : files) {
        WriteFile(dir.filePath(file.name), file.bytes);
        rows.push_back({ dir.filePath(file.name), file.loaded });
    }
    ASSERT_TRUE(QFile::resize(dir.filePath("huge.xml"), ProjectFileCheck::MaxFileSize + 1));
    QStringList expected = known;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        RecordingTarget recording;
        const qint64 before = BytesRead(), size = QFileInfo(row.path).size();
        const QString open = QStringLiteral(", program %1/%2").arg(Model()->Count()).arg(List()->GetVariables().size());
        QString reason = "unset";
        const bool loaded = ProjectFile::Load(row.path, recording, &reason);
        EXPECT_EQ(loaded, !row.loaded.isEmpty());
        // A file that is no project is refused without a word.
        EXPECT_EQ(reason, QString());
        // Read once at the most, and not at all beyond the limit.
        EXPECT_LE(BytesRead() - before, (size > ProjectFileCheck::MaxFileSize ? 0 : size) + 512);
        // The views are prepared while the models hold the open program, and shown once they hold the new one;
        // the state machine stops last.
        const QString now = QStringLiteral(", program %1/%2").arg(Model()->Count()).arg(List()->GetVariables().size());
        const QStringList events { QStringLiteral("%1 calls").arg(Model()->Count()) + open,
                                   QStringLiteral("%1 variables").arg(List()->GetVariables().size()) + open,
                                   "prepare stop" + open,
                                   "show variables" + now,
                                   "show calls" + now,
                                   "stop" + now,
                                   "close" + now };
        EXPECT_EQ(recording.m_Events, row.loaded.isEmpty() ? QStringList() : events);
        expected = row.loaded.isEmpty() ? expected : row.loaded;
        EXPECT_EQ(State(), expected);
    }
    EXPECT_FALSE(watch.m_ReaderBlocked) << "the pipe was opened for reading";
}

TEST(ProjectFile, SavesTheReferenceTextWhichLoadsAndSavesAgainAsItWasButNoBreakpointsOrRegions)
{
    Fresh();
    const QString empty = XmlHandler::GetInstance()->WriteProject();
    EXPECT_EQ(empty, Header + "<tarnel-project/>\n");
    ReferenceProgram();
    const QStringList before = State();
    Model()->ToggleBreakpoint(0);
    // A region within a region is written as its calls too.
    Model()->MakeRegion(1, 2, "body");
    Model()->MakeRegion(0, 1, "outer");
    QTemporaryDir dir;
    const QString path = dir.filePath("project.xml");
    WriteFile(path, QByteArray(20000, 'x')); // a longer old file leaves no tail behind
    SaveAndLoad(path);
    EXPECT_EQ(ReadFile(path), Reference);
    EXPECT_EQ(State(), before);
    const bool savedAgain = ProjectFile::Save(path);
    ASSERT_TRUE(savedAgain);
    EXPECT_EQ(ReadFile(path), Reference) << "saved again after the load";
    const QString written = XmlHandler::GetInstance()->WriteProject();
    EXPECT_EQ(written, QString::fromUtf8(Reference));

    // A failed save says why and leaves the old file, the folder and the program as they were. A file-size limit
    // stops the write part-way, and its signal does not end the program.
    ASSERT_TRUE(QDir(dir.path()).mkpath("taken.xml/inside"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.xml")).constData(), 0600), 0);
    const QStringList files =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // The saves left nothing beside the file.
    EXPECT_EQ(files, QStringList({ "pipe.xml", "project.xml", "taken.xml" }));
    const struct
    {
        QString path;
        rlim_t limit;
        QString reason;
    } rows[] = {
        { QString(), RLIM_INFINITY, QString() },
        { dir.filePath("no/such/folder/project.xml"), RLIM_INFINITY, std::strerror(ENOENT) },
        { dir.filePath("taken.xml"), RLIM_INFINITY, "Filename refers to a directory" },
        { dir.filePath("pipe.xml"), RLIM_INFINITY, "Not a regular file" },
        { path, 1000, std::strerror(EFBIG) },
    };
    rlimit unlimited {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    for (const auto& row : rows) {
        const rlimit limit { row.limit, unlimited.rlim_max };
        QString reason = "unset";
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = ProjectFile::Save(row.path, &reason);
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        EXPECT_FALSE(saved) << row.path.toStdString();
        EXPECT_EQ(reason, row.reason) << row.path.toStdString();
        EXPECT_EQ(ReadFile(path), Reference);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  files);
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.xml/inside")).isDir());
    EXPECT_EQ(State(), before);
}

TEST(ProjectFile, EveryShapeIsCheckedInEveryEncodingTakenAndUtf32IsRefusedWhateverItHolds)
{
    Fresh();
    const QByteArray small = Project(
        "<functions>" + Call("6", {})
        + "</functions><variables><variable name=\"n\" type=\"GLint\" value=\"4\"/></variables>");
    const struct
    {
        QByteArray text;
        QStringList loaded;
    } shapes[] = { { Attributes(65), { "refused" } },
                   { "<!DOCTYPE tarnel-project-file [ ]>\n" + small, { "refused" } },
                   { Nested(17), { "refused" } },
                   { small, { "glEnd( );", "n 5 1 [4]" } } };
    // UTF-8, UTF-16 and UTF-32 (never taken), little- and big-endian, without and with a byte order mark.
    for (const int width : { 1, 2, 4 })
        for (const int encoding : { 0, 1, 2, 3 })
            for (const auto& shape : shapes) {
                const QByteArray bytes = Encoded(shape.text, width, encoding & 1 && width > 1, encoding & 2);
                SCOPED_TRACE(bytes.left(80).toHex().toStdString());
                const QStringList expected = width < 4 ? shape.loaded : QStringList { "refused" };
                const QStringList streamed = Outcome(bytes, false);
                EXPECT_EQ(streamed, expected);
                const QStringList whole = Outcome(bytes, true);
                EXPECT_EQ(whole, expected);
            }
}

TEST(ProjectFile, LongArraysLoadAndSaveTheirValuesTextsAndRefusalsInEveryEncodingAndReader)
{
    Fresh();
    // Per array type 3,000 elements over its range (floating where low == high), and a bad one for the middle.
    const struct
    {
        int type, size;
        qint64 low, high;
        const char* bad;
    } types[] = { { GLType_GLbytePtr, 1, -128, 127, "128" },
                  { GLType_GLshortPtr, 2, -32768, 32767, "-32769" },
                  { GLType_GLintPtr, 4, INT_MIN, INT_MAX, "2147483648" },
                  { GLType_GLfloatPtr, 4, 0, 0, "1e39" },
                  { GLType_GLclampfPtr, 4, 0, 0, "nan" },
                  { GLType_GLdoublePtr, 8, 0, 0, "1e400" },
                  { GLType_GLclampdPtr, 8, 0, 0, "0x1" },
                  { GLType_GLubytePtr, 1, 0, 255, "-1" },
                  { GLType_GLushortPtr, 2, 0, 65535, "65536" },
                  { GLType_GLuintPtr, 4, 0, UINT_MAX, "4294967296" } };
    QByteArray variables, saved = Header.toUtf8() + "<tarnel-project>\n <variables>\n";
    QStringList loaded[2];             // through the streaming reader and the document parser
    QHash<QString, QByteArray> stored; // the numbers that the element texts convert to, as the value holds them
    for (const auto& t : types) {
        QStringList elements { QString::number(t.low), QString::number(t.high) };
        QByteArray numbers;
        for (quint32 k = 2; k < 3000; ++k) {
            const quint32 bits = k * 2654435761u;
            elements << (t.low < t.high ? QString::number(t.low + qint64(bits % quint64(t.high - t.low + 1)))
                             : t.size == 4
                             ? QString::number(double(std::ldexp(float(int(bits % 2001) - 1000), int(bits % 61) - 30)),
                                               'g', 6)
                             : QString::number(std::ldexp(bits / 3.0 - 7e8, int(bits % 401) - 200), 'g', 15));
        }
        for (const QString& e : elements) {
            const qint64 integer = e.toLongLong();
            const float single = e.toFloat();
            const double twice = e.toDouble();
            numbers.append(t.low < t.high    ? (const char*)&integer
                               : t.size == 4 ? (const char*)&single
                                             : (const char*)&twice,
                           t.size);
        }
        const QByteArray type = GLTypes::GetInstance()->TypeToName(t.type).toUtf8(), text = elements.join(' ').toUtf8();
        QStringList bad = elements;
        bad[1500] = t.bad;
        // Runs of blanks separate nothing. References, tabs and line breaks are read as the parsers give them: a tab
        // and a line break are blanks for the streaming reader, kept as they are (so refused) by the document parser.
        const QByteArray texts[] = { "  " + elements.join("  ").toUtf8() + " ", bad.join(' ').toUtf8(),
                                     elements.mid(0, 1000).join("\t").toUtf8() + "\t"
                                         + elements.mid(1000).join("\n").toUtf8(),
                                     elements.join("&#32;").toUtf8() };
        for (int i = 0; i < 4; ++i) {
            const QByteArray name = type.left(type.size() - 1) + "abcd"[i];
            stored[name] = numbers;
            variables += "<variable name=\"" + name + "\" type=\"" + type + "\" value=\"" + texts[i] + "\"/>";
            for (const bool wholeDocument : { false, true })
                loaded[wholeDocument] << name + " " + QString::number(t.type)
                        + (i == 1 || (i == 2 && wholeDocument) ? " -" : " 3000 [" + text + "]");
            saved += "  <variable type=\"" + type + "\" name=\"" + name + "\" value=\"" + (i == 1 ? "0" : text)
                + "\"/>\n";
        }
    }
    const QByteArray document = Project("<variables>" + variables + "</variables>");
    for (const bool wholeDocument : { true, false })
        for (const QByteArray& bytes :
             { Encoded(document, 2, false), Encoded(document, 2, true), Encoded(document, 1, false, false) }) {
            const QStringList outcome = Outcome(bytes, wholeDocument);
            EXPECT_EQ(outcome, loaded[wholeDocument]) << bytes.left(4).toHex().toStdString() << wholeDocument;
            for (const SymbolicValue* variable : List()->GetVariables()) {
                if (!variable->GetValue()->IsValid())
                    continue;
                GLvoid* data = nullptr;
                int count = 0;
                variable->GetValue()->GetPointer(data, count);
                const QByteArray held(static_cast<const char*>(data), variable->GetValue()->GetByteSize());
                EXPECT_EQ(held, stored[variable->GetName()]) << variable->GetName().toStdString();
            }
        }
    QTemporaryDir dir;
    const bool done = ProjectFile::Save(dir.filePath("long.xml"));
    ASSERT_TRUE(done);
    EXPECT_EQ(ReadFile(dir.filePath("long.xml")), saved + " </variables>\n</tarnel-project>\n");
}

TEST(ProjectFile, ALoadThatRunsOutOfMemoryAtAnyStepIsRefusedWithTheSystemsReasonAndLeavesTheProgram)
{
    Fresh();
    AddVariable("n", GLType_GLfloat, "9");
    Append("glPointSize", { "n" });
    Append("glEnd");
    Model()->ToggleBreakpoint(1);
    const QStringList known = State();
    const QByteArray file = Project("<functions>" + Call("5", { "GL_LINES" }) + Call("6", {}) + Call("6", {})
                                    + "</functions><variables>"
                                      "<variable name=\"n\" type=\"GLfloat\" value=\"2\"/><variable name=\"m\" "
                                      "type=\"GLint\" value=\"1\"/></variables>");
    const QString open = ", program 2/1", loaded = ", program 3/2";
    const QStringList events { "3 calls" + open,          "2 variables" + open,  "prepare stop" + open,
                               "show variables" + loaded, "show calls" + loaded, "stop" + loaded,
                               "close" + loaded };
    // The contents, the items, the views' parts, the stop's widget, showing and stopping: each runs out of memory
    // in turn. Once the models hold the new program, the open one is put back and shown again.
    const int steps = 8;
    for (int step = 1; step <= steps + 1; ++step) {
        SCOPED_TRACE(step);
        RecordingTarget target;
        QString reason;
        MemorySteps::FailFrom(step);
        const bool done = ProjectFile::LoadBytes(file, target, &reason);
        MemorySteps::FailFrom(0);
        EXPECT_EQ(done, step > steps);
        EXPECT_EQ(reason, done ? QString() : QString::fromLocal8Bit(std::strerror(ENOMEM)));
        const QStringList loadedState { "glBegin( GL_LINES );", "glEnd( );", "glEnd( );", "n 6 1 [2]", "m 5 1 [1]" };
        EXPECT_EQ(State(), done ? loadedState : known);
        EXPECT_EQ(target.m_Events,
                  events.mid(0, done ? 7 : qMax(0, step - 3))
                      + (step > 5 && !done ? QStringList { "again" + open } : QStringList()));
    }
}
