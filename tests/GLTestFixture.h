#ifndef TARNEL_TESTS_GLTESTFIXTURE_H
#define TARNEL_TESTS_GLTESTFIXTURE_H

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QApplication>
#include <QTest>

#include "program/RenderingGLWidget.h"

// Gives a test a current OpenGL context: the rendering widget's own, shown in
// a window, so that the state machine's reads and the calls' executions all
// use the same context as in the workbench.
class GLContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Widget = RenderingGLWidget::Singleton();
        m_Widget->resize(320, 240);
        m_Widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Widget));
        m_Widget->makeCurrent();
        ASSERT_TRUE(m_Widget->context()->isValid());
        // Leave no error of the set-up for the test to find.
        GLenum error = glGetError();
        while (error != GL_NO_ERROR)
            error = glGetError();
    }

    void MakeCurrent() { RenderingGLWidget::Singleton()->makeCurrent(); }

    RenderingGLWidget* m_Widget = nullptr;
};

#endif
