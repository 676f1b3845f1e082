#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QSplashScreen>

#include "ui/MainWindow.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Starts the workbench: the start-up picture stays up while the main window
// is built (which reads the pipeline scheme and the saved window layout),
// then the window takes over and the event loop runs until it closes.
int main(int argc, char* argv[])
{
#ifdef __GLIBC__
    // Blocks from 128 KB up are mapped each on its own for the whole run,
    // and go back to the system whole when they go. Left to itself, the
    // allocator raises that size once it has seen a large block go (a
    // loaded project's file and texts) and places the next large blocks
    // between the program's own objects, whose memory then keeps the holes
    // they leave: a loaded program of a million calls would hold a tenth
    // more.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::unique_ptr<QApplication> application(new QApplication(argc, argv));
    Q_INIT_RESOURCE(tarnel);

    std::unique_ptr<QPixmap> picture(new QPixmap(QStringLiteral(":/images/tarnelSplash")));
    std::unique_ptr<QSplashScreen> splash(new QSplashScreen(*picture, Qt::WindowFlags()));
    splash->show();
    QCoreApplication::processEvents();

    std::unique_ptr<MainWindow> window(new MainWindow(nullptr));
    window->show();
    splash->finish(window.get());
    const int exitCode = application->exec();

    window.reset();
    splash.reset();
    picture.reset();
    application.reset();
    return exitCode;
}
