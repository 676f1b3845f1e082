#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QSplashScreen>

#include "core/AllocatorSettings.h"
#include "ui/MainWindow.h"

// Starts the workbench: the start-up picture stays up while the main window
// is built (which reads the pipeline scheme and the saved window layout),
// then the window takes over and the event loop runs until it closes.
int main(int argc, char* argv[])
{
    AllocatorSettings::KeepLargeBlocksMapped();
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
