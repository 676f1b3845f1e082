// Feeds arbitrary bytes to the project reader as a project file's contents:
// the document check, the variables, the calls parsed against them, and the
// writer over what was loaded. Loading executes no call, so no OpenGL is used.
//
// Each input is read on a thread with a small stack. The document parser
// recurses once per nesting level, and a main thread's stack takes tens of
// thousands of levels, more than inputs of a fuzzing run grow to; on this
// stack a few hundred levels that got past the checks overflow it, and the
// run reports the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <pthread.h>

#include <QByteArray>

#include "core/UserVariableList.h"
#include "fuzz/FuzzSupport.h"
#include "program/CallsModel.h"
#include "program/ProjectFile.h"
#include "program/XmlHandler.h"

namespace {

const size_t ReaderStackSize = 128 * 1024;

struct Input
{
    const uint8_t* data;
    size_t size;
};

void* Load(void* argument)
{
    const Input* input = static_cast<const Input*>(argument);
    const QByteArray bytes(reinterpret_cast<const char*>(input->data), int(input->size));
    ModelProjectLoadTarget target;
    if (ProjectFile::LoadBytes(bytes, target)) {
        // What was loaded is written again and read back once more.
        const QByteArray written = XmlHandler::GetInstance()->WriteProject().toUtf8();
        if (!ProjectFile::LoadBytes(written, target))
            abort();
    }
    // Every input starts from an empty project.
    CallsModel::GetInstance()->ClearItems();
    UserVariableList::GetInstance()->Clear();
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::StartApplication("fuzz_project");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input { data, size };
    pthread_attr_t attributes;
    pthread_t reader;
    if (pthread_attr_init(&attributes) != 0 || pthread_attr_setstacksize(&attributes, ReaderStackSize) != 0
        || pthread_create(&reader, &attributes, Load, &input) != 0)
        abort();
    pthread_join(reader, nullptr);
    pthread_attr_destroy(&attributes);
    return 0;
}
