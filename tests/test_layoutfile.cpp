// The window-layout file "Tarnel.layout": written when the main window
// closes, read back when the next one is built, and every damaged form of it
// reported in its box while the window still opens.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QToolBar>

#include "tests/MainWindowTestSupport.h"

using namespace MainWindowTest;

namespace {

const char* const LayoutFile = "Tarnel.layout";

QByteArray ReadLayoutFile()
{
    QFile file(QString::fromLatin1(LayoutFile));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void WriteLayoutFile(const QByteArray& bytes)
{
    QFile file(QString::fromLatin1(LayoutFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The two blocks of a well-formed file.
struct Blocks
{
    QByteArray geometry;
    QByteArray state;
};

Blocks Split(const QByteArray& bytes)
{
    Blocks blocks;
    if (bytes.isEmpty())
        return blocks;
    const int length = static_cast<unsigned char>(bytes[0]);
    blocks.geometry = bytes.mid(1, length);
    blocks.state = bytes.mid(1 + length);
    return blocks;
}

// A window whose layout differs from the default in every way the file
// keeps: size, the rendering dock moved to the left and hidden, the Debug
// toolbar at the bottom. Closing it writes the file; its blocks are returned.
Blocks CloseRearrangedWindow()
{
    std::unique_ptr<MainWindow> window = OpenWindow();
    window->resize(900, 700);
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    window->addDockWidget(Qt::LeftDockWidgetArea, rendering);
    rendering->hide();
    window->addToolBar(Qt::BottomToolBarArea, window->findChild<QToolBar*>(QStringLiteral("m_ToolBarDebug")));
    QTest::qWait(50);
    const Blocks expected { window->saveGeometry(), window->saveState(0) };
    EXPECT_TRUE(window->close());
    return expected;
}

// Builds a window over the file as it is and returns the boxes it showed.
std::unique_ptr<MainWindow> OpenOverFile(std::vector<SeenBox>& boxes)
{
    return OpenWindow(&boxes);
}

void ExpectOneBox(const std::vector<SeenBox>& boxes, const QString& text)
{
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].className, QStringLiteral("QMessageBox"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes[0].text, text);
}

// Whether the window still shows the default arrangement.
void ExpectDefaultArrangement(MainWindow* window)
{
    QDockWidget* rendering = Dock(window, "m_RenderingDockWidget");
    ASSERT_NE(rendering, nullptr);
    EXPECT_EQ(window->dockWidgetArea(rendering), Qt::RightDockWidgetArea);
    EXPECT_TRUE(rendering->isVisible());
    EXPECT_EQ(window->toolBarArea(window->findChild<QToolBar*>(QStringLiteral("m_ToolBarDebug"))),
              Qt::TopToolBarArea);
}

void ExpectWindowWorks(MainWindow* window)
{
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarnel v0.4.7"));
    EXPECT_NE(window->centralWidget(), nullptr);
}

} // namespace

TEST(MainWindowLayoutFile, MissingFileIsReportedAndTheWindowOpensWithItsDefaults)
{
    ASSERT_FALSE(QFile::exists(QString::fromLatin1(LayoutFile)));
    std::vector<SeenBox> boxes;
    std::unique_ptr<MainWindow> window = OpenOverFile(boxes);
    ExpectOneBox(boxes, QStringLiteral("Failed to open Tarnel.layout\nNo such file or directory"));
    ExpectWindowWorks(window.get());
    EXPECT_EQ(window->size(), QSize(800, 600));
    ExpectDefaultArrangement(window.get());
}

TEST(MainWindowLayoutFile, CloseWritesLengthGeometryAndStateAndTheNextStartRestoresThem)
{
    const Blocks expected = CloseRearrangedWindow();
    const QByteArray bytes = ReadLayoutFile();
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_LT(expected.geometry.size(), 256);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), expected.geometry.size());
    EXPECT_EQ(bytes.size(), 1 + expected.geometry.size() + expected.state.size());
    const Blocks written = Split(bytes);
    EXPECT_EQ(written.geometry, expected.geometry);
    EXPECT_EQ(written.state, expected.state);

    std::vector<SeenBox> boxes;
    std::unique_ptr<MainWindow> window = OpenOverFile(boxes);
    EXPECT_TRUE(boxes.empty());
    ExpectWindowWorks(window.get());
    EXPECT_EQ(window->size(), QSize(900, 700));
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    EXPECT_EQ(window->dockWidgetArea(rendering), Qt::LeftDockWidgetArea);
    EXPECT_FALSE(rendering->isVisible());
    EXPECT_FALSE(Entry(window.get(), "&Windows", "Rendering Window")->isChecked());
    EXPECT_EQ(window->toolBarArea(window->findChild<QToolBar*>(QStringLiteral("m_ToolBarDebug"))),
              Qt::BottomToolBarArea);
    EXPECT_EQ(window->toolBarArea(window->findChild<QToolBar*>(QStringLiteral("m_ToolBarProject"))),
              Qt::TopToolBarArea);
}

TEST(MainWindowLayoutFile, MaximisedStateSurvivesARestart)
{
    {
        std::unique_ptr<MainWindow> window = OpenWindow();
        window->showMaximized();
        QTest::qWait(100);
        ASSERT_TRUE(window->isMaximized());
        EXPECT_TRUE(window->close());
    }
    std::vector<SeenBox> boxes;
    std::unique_ptr<MainWindow> window = OpenOverFile(boxes);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST(MainWindowLayoutFile, AnOversizedFileIsRefusedAfterItsFirstMegabyte)
{
    const Blocks good = CloseRearrangedWindow();
    QByteArray bytes = QByteArray(1, char(good.geometry.size())) + good.geometry + good.state;
    bytes.append(QByteArray(2 * 1024 * 1024, 'x'));
    WriteLayoutFile(bytes);
    std::vector<SeenBox> boxes;
    std::unique_ptr<MainWindow> window = OpenOverFile(boxes);
    ExpectOneBox(boxes, QStringLiteral("Error reading Tarnel.layout"));
    // Nothing was restored.
    EXPECT_EQ(window->size(), QSize(800, 600));
    ExpectDefaultArrangement(window.get());
}

TEST(MainWindowLayoutFile, DamagedFilesAreReportedAndTheWindowStillOpens)
{
    const Blocks good = CloseRearrangedWindow();
    const QByteArray length(1, char(good.geometry.size()));
    const QString errorReading = QStringLiteral("Error reading Tarnel.layout");

    struct Case
    {
        const char* what;
        QByteArray bytes;
        // The size the window ends up with; an invalid size where the
        // toolkit accepts a cut geometry block and the size is its own.
        QSize size;
    };
    const Case cases[] = {
        // Nothing at all: no length byte.
        { "empty", QByteArray(), QSize(800, 600) },
        // The length promises more geometry than there is.
        { "short geometry", length + good.geometry.left(good.geometry.size() / 2), QSize(800, 600) },
        // Length and geometry only: nothing is restored, not even the geometry.
        { "no state", length + good.geometry, QSize(800, 600) },
        // A length of 0: the empty geometry block is refused.
        { "zero length", QByteArray(1, '\0') + good.geometry + good.state, QSize(800, 600) },
        // A wrong length byte splits the blocks in the wrong place: the
        // state block then lacks its head or starts inside the geometry.
        { "length too large", QByteArray(1, char(good.geometry.size() + 7)) + good.geometry + good.state,
          QSize(900, 700) },
        { "length too small", QByteArray(1, char(good.geometry.size() - 5)) + good.geometry + good.state, QSize() },
        // A good geometry and a damaged state: the geometry alone comes back.
        { "damaged state", length + good.geometry + QByteArray("not a saved state"), QSize(900, 700) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLayoutFile(c.bytes);
        std::vector<SeenBox> boxes;
        std::unique_ptr<MainWindow> window = OpenOverFile(boxes);
        ExpectOneBox(boxes, errorReading);
        ExpectWindowWorks(window.get());
        if (c.size.isValid()) {
            EXPECT_EQ(window->size(), c.size);
        }
        ExpectDefaultArrangement(window.get());
        // The window closes normally and leaves a good file behind.
        window->resize(850, 650);
        QTest::qWait(20);
        const Blocks now { window->saveGeometry(), window->saveState(0) };
        EXPECT_TRUE(window->close());
        window.reset();
        const Blocks rewritten = Split(ReadLayoutFile());
        EXPECT_EQ(rewritten.geometry, now.geometry);
        EXPECT_EQ(rewritten.state, now.state);
    }

    // The good file, once more, is read without a box.
    WriteLayoutFile(length + good.geometry + good.state);
    std::vector<SeenBox> boxes;
    std::unique_ptr<MainWindow> window = OpenOverFile(boxes);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->size(), QSize(900, 700));
}

TEST(MainWindowLayoutFile, AFileThatCannotBeOpenedForWritingIsReportedAndTheWindowCloses)
{
    // A directory of that name cannot be opened as a file.
    ASSERT_TRUE(QDir::current().mkdir(QString::fromLatin1(LayoutFile)));
    std::vector<SeenBox> startBoxes;
    std::unique_ptr<MainWindow> window = OpenWindow(&startBoxes);
    ASSERT_EQ(startBoxes.size(), 1u);
    EXPECT_TRUE(startBoxes[0].text.startsWith(QStringLiteral("Failed to open Tarnel.layout\n")));

    QFile probe(QString::fromLatin1(LayoutFile));
    probe.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    const QString expected = QStringLiteral("Failed to open Tarnel.layout\n") + probe.errorString();
    BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Ok) });
    EXPECT_TRUE(window->close());
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(answers.Seen()[0].text, expected);
    EXPECT_FALSE(window->isVisible());
}

TEST(MainWindowLayoutFile, AFailingWriteIsReportedAndTheWindowCloses)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), QString::fromLatin1(LayoutFile)));
    std::vector<SeenBox> startBoxes;
    std::unique_ptr<MainWindow> window = OpenWindow(&startBoxes);
    // The device reads as endless zero bytes: a length of 0, and a state
    // block that never ends, which is refused.
    ASSERT_EQ(startBoxes.size(), 1u);
    EXPECT_EQ(startBoxes[0].text, QStringLiteral("Error reading Tarnel.layout"));

    BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Ok) });
    EXPECT_TRUE(window->close());
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(answers.Seen()[0].text.startsWith(QStringLiteral("Error writing to Tarnel.layout\n")))
        << answers.Seen()[0].text.toStdString();
    EXPECT_GT(answers.Seen()[0].text.size(), QStringLiteral("Error writing to Tarnel.layout\n").size());
    EXPECT_FALSE(window->isVisible());
}
