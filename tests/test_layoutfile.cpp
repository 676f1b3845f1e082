// The window-layout file: written at close, read at start, every damaged form reported while the window opens.
#include <gtest/gtest.h>

#include "tests/MainWindowTestSupport.h"

using namespace MainWindowTest;

namespace {

// LayoutFile is a relative name, so every read and write lands in the working directory.
// ErrorReading is the whole text for each damaged-content case; only a file that cannot be opened
// gets a reason after a newline.
const QString LayoutFile = "Tarnel.layout", ErrorReading = "Error reading Tarnel.layout";

QToolBar* DebugBar(MainWindow* window)
{
    return window->findChild<QToolBar*>(QStringLiteral("m_ToolBarDebug"));
}

// The bytes the window writes: the length of its geometry, the geometry and its state.
QByteArray Bytes(MainWindow* window)
{
    // Example: if the geometry were 66 bytes, the file would start with the byte 66, then those 66
    // bytes, then the state. The damaged cases below cut and rebuild the file along this layout.
    return char(window->saveGeometry().size()) + window->saveGeometry() + window->saveState(0);
}

// Closes a window rearranged in every way the file keeps; returns its geometry block.
QByteArray CloseRearrangedWindow()
{
    std::unique_ptr<MainWindow> window = OpenWindow();
    window->resize(900, 700);
    window->addDockWidget(Qt::LeftDockWidgetArea, Dock(window.get(), "m_RenderingDockWidget"));
    Dock(window.get(), "m_RenderingDockWidget")->hide();
    window->addToolBar(Qt::BottomToolBarArea, DebugBar(window.get()));
    // Lets the resize and the dock and toolbar moves be handled before the bytes are taken, so
    // they match what close writes.
    QTest::qWait(50);
    // Both are taken before close, which writes the file and hides the window.
    const QByteArray geometry = window->saveGeometry(), bytes = Bytes(window.get());
    const bool closed = window->close();
    EXPECT_TRUE(closed);
    // The window is still alive here, so the file is written by close itself and not by
    // destruction.
    EXPECT_EQ(CallsTest::ReadFile(LayoutFile), bytes);
    // Returns the bare geometry so that a caller can find where the state starts inside the file.
    return geometry;
}

} // namespace

TEST(MainWindowLayoutFile, CloseWritesLengthGeometryAndStateAndTheNextStartRestoresThem)
{
    // The first window's close leaves the file that the next OpenWindow reads.
    CloseRearrangedWindow();
    std::vector<SeenBox> boxes;
    std::unique_ptr<MainWindow> window = OpenWindow(&boxes);
    QDockWidget* rendering = Dock(window.get(), "m_RenderingDockWidget");
    // No box means the file was read without complaint.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->size(), QSize(900, 700));
    EXPECT_FALSE(rendering->isVisible());
    EXPECT_EQ(window->dockWidgetArea(rendering), Qt::LeftDockWidgetArea);
    EXPECT_EQ(window->toolBarArea(DebugBar(window.get())), Qt::BottomToolBarArea);
}

TEST(MainWindowLayoutFile, MaximisedStateSurvivesARestart)
{
    {
        std::unique_ptr<MainWindow> window = OpenWindow();
        window->showMaximized();
        // Maximising may take effect only after events are handled; closing earlier would save a
        // geometry that is not maximised.
        ASSERT_TRUE(QTest::qWaitFor([&window]() { return window->isMaximized(); }));
        const bool closed = window->close();
        EXPECT_TRUE(closed);
    }
    std::vector<SeenBox> boxes;
    std::unique_ptr<MainWindow> window = OpenWindow(&boxes);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMaximized));
}

TEST(MainWindowLayoutFile, MissingOrDamagedFilesAreReportedAndTheWindowStillOpens)
{
    // good is the file exactly as CloseRearrangedWindow left it: the length byte, the geometry and
    // the state.
    const QByteArray geometry = CloseRearrangedWindow(), good = CallsTest::ReadFile(LayoutFile);
    // Example: with a 66-byte geometry, the state starts at index 67, so mid(1 + 66) yields only
    // the state.
    const QByteArray length = good.left(1), state = good.mid(1 + geometry.size());
    // What the file holds, the message, and the size the window gets (none
    // where the toolkit takes a cut geometry block and the size is its own).
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString message;
        // An invalid QSize, as in the "length too small" row, skips the size check.
        QSize size;
    } cases[] = {
        { "missing", {}, "Failed to open Tarnel.layout\nNo such file or directory", QSize(800, 600) },
        { "empty", {}, ErrorReading, QSize(800, 600) },
        { "short geometry", length + geometry.left(geometry.size() / 2), ErrorReading, QSize(800, 600) },
        { "no state: nothing restored", length + geometry, ErrorReading, QSize(800, 600) },
        { "zero length", QByteArray(1, '\0') + geometry + state, ErrorReading, QSize(800, 600) },
        { "length too large", char(geometry.size() + 7) + geometry + state, ErrorReading, QSize(900, 700) },
        { "length too small", char(geometry.size() - 5) + geometry + state, ErrorReading, QSize() },
        { "damaged state: the geometry alone", length + geometry + "not a saved state", ErrorReading, QSize(900, 700) },
        { "oversized", good + QByteArray(2 * 1024 * 1024, 'x'), ErrorReading, QSize(800, 600) },
    };
    // The first row removes the file and every other row overwrites it, so no row depends on what
    // the previous close wrote.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.message.startsWith("Failed"))
            ASSERT_TRUE(QFile::remove(LayoutFile));
        else
            WriteFile(LayoutFile, c.bytes);
        std::vector<SeenBox> boxes;
        std::unique_ptr<MainWindow> window = OpenWindow(&boxes);
        // Exactly one box per start: each damaged form is reported once and the window is still
        // built.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title + "|" + boxes[0].text, "Error|" + c.message);
        EXPECT_EQ(boxes[0].format, Qt::PlainText);
        if (c.size.isValid()) {
            EXPECT_EQ(window->size(), c.size);
        }
        // The debug toolbar stays at the top in every row, so no row restores the state that moved
        // it to the bottom.
        EXPECT_EQ(window->toolBarArea(DebugBar(window.get())), Qt::TopToolBarArea);
        // The window closes normally and leaves a good file behind.
        window->resize(850, 650);
        QTest::qWait(20);
        // Taken after the wait so that the 850x650 size is in the bytes. The comparison after
        // close shows that every damaged start still writes a whole new file.
        const QByteArray now = Bytes(window.get());
        const bool closed = window->close();
        EXPECT_TRUE(closed);
        EXPECT_EQ(CallsTest::ReadFile(LayoutFile), now);
    }
}

TEST(MainWindowLayoutFile, AFileThatCannotBeWrittenIsReportedAndTheWindowCloses)
{
    // A directory of that name cannot be opened; the always-full device reads as endless zeros and takes no write.
    for (const bool full : { false, true }) {
        // The directory pass runs first; the /dev/full pass removes that directory before linking.
        SCOPED_TRACE(full ? "/dev/full" : "directory");
        if (full && !QFile::exists(QStringLiteral("/dev/full")))
            continue;
        if (full) {
            // This rmdir depends on the mkdir of the previous pass.
            ASSERT_TRUE(QDir::current().rmdir(LayoutFile));
            ASSERT_TRUE(QFile::link("/dev/full", LayoutFile));
        } else {
            ASSERT_TRUE(QDir::current().mkdir(LayoutFile));
        }
        std::vector<SeenBox> boxes;
        std::unique_ptr<MainWindow> window = OpenWindow(&boxes);
        // The link to /dev/full opens but reads as a read error, while the directory cannot be
        // opened at all.
        EXPECT_TRUE(boxes.at(0).text.startsWith(full ? ErrorReading : "Failed to open Tarnel.layout\n"));
        bool closed = false;
        // Only one Ok answer is supplied, matching the single box expected on close.
        boxes = BoxesOf([&]() { closed = window->close(); }, { BoxAnswers::Press(QMessageBox::Ok) });
        EXPECT_TRUE(closed);
        ASSERT_EQ(Titles(boxes), QStringList { "Error" });
        const QString head = full ? "Error writing to Tarnel.layout\n" : "Failed to open Tarnel.layout\n";
        EXPECT_TRUE(boxes[0].text.startsWith(head)) << boxes[0].text.toStdString();
        // The text must carry a reason after the head.
        EXPECT_GT(boxes[0].text.size(), head.size()) << boxes[0].text.toStdString();
        if (!full) {
            // The reason is the one that opening the file for the write gives.
            QFile probe(LayoutFile);
            const bool opened = probe.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
            EXPECT_FALSE(opened);
            // Compared whole: the shown message must be exactly the head plus the reason the probe
            // got.
            EXPECT_EQ(boxes[0].text, head + probe.errorString());
        }
        // Even after a failed write, the close goes through and hides the window.
        EXPECT_FALSE(window->isVisible());
    }
}
