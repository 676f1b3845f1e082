// GoogleTest entry point: every test process owns one QApplication, so widgets
// and OpenGL contexts can be made in any test.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

// Mesa's driver is unloaded before the leak check at exit, which leaves its
// allocations without a module name for the suppressions to match. Keeping
// it loaded for the whole process lets the suppressions see it.
void KeepOpenGLDriverLoaded()
{
    const char* const drivers[] = {
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
        "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so",
    };
    for (const char* driver : drivers)
        dlopen(driver, RTLD_NOW | RTLD_NODELETE);
}

} // namespace

int main(int argc, char** argv)
{
    KeepOpenGLDriverLoaded();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Each process works in a fresh directory, so files one test writes (the
    // window-layout file among them) never reach another.
    QTemporaryDir workDir;
    if (workDir.isValid())
        QDir::setCurrent(workDir.path());
    return RUN_ALL_TESTS();
}
