#include <QApplication>
#include <QMainWindow>

// Starts the workbench.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarnel v%1.%2.%3").arg(0).arg(4).arg(7));
    window.setMinimumSize(400, 300);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
