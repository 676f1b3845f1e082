// The cost of reading the OpenGL state into the state attributes: the full
// read after a start and the refresh after a glLightfv call, each beside the
// same reads made with plain glGet calls into plain arrays, the floor.
//
// Run it under a virtual screen: xvfb-run -a ./bench_state

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <vector>

#include <QApplication>
#include <QVector>

#include "bench/BenchSupport.h"
#include "program/RenderingGLWidget.h"
#include "state/StateAttributes.h"
#include "state/StateMachine.h"

namespace {

// One read of the full read, as a plain glGet call would make it.
struct PlainRead
{
    enum Kind { Boolean, Integer, Float, Double, Light, Material, ClipPlane, TexGenInt, TexGenFloat,
        TexParameter, TexEnvInt, TexEnvFloat, PixelMap, Stipple, Error };
    Kind kind;
    GLenum target;
    GLenum pname;
};

template <typename T>
bool Is(StateAttribute* a)
{
    return dynamic_cast<T*>(a) != nullptr;
}

PlainRead PlainReadOf(StateAttribute* a)
{
    const GLenum target = a->GetTarget();
    const GLenum pname = a->GetGLEnum();
    if (Is<StateAttribute_Ambient_Light>(a) || Is<StateAttribute_Diffuse_Light>(a) || Is<StateAttribute_Specular_Light>(a)
        || Is<StateAttribute_Position_Light>(a) || Is<StateAttribute_SpotDirection_Light>(a)
        || Is<StateAttribute_SpotExponent_Light>(a) || Is<StateAttribute_SpotCutoff_Light>(a)
        || Is<StateAttribute_ConstantAttenuation_Light>(a) || Is<StateAttribute_LinearAttenuation_Light>(a)
        || Is<StateAttribute_QuadraticAttenuation_Light>(a))
        return { PlainRead::Light, target, pname };
    if (Is<StateAttribute_Ambient_Material>(a) || Is<StateAttribute_Diffuse_Material>(a)
        || Is<StateAttribute_Specular_Material>(a) || Is<StateAttribute_Emission_Material>(a)
        || Is<StateAttribute_Shininess_Material>(a))
        return { PlainRead::Material, target, pname };
    if (Is<StateAttribute_ClipPlaneEquation>(a))
        return { PlainRead::ClipPlane, target, pname };
    if (Is<StateAttribute_TextureGenMode>(a))
        return { PlainRead::TexGenInt, target, pname };
    if (Is<StateAttribute_ObjectPlane>(a) || Is<StateAttribute_EyePlane>(a))
        return { PlainRead::TexGenFloat, target, pname };
    if (Is<StateAttribute_TextureMagFilter>(a) || Is<StateAttribute_TextureMinFilter>(a))
        return { PlainRead::TexParameter, target, pname };
    if (Is<StateAttribute_TextureEnvMode>(a))
        return { PlainRead::TexEnvInt, target, pname };
    if (Is<StateAttribute_TextureEnvColor>(a))
        return { PlainRead::TexEnvFloat, target, pname };
    if (Is<StateAttribute_glGetPixelMap>(a))
        return { PlainRead::PixelMap, target, pname };
    if (Is<StateAttribute_glGetPolygonStipple>(a))
        return { PlainRead::Stipple, target, pname };
    if (Is<StateAttribute_glGetError>(a))
        return { PlainRead::Error, target, pname };
    switch (a->GetType()) {
    case GLType_GLbooleanPtr:
        return { PlainRead::Boolean, target, pname };
    case GLType_GLintPtr:
        return { PlainRead::Integer, target, pname };
    case GLType_GLfloatPtr:
        return { PlainRead::Float, target, pname };
    default:
        return { PlainRead::Double, target, pname };
    }
}

// Room for the largest read (a pixel map or the stipple).
struct PlainBuffers
{
    GLboolean booleans[1024];
    GLint ints[1024];
    GLfloat floats[1024];
    GLdouble doubles[1024];
};

void Read(const PlainRead& r, PlainBuffers& b)
{
    switch (r.kind) {
    case PlainRead::Boolean: glGetBooleanv(r.pname, b.booleans); break;
    case PlainRead::Integer: glGetIntegerv(r.pname, b.ints); break;
    case PlainRead::Float: glGetFloatv(r.pname, b.floats); break;
    case PlainRead::Double: glGetDoublev(r.pname, b.doubles); break;
    case PlainRead::Light: glGetLightfv(r.target, r.pname, b.floats); break;
    case PlainRead::Material: glGetMaterialfv(r.target, r.pname, b.floats); break;
    case PlainRead::ClipPlane: glGetClipPlane(r.target, b.doubles); break;
    case PlainRead::TexGenInt: glGetTexGeniv(r.target, r.pname, b.ints); break;
    case PlainRead::TexGenFloat: glGetTexGenfv(r.target, r.pname, b.floats); break;
    case PlainRead::TexParameter: glGetTexParameteriv(r.target, r.pname, b.ints); break;
    case PlainRead::TexEnvInt: glGetTexEnviv(r.target, r.pname, b.ints); break;
    case PlainRead::TexEnvFloat: glGetTexEnvfv(r.target, r.pname, b.floats); break;
    case PlainRead::PixelMap: glGetPixelMapfv(r.target, b.floats); break;
    case PlainRead::Stipple: glGetPolygonStipple(b.booleans); break;
    case PlainRead::Error: b.ints[0] = GLint(glGetError()); break;
    }
}

std::vector<PlainRead> AllPlainReads()
{
    std::vector<PlainRead> reads;
    for (StateAttributeId id = 0; id < StateAttributeCount; ++id)
        reads.push_back(PlainReadOf(StateMachine::GetInstance()->GetAttribute(id)));
    return reads;
}

void MakeCurrent()
{
    RenderingGLWidget::Singleton()->makeCurrent();
}

// The state machine's first read after a start. Each iteration stops the
// machine first (untimed), which gives it a fresh context to read.
void BM_FullRead_InitializeFromOpenGL(benchmark::State& state)
{
    StateMachine* machine = StateMachine::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        machine->Stop();
        MakeCurrent();
        state.ResumeTiming();
        machine->InitializeFromOpenGL();
    }
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}
BENCHMARK(BM_FullRead_InitializeFromOpenGL)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The same reads and copies, through the attributes, as the state machine's
// first read makes them, without the stop (a warm context).
void BM_FullRead_AttributeLoop(benchmark::State& state)
{
    StateMachine* machine = StateMachine::GetInstance();
    MakeCurrent();
    for (auto _ : state) {
        for (StateAttributeId id = 0; id < StateAttributeCount; ++id) {
            StateAttribute* a = machine->GetAttribute(id);
            a->ReadAndSimulate();
        }
    }
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}
BENCHMARK(BM_FullRead_AttributeLoop)->Unit(benchmark::kMicrosecond);

// The floor: the same 258 queries as plain glGet calls into plain arrays.
void BM_FullRead_PlainGlGet(benchmark::State& state)
{
    const std::vector<PlainRead> reads = AllPlainReads();
    MakeCurrent();
    PlainBuffers buffers;
    for (auto _ : state) {
        for (const PlainRead& r : reads)
            Read(r, buffers);
        benchmark::DoNotOptimize(buffers.floats[0]);
    }
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}
BENCHMARK(BM_FullRead_PlainGlGet)->Unit(benchmark::kMicrosecond);

// The floor of the first read: the plain queries on a context just made by a
// stop, as the state machine's first read meets it. A stop repaints the new
// widget, and that paint makes the machine's first read unless the machine
// has made it already; so each iteration lets the machine read the old
// context first, and the plain queries meet a context that nothing has read.
void BM_FullRead_PlainGlGetFreshContext(benchmark::State& state)
{
    StateMachine* machine = StateMachine::GetInstance();
    const std::vector<PlainRead> reads = AllPlainReads();
    PlainBuffers buffers;
    for (auto _ : state) {
        state.PauseTiming();
        machine->InitializeFromOpenGL();
        machine->Stop();
        MakeCurrent();
        state.ResumeTiming();
        for (const PlainRead& r : reads)
            Read(r, buffers);
        benchmark::DoNotOptimize(buffers.floats[0]);
    }
    state.SetItemsProcessed(state.iterations() * StateAttributeCount);
}
BENCHMARK(BM_FullRead_PlainGlGetFreshContext)->Unit(benchmark::kMicrosecond)->Iterations(300);

const GLfloat kDiffuse[4] = { 0.25f, 0.5f, 0.75f, 1.0f };

// A glLightfv call and the re-read of its 80 per-light attributes through the
// state machine.
void BM_LightRefresh_StateMachine(benchmark::State& state)
{
    StateMachine* machine = StateMachine::GetInstance();
    QVector<StateAttributeId> ids;
    for (StateAttributeId id = StateAttributeId_Ambient_Light_LIGHT0; id <= StateAttributeId_QuadraticAttenuation_Light_LIGHT7; ++id)
        ids << id;
    MakeCurrent();
    for (auto _ : state) {
        glLightfv(GL_LIGHT2, GL_DIFFUSE, kDiffuse);
        machine->UpdateAttributes(ids);
    }
    state.SetItemsProcessed(state.iterations() * ids.size());
}
BENCHMARK(BM_LightRefresh_StateMachine)->Unit(benchmark::kMicrosecond);

// The same re-reads through the attributes themselves, without the state
// machine (which makes the rendering context current first).
void BM_LightRefresh_AttributeLoop(benchmark::State& state)
{
    StateMachine* machine = StateMachine::GetInstance();
    MakeCurrent();
    for (auto _ : state) {
        glLightfv(GL_LIGHT2, GL_DIFFUSE, kDiffuse);
        for (StateAttributeId id = StateAttributeId_Ambient_Light_LIGHT0; id <= StateAttributeId_QuadraticAttenuation_Light_LIGHT7; ++id)
            machine->GetAttribute(id)->ReadFromOpenGL(GLType_Any);
    }
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_LightRefresh_AttributeLoop)->Unit(benchmark::kMicrosecond);

// The floor: the call and 80 plain glGetLightfv calls.
void BM_LightRefresh_PlainGlGet(benchmark::State& state)
{
    const GLenum pnames[10] = { GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION, GL_SPOT_DIRECTION, GL_SPOT_EXPONENT,
        GL_SPOT_CUTOFF, GL_CONSTANT_ATTENUATION, GL_LINEAR_ATTENUATION, GL_QUADRATIC_ATTENUATION };
    GLfloat values[80][4];
    MakeCurrent();
    for (auto _ : state) {
        glLightfv(GL_LIGHT2, GL_DIFFUSE, kDiffuse);
        for (int k = 0; k < 10; ++k) {
            for (int n = 0; n < 8; ++n)
                glGetLightfv(GLenum(GL_LIGHT0 + n), pnames[k], values[8 * k + n]);
        }
        benchmark::DoNotOptimize(values[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_LightRefresh_PlainGlGet)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RenderingGLWidget* widget = RenderingGLWidget::Singleton();
    if (!BenchSupport::ShowAndWait(widget, QSize(320, 240)))
        return 1;
    widget->makeCurrent();
    StateMachine::GetInstance();

    const int result = BenchSupport::RunBenchmarks(argc, argv);
    StateMachine::DestroyInstance();
    RenderingGLWidget::DestroyInstance();
    return result;
}
