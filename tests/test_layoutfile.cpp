// The window-layout file "Tarnel.layout": written when the main window
// closes, read back when the next one is built, and every damaged form of it
// reported in its box while the window still opens.
#include <gtest/gtest.h>

#include "tests/MainWindowTestSupport.h"

using namespace MainWindowTest;

namespace {

const QString LayoutFile = "Tarnel.layout", ErrorReading = "Error reading Tarnel.layout";

QByteArray Bytes(MainWindow* window)
{
    const QByteArray geometry = window->saveGeometry();
    return QByteArray(1, char(geometry.size())) + geometry + window->saveState(0);
}

Qt::ToolBarArea DebugBarArea(MainWindow* window)
{
    return window->toolBarArea(window->findChild<QToolBar*>(QStringLiteral("m_ToolBarDebug")));
}

// Closes a window rearranged in every way the file keeps and returns the
// bytes it should have written: its geometry block and its state block.
std::pair<QByteArray, QByteArray> CloseRearrangedWindow()
{
    std::unique_ptr<MainWindow> window = OpenWindow();
    window->resize(900, 700);
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    window->addDockWidget(Qt::LeftDockWidgetArea, rendering);
    rendering->hide();
    window->addToolBar(Qt::BottomToolBarArea, window->findChild<QToolBar*>(QStringLiteral("m_ToolBarDebug")));
    QTest::qWait(50);
    const std::pair<QByteArray, QByteArray> blocks { window->saveGeometry(), window->saveState(0) };
    EXPECT_TRUE(window->close());
    EXPECT_EQ(CallsTest::ReadFile(LayoutFile), char(blocks.first.size()) + blocks.first + blocks.second);
    return blocks;
}

} // namespace

TEST(MainWindowLayoutFile, CloseWritesLengthGeometryAndStateAndTheNextStartRestoresThem)
{
    CloseRearrangedWindow();
    std::vector<SeenBox> boxes;
    std::unique_ptr<MainWindow> window = OpenWindow(&boxes);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->size(), QSize(900, 700));
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    EXPECT_EQ(window->dockWidgetArea(rendering), Qt::LeftDockWidgetArea);
    EXPECT_FALSE(rendering->isVisible());
    EXPECT_EQ(DebugBarArea(window.get()), Qt::BottomToolBarArea);
    window->showMaximized();
    QTest::qWait(100);
    EXPECT_TRUE(window->close());
    window = OpenWindow(&boxes);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST(MainWindowLayoutFile, MissingOrDamagedFilesAreReportedAndTheWindowStillOpens)
{
    const auto good = CloseRearrangedWindow();
    const QByteArray length(1, char(good.first.size())), geometry = good.first, state = good.second;
    // What the file holds, the message, and the size the window gets (none
    // where the toolkit takes a cut geometry block and the size is its own).
    const struct { const char* what; QByteArray bytes; QString message; QSize size; } cases[] = {
        { "missing", {}, "Failed to open Tarnel.layout\nNo such file or directory", QSize(800, 600) },
        { "empty", {}, ErrorReading, QSize(800, 600) },
        { "short geometry", length + geometry.left(geometry.size() / 2), ErrorReading, QSize(800, 600) },
        { "no state: nothing restored", length + geometry, ErrorReading, QSize(800, 600) },
        { "zero length", QByteArray(1, '\0') + geometry + state, ErrorReading, QSize(800, 600) },
        { "length too large", char(geometry.size() + 7) + geometry + state, ErrorReading, QSize(900, 700) },
        { "length too small", char(geometry.size() - 5) + geometry + state, ErrorReading, QSize() },
        { "damaged state: the geometry alone", length + geometry + "not a saved state", ErrorReading, QSize(900, 700) },
        { "oversized", length + geometry + state + QByteArray(2 * 1024 * 1024, 'x'), ErrorReading, QSize(800, 600) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.message.startsWith("Failed"))
            ASSERT_TRUE(QFile::remove(LayoutFile));
        else
            WriteFile(LayoutFile, c.bytes);
        std::vector<SeenBox> boxes;
        std::unique_ptr<MainWindow> window = OpenWindow(&boxes);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title + "|" + boxes[0].text, "Error|" + c.message);
        if (c.size.isValid()) {
            EXPECT_EQ(window->size(), c.size);
        }
        EXPECT_EQ(DebugBarArea(window.get()), Qt::TopToolBarArea);
        // The window closes normally and leaves a good file behind.
        window->resize(850, 650);
        QTest::qWait(20);
        const QByteArray now = Bytes(window.get());
        EXPECT_TRUE(window->close());
        EXPECT_EQ(CallsTest::ReadFile(LayoutFile), now);
    }
}

TEST(MainWindowLayoutFile, AFileThatCannotBeWrittenIsReportedAndTheWindowCloses)
{
    // A directory of that name cannot be opened; the always-full device reads
    // as endless zero bytes (refused) and takes no write.
    for (const bool full : { false, true }) {
        SCOPED_TRACE(full ? "/dev/full" : "directory");
        if (full && !QFile::exists(QStringLiteral("/dev/full")))
            continue;
        ASSERT_TRUE(full ? QDir::current().rmdir(LayoutFile) && QFile::link("/dev/full", LayoutFile)
                         : QDir::current().mkdir(LayoutFile));
        std::vector<SeenBox> boxes;
        std::unique_ptr<MainWindow> window = OpenWindow(&boxes);
        EXPECT_TRUE(boxes.at(0).text.startsWith(full ? ErrorReading : "Failed to open Tarnel.layout\n"));
        boxes = BoxesOf([&window]() { EXPECT_TRUE(window->close()); }, { BoxAnswers::Press(QMessageBox::Ok) });
        ASSERT_EQ(Titles(boxes), QStringList { "Error" });
        const QString head = full ? "Error writing to Tarnel.layout\n" : "Failed to open Tarnel.layout\n";
        EXPECT_TRUE(boxes[0].text.startsWith(head) && boxes[0].text.size() > head.size()) << boxes[0].text.toStdString();
        EXPECT_FALSE(window->isVisible());
    }
}
