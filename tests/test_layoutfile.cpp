// The window-layout file "Tarnel.layout": written when the main window
// closes, read back when the next one is built, and every damaged form of it
// reported in its box while the window still opens.

#include <gtest/gtest.h>

#include "tests/MainWindowTestSupport.h"

using namespace MainWindowTest;

namespace {

const QString LayoutFile = "Tarnel.layout";

QByteArray ReadLayoutFile()
{
    QFile file(LayoutFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two blocks of a well-formed file.
struct Blocks
{
    QByteArray geometry;
    QByteArray state;
    QByteArray Bytes() const { return QByteArray(1, char(geometry.size())) + geometry + state; }
};

Blocks Saved(MainWindow* window) { return { window->saveGeometry(), window->saveState(0) }; }

QToolBar* DebugToolBar(MainWindow* window) { return window->findChild<QToolBar*>(QStringLiteral("m_ToolBarDebug")); }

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
    window->addToolBar(Qt::BottomToolBarArea, DebugToolBar(window.get()));
    QTest::qWait(50);
    const Blocks expected = Saved(window.get());
    EXPECT_TRUE(window->close());
    return expected;
}

void ExpectOneErrorBox(const std::vector<SeenBox>& boxes, const QString& text)
{
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].className, QStringLiteral("QMessageBox"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes[0].text, text);
}

// The window works and shows the default arrangement of docks and toolbars.
void ExpectWorkingDefaultWindow(MainWindow* window)
{
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarnel v0.4.7"));
    EXPECT_NE(window->centralWidget(), nullptr);
    QDockWidget* rendering = Dock(window, "m_RenderingDockWidget");
    ASSERT_NE(rendering, nullptr);
    EXPECT_EQ(window->dockWidgetArea(rendering), Qt::RightDockWidgetArea);
    EXPECT_TRUE(rendering->isVisible());
    EXPECT_EQ(window->toolBarArea(DebugToolBar(window)), Qt::TopToolBarArea);
}

} // namespace

TEST(MainWindowLayoutFile, CloseWritesLengthGeometryAndStateAndTheNextStartRestoresThem)
{
    const Blocks expected = CloseRearrangedWindow();
    const QByteArray bytes = ReadLayoutFile();
    ASSERT_LT(expected.geometry.size(), 256);
    EXPECT_EQ(bytes, expected.Bytes());

    std::vector<SeenBox> boxes;
    std::unique_ptr<MainWindow> window = OpenWindow(&boxes);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->size(), QSize(900, 700));
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    EXPECT_EQ(window->dockWidgetArea(rendering), Qt::LeftDockWidgetArea);
    EXPECT_FALSE(rendering->isVisible());
    EXPECT_FALSE(Entry(window.get(), "&Windows", "Rendering Window")->isChecked());
    EXPECT_EQ(window->toolBarArea(DebugToolBar(window.get())), Qt::BottomToolBarArea);
    EXPECT_EQ(window->toolBarArea(window->findChild<QToolBar*>(QStringLiteral("m_ToolBarProject"))),
              Qt::TopToolBarArea);
    window.reset();

    // A maximised window comes back maximised.
    window = OpenWindow();
    window->showMaximized();
    QTest::qWait(100);
    ASSERT_TRUE(window->isMaximized());
    EXPECT_TRUE(window->close());
    window = OpenWindow(&boxes);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST(MainWindowLayoutFile, MissingOrDamagedFilesAreReportedAndTheWindowStillOpens)
{
    const Blocks good = CloseRearrangedWindow();
    const QByteArray length(1, char(good.geometry.size()));
    const QString errorReading = QStringLiteral("Error reading Tarnel.layout");
    struct Case
    {
        const char* what;
        QByteArray bytes;
        QString message;
        // The size the window ends up with; an invalid size where the
        // toolkit accepts a cut geometry block and the size is its own.
        QSize size;
    };
    const Case cases[] = {
        { "missing", QByteArray(), "Failed to open Tarnel.layout\nNo such file or directory", QSize(800, 600) },
        // Nothing at all: no length byte.
        { "empty", QByteArray(), errorReading, QSize(800, 600) },
        // The length promises more geometry than there is.
        { "short geometry", length + good.geometry.left(good.geometry.size() / 2), errorReading, QSize(800, 600) },
        // Length and geometry only: nothing is restored, not even the geometry.
        { "no state", length + good.geometry, errorReading, QSize(800, 600) },
        // A length of 0: the empty geometry block is refused.
        { "zero length", QByteArray(1, '\0') + good.geometry + good.state, errorReading, QSize(800, 600) },
        // A wrong length byte splits the blocks in the wrong place: the
        // state block then lacks its head or starts inside the geometry.
        { "length too large", QByteArray(1, char(good.geometry.size() + 7)) + good.geometry + good.state,
          errorReading, QSize(900, 700) },
        { "length too small", QByteArray(1, char(good.geometry.size() - 5)) + good.geometry + good.state,
          errorReading, QSize() },
        // A good geometry and a damaged state: the geometry alone comes back.
        { "damaged state", length + good.geometry + QByteArray("not a saved state"), errorReading, QSize(900, 700) },
        // Only the first megabyte is read: an oversized file is refused.
        { "oversized", good.Bytes() + QByteArray(2 * 1024 * 1024, 'x'), errorReading, QSize(800, 600) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.message.startsWith("Failed")) {
            ASSERT_TRUE(QFile::remove(LayoutFile));
        } else {
            WriteFile(LayoutFile, c.bytes);
        }
        std::vector<SeenBox> boxes;
        std::unique_ptr<MainWindow> window = OpenWindow(&boxes);
        ExpectOneErrorBox(boxes, c.message);
        if (c.size.isValid()) {
            EXPECT_EQ(window->size(), c.size);
        }
        ExpectWorkingDefaultWindow(window.get());
        // The window closes normally and leaves a good file behind.
        window->resize(850, 650);
        QTest::qWait(20);
        const Blocks now = Saved(window.get());
        EXPECT_TRUE(window->close());
        window.reset();
        EXPECT_EQ(ReadLayoutFile(), now.Bytes());
    }

    // The good file, once more, is read without a box.
    WriteFile(LayoutFile, good.Bytes());
    std::vector<SeenBox> boxes;
    std::unique_ptr<MainWindow> window = OpenWindow(&boxes);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->size(), QSize(900, 700));
}

TEST(MainWindowLayoutFile, AFileThatCannotBeWrittenIsReportedAndTheWindowCloses)
{
    // A directory of that name cannot be opened as a file; the device that
    // is always full reads as endless zero bytes (a length of 0 and a state
    // block that never ends, which is refused) and takes no write.
    const bool haveFull = QFile::exists(QStringLiteral("/dev/full"));
    for (int useFull = 0; useFull <= int(haveFull); ++useFull) {
        SCOPED_TRACE(useFull ? "/dev/full" : "directory");
        if (useFull) {
            ASSERT_TRUE(QDir::current().rmdir(LayoutFile));
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), LayoutFile));
        } else {
            ASSERT_TRUE(QDir::current().mkdir(LayoutFile));
        }
        std::vector<SeenBox> startBoxes;
        std::unique_ptr<MainWindow> window = OpenWindow(&startBoxes);
        ASSERT_EQ(startBoxes.size(), 1u);
        if (useFull) {
            EXPECT_EQ(startBoxes[0].text, QStringLiteral("Error reading Tarnel.layout"));
        } else {
            EXPECT_TRUE(startBoxes[0].text.startsWith(QStringLiteral("Failed to open Tarnel.layout\n")));
        }

        QFile probe(LayoutFile);
        probe.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
        const QString openError = QStringLiteral("Failed to open Tarnel.layout\n") + probe.errorString();
        probe.close();
        const std::vector<SeenBox> boxes =
            BoxesOf([&window]() { EXPECT_TRUE(window->close()); }, { BoxAnswers::Press(QMessageBox::Ok) });
        ASSERT_EQ(Titles(boxes), QStringList { "Error" });
        if (useFull) {
            const QString head = QStringLiteral("Error writing to Tarnel.layout\n");
            EXPECT_TRUE(boxes[0].text.startsWith(head)) << boxes[0].text.toStdString();
            EXPECT_GT(boxes[0].text.size(), head.size());
        } else {
            EXPECT_EQ(boxes[0].text, openError);
        }
        EXPECT_FALSE(window->isVisible());
    }
}
