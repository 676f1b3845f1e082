// Texture copies under a pixel transfer, run as the workbench runs a program: the texture gets the transferred
// pixels, the library reads nothing past its buffers, and the error and the state are the plain call's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/OpenGLError.h"
#include "tests/CallsTestSupport.h"
#include "tests/GLTestFixture.h"
#include "tests/StateTestSupport.h"

using namespace CallsTest;

namespace {
using Calls = std::vector<std::pair<QString, QStringList>>;
const QString W = "SysVar_RenderingWidgetPosWidth";
const QString H = "SysVar_RenderingWidgetPosHeight";
// A frame buffer whose lower left 64 x 32 pixels are (0.5, 0.25, 0.75) but for the 2 x 2 at 3, 2, which are (0.875,
// 0.125, 0.375), the others (0.25, 0.5, 0.125), and an RGBA base image of it all.
const Calls Paint = { { "glClearColor", { "0.25", "0.5", "0.125", "1" } },
                      { "glClear", { "GL_COLOR_BUFFER_BIT" } },
                      { "glScissor", { "0", "0", "64", "32" } },
                      { "glEnable", { "GL_SCISSOR_TEST" } },
                      { "glClearColor", { "0.5", "0.25", "0.75", "1" } },
                      { "glClear", { "GL_COLOR_BUFFER_BIT" } },
                      { "glScissor", { "3", "2", "2", "2" } },
                      { "glClearColor", { "0.875", "0.125", "0.375", "1" } },
                      { "glClear", { "GL_COLOR_BUFFER_BIT" } },
                      { "glDisable", { "GL_SCISSOR_TEST" } },
                      { "glCopyTexImage2D", { "GL_TEXTURE_2D", "0", "6408", "0", "0", W, H, "0" } } };
// A transfer, and what it makes of component k (red, green, blue, alpha) of value c; a fresh context's one-entry maps
// give 0.
struct Transfer
{
    Calls calls;
    std::function<float(int, float)> f;
};
Transfer Scaled(const char* mode, int component, float by)
{
    return { { { "glPixelTransferf", { mode, QString::number(by) } } },
             [=](int k, float c) { return k == component ? by * c : c; } };
}
Transfer Biased(const char* mode, int component, float by)
{
    return { { { "glPixelTransferf", { mode, QString::number(by) } } },
             [=](int k, float c) { return k == component ? c + by : c; } };
}
// Every mode under which the library fails on a copy of several rows, each alone; an index shift or offset leaves
// colours be.
const Transfer Transfers[] = {
    { { { "glPixelMapfv", { "GL_PIXEL_MAP_R_TO_R", "2", "map" } }, { "glPixelTransferf", { "GL_MAP_COLOR", "1" } } },
      [](int k, float c) { return k == 0 ? (std::lround(c) ? 0.25f : 0.75f) : 0; } },
    { { { "glPixelTransferf", { "GL_INDEX_SHIFT", "1" } } }, [](int, float c) { return c; } },
    { { { "glPixelTransferf", { "GL_INDEX_OFFSET", "1" } } }, [](int, float c) { return c; } },
    Scaled("GL_RED_SCALE", 0, 2),
    Biased("GL_RED_BIAS", 0, 0.25f),
    Scaled("GL_GREEN_SCALE", 1, 2),
    Biased("GL_GREEN_BIAS", 1, 0.25f),
    Scaled("GL_BLUE_SCALE", 2, 2),
    Biased("GL_BLUE_BIAS", 2, 0.25f),
    Scaled("GL_ALPHA_SCALE", 3, 0.25f),
    Biased("GL_ALPHA_BIAS", 3, -0.25f)
};
const Transfer& Map = Transfers[0];
const Transfer& Scale = Transfers[3];
const Transfer& Bias = Transfers[6];
Calls Image(const char* level, const char* format, const char* xy, const QString& w, const QString& h,
            const char* border = "0")
{
    return { { "glCopyTexImage2D", { "GL_TEXTURE_2D", level, format, xy, xy, w, h, border } } };
}
struct Outcome
{
    int error = GL_NO_ERROR;
    GLint width = 0;
    GLint height = 0;
    std::vector<GLubyte> texels;
    std::vector<std::vector<double>> state;
};
// The program (with its copies or without) in a fresh 400 x 300 context, run in one step; what it left.
Outcome RunProgram(const Calls& transfer, const Calls& calls, bool copies = true)
{
    StateMachine::GetInstance()->Start(false);
    CallsModel::DestroyInstance();
    RenderingGLWidget::DestroyInstance();
    RenderingGLWidget* widget = RenderingGLWidget::Singleton();
    widget->resize(400, 300);
    widget->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget));
    // The start fixes the widget to the viewport, which a new context may have taken from the window's first size.
    EXPECT_TRUE(QTest::qWaitFor([widget] { return widget->size() == QSize(400, 300); }));
    widget->makeCurrent();
    glViewport(0, 0, 400, 300);
    StateMachine::GetInstance()->Start(true);
    for (const Calls* part : { &Paint, &transfer, &calls })
        for (const auto& [name, args] : *part)
            if (copies || part != &calls || !name.startsWith("glCopyTex"))
                Append(name, args);
    CallsModel::GetInstance()->Continue(0);
    widget->makeCurrent();
    Outcome out;
    if (const OpenGLError* error = CallsModel::GetInstance()->GetError())
        out.error = int(error->GetCode());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &out.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &out.height);
    out.texels.resize(size_t(out.width * out.height * 4));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.texels.data());
    for (int id = 0; id < StateAttributeCount; ++id) {
        StateAttribute* a = StateTest::Attribute(id);
        if (a->GetName() == "glGetError")
            continue; // its read would take the error flag
        a->ReadFromOpenGL(a->GetType());
        out.state.push_back(StateTest::Values(a, false));
    }
    return out;
}
struct TextureCopies : GLContextTest
{
    void TearDown() override
    {
        StateMachine::GetInstance()->Start(false);
        CallsModel::DestroyInstance();
        UserVariableList::GetInstance()->Clear();
    }
};
TEST_F(TextureCopies, UnderAPixelTransferGiveTheTransferredPixelsWithThePlainCallsErrorAndState)
{
    AddVariable("map", GLType_GLfloatPtr, "0.75 0.25");
    const Calls sub = { { "glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "16", "8", "4", "2", "256", "256" } } };
    const Calls whole = { { "glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", "0", "0", "0", W, H } } };
    const auto inBlock = [](const char* mode, const Calls& copy) {
        return Calls { { "glBegin", { mode } }, copy[0], { "glEnd", {} } };
    };
    // The texels a copy writes: none after an error but for the last row's (whose error is the refused glBegin's), all
    // for an image.
    const QRect all(0, 0, 400, 300);
    const QRect part(16, 8, 256, 256);
    const QRect none;
    struct Row
    {
        std::string what;
        const Transfer& transfer;
        Calls calls;
        int error;
        QRect written;
    };
    std::vector<Row> rows = {
        { "image 256 x 256, scaled", Scale, Image("0", "6408", "8", "256", "256"), GL_NO_ERROR, all },
        { "image of the whole widget, biased", Bias, Image("0", "6408", "0", W, H), GL_NO_ERROR, all },
        { "sub-image 256 x 256, biased", Bias, sub, GL_NO_ERROR, part },
        { "sub-image of the whole widget, mapped", Map, whole, GL_NO_ERROR, all },
        { "width not a power of two plus twice the border", Scale, Image("0", "6408", "0", "7", "6", "1"), GL_NO_ERROR,
          all },
        { "negative level", Scale, Image("-1", "6408", "0", "256", "256"), GL_INVALID_VALUE, none },
        { "internal format that glTexImage2D takes but not the copy", Bias, Image("0", "3", "0", "256", "256"),
          GL_INVALID_ENUM, none },
        { "sub-image beyond the image",
          Bias,
          { { "glCopyTexSubImage2D", { "GL_TEXTURE_2D", "0", "0", "200", "0", "0", "64", "101" } } },
          GL_INVALID_VALUE,
          none },
        { "inside glBegin and glEnd", Scale, inBlock("GL_POINTS", sub), GL_INVALID_OPERATION, none },
        { "after a glBegin that OpenGL refused", Map, inBlock("GL_FRONT", sub), GL_INVALID_ENUM, part },
    };
    for (const Transfer& transfer : Transfers)
        rows.push_back({ "image 256 x 256 under " + transfer.calls.back().second.join(' ').toStdString(), transfer,
                         Image("0", "6408", "0", "256", "256"), GL_NO_ERROR, all });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Outcome plain = RunProgram({}, row.calls);
        const Outcome transferred = RunProgram(row.transfer.calls, row.calls);
        const Outcome uncopied = RunProgram(row.transfer.calls, row.calls, false);
        EXPECT_EQ(plain.error, row.error);
        EXPECT_EQ(transferred.error, plain.error);
        EXPECT_EQ(transferred.state, uncopied.state) << "the copy changed the state";
        ASSERT_EQ(transferred.width, plain.width);
        ASSERT_EQ(transferred.height, plain.height);
        // The plain copy holds the frame buffer (its first texel from the lower left); transferred where the copy
        // wrote.
        ASSERT_EQ(std::vector<GLubyte>(plain.texels.begin(), plain.texels.begin() + 4),
                  std::vector<GLubyte>({ 128, 64, 191, 255 }));
        std::vector<GLubyte> expected = plain.texels;
        for (size_t i = 0; i < expected.size(); ++i) {
            if (!row.written.contains(int(i / 4 % plain.width), int(i / 4 / plain.width)))
                continue;
            const float component = std::clamp(row.transfer.f(i % 4, expected[i] / 255.0f), 0.0f, 1.0f);
            expected[i] = GLubyte(std::lround(component * 255));
        }
        const size_t at = size_t(std::mismatch(expected.begin(), expected.end(), transferred.texels.begin()).first
                                 - expected.begin());
        EXPECT_EQ(at, expected.size()) << "texel " << at / 4 % plain.width << ", " << at / 4 / plain.width;
    }
}

} // namespace
