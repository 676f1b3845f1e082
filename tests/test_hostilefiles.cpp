// Crafted project files opened through Project > Open: files that would
// exhaust the stack, the memory or the time of the reader, anything that is
// not a regular file, ids beyond the int range and variable names that no
// project file can hold. Each is refused as an unreadable file (nothing
// changes, nothing is shown) or read in what it holds that is usable.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/MainWindowTestSupport.h"

using namespace MainWindowTest;

namespace {

const QByteArray Header = "<!DOCTYPE tarnel-project-file>\n";

QByteArray Project(const QByteArray& body) { return Header + "<tarnel-project>" + body + "</tarnel-project>\n"; }

QByteArray Call(const QByteArray& id, const QByteArrayList& values)
{
    QByteArray call = "<function functionId=\"" + id + "\">";
    for (const QByteArray& value : values)
        call += "<parameter value=\"" + value + "\"/>";
    return call + "</function>";
}

// A glBegin call nested depth levels deep, counting the root as the first.
QByteArray Nested(int depth)
{
    const int extra = depth - 4;
    return Project("<functions><function functionId=\"5\"><parameter value=\"GL_POINTS\">"
                   + QByteArray("<x>").repeated(extra) + QByteArray("</x>").repeated(extra)
                   + "</parameter></function></functions>");
}

QByteArray OrChain(int n)
{
    QByteArrayList names;
    for (int i = 0; i < n; ++i)
        names << (i % 2 ? "GL_DEPTH_BUFFER_BIT" : "GL_COLOR_BUFFER_BIT");
    return names.join(" | ");
}

// Opens a writer on the named pipe whenever a reader waits on it, so that a
// reader blocked there goes on (and reads nothing); tells whether one did.
class PipeWatch
{
public:
    explicit PipeWatch(const QByteArray& path)
        : m_Path(path)
        , m_Thread([this]() {
            while (!m_Stop) {
                const int fd = ::open(m_Path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_ReaderBlocked = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        })
    {
    }
    ~PipeWatch()
    {
        m_Stop = true;
        m_Thread.join();
    }
    bool ReaderBlocked() const { return m_ReaderBlocked; }

private:
    QByteArray m_Path;
    std::atomic<bool> m_Stop { false };
    std::atomic<bool> m_ReaderBlocked { false };
    std::thread m_Thread;
};

} // namespace

class HostileFiles : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        CallsTest::AddVariable("keep", GLType_GLint, "1");
        AddTriangleProgram();
        Press(window.get(), Qt::Key_F10);
        before = Snapshot();
    }

    QStringList Snapshot() const
    {
        QStringList state = CallsTest::Lines();
        for (const SymbolicValue* variable : UserVariableList::GetInstance()->GetVariables())
            state << variable->GetName() + QLatin1Char('=') + variable->GetValue()->ToString();
        state << QString::number(editor->GetCurrentCall());
        return state;
    }

    // Opens the file through the menu; only the file dialog may come.
    void Open(const QString& path)
    {
        const std::vector<SeenBox> boxes =
            BoxesOf([this]() { Press(window.get(), QKeySequence(QKeySequence::Open)); }, { ChooseFile(path) });
        EXPECT_EQ(Titles(boxes), QStringList { "Load project" }) << path.toStdString();
    }

    QStringList before;
};

TEST_F(HostileFiles, FilesTheReaderCannotSafelyTakeAreRefusedAsUnreadable)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        { "deep.xml", Project(QByteArray("<a>").repeated(30000) + QByteArray("</a>").repeated(30000)) },
        { "deeper.xml", Nested(17) },
        { "entities.xml", Header.left(29) + " [\n<!ENTITY a \"aaaaaaaaaa\">\n<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                              "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n<tarnel-project><variables>"
                              "<variable name=\"&c;\" type=\"GLint\" value=\"1\"/></variables></tarnel-project>" },
        { "subset.xml", Header.left(29) + " [ ]>\n<tarnel-project/>" },
        { "/dev/zero", {} },
    };
    for (const auto& row : rows) {
        if (!row.bytes.isEmpty())
            WriteFile(row.name, row.bytes);
        Open(QString::fromLatin1(row.name));
        EXPECT_EQ(Snapshot(), before) << row.name;
    }
    // A named pipe is not even opened for reading.
    const QByteArray pipe = QDir::current().absoluteFilePath("pipe.xml").toLocal8Bit();
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    PipeWatch watch(pipe);
    Open(QString::fromLocal8Bit(pipe));
    EXPECT_FALSE(watch.ReaderBlocked());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(HostileFiles, WhatCraftedFilesHoldThatIsUsableIsRead)
{
    // Sixteen levels are read.
    WriteFile("sixteen.xml", Nested(16));
    Open("sixteen.xml");
    EXPECT_EQ(CallsTest::Lines(), QStringList { "glBegin( GL_POINTS );" });

    // An id beyond the int range is unknown (read as 0, each would be a
    // glColor3b); an OR of thousands of constants is read.
    const QByteArray chain = OrChain(10000);
    const QByteArrayList bytes { "1", "2", "3" };
    WriteFile("ids.xml", Project("<functions>" + Call("4294967301", bytes) + Call("99999999999999999999", bytes)
                                 + Call("-2147483649", bytes) + Call(" 5 ", { "GL_LINES" }) + Call("3", { chain })
                                 + "</functions>"));
    Open("ids.xml");
    ASSERT_EQ(model->Count(), 2);
    EXPECT_EQ(CallsTest::Lines().at(0), QStringLiteral("glBegin( GL_LINES );"));
    EXPECT_EQ(model->GetCall(1)->GetFunction()->GetName(), QStringLiteral("glClear"));
    EXPECT_EQ(model->GetCall(1)->GetParam(0)->ToString(), QString::fromLatin1(chain));
    GLuint mask = 0;
    ASSERT_NE(model->GetCall(1)->GetParam(0)->GetValue(), nullptr);
    model->GetCall(1)->GetParam(0)->GetValue()->GetGLuint(mask);
    EXPECT_EQ(mask, GLuint(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));

    // Variable names that no file can hold are refused, so that the saved
    // project opens again.
    WriteFile("names.xml", Project("<variables>"
                                   "<variable name=\"a&#xD800;\" type=\"GLint\" value=\"1\"/>"
                                   "<variable name=\"b&#xFFFE;\" type=\"GLint\" value=\"2\"/>"
                                   "<variable name=\"c&#x1;\" type=\"GLint\" value=\"3\"/>"
                                   "<variable name=\"d&#xE9;&#x9;\" type=\"GLint\" value=\"4\"/>"
                                   "</variables>"));
    const QStringList kept { QStringLiteral("d\u00E9\t=4"), QStringLiteral("-1") };
    Open("names.xml");
    EXPECT_EQ(Snapshot(), kept);
    BoxesOf([this]() { Press(window.get(), QKeySequence(QKeySequence::Save)); }, { ChooseFile("again.xml") });
    UserVariableList::GetInstance()->Clear();
    Open("again.xml");
    EXPECT_EQ(Snapshot(), kept);
}
