// GoogleTest entry point: every test process owns one QApplication, so widgets
// and OpenGL contexts can be made in any test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Each process works in a fresh directory, so files one test writes (the
    // window-layout file among them) never reach another.
    QTemporaryDir workDir;
    if (workDir.isValid())
        QDir::setCurrent(workDir.path());
    return RUN_ALL_TESTS();
}
