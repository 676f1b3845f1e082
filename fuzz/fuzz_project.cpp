// Feeds arbitrary bytes to the project reader as a project file's contents:
// the document check, the variables, the calls parsed against them, and the
// writer over what was loaded. Loading executes no call, so no OpenGL is used.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "core/UserVariableList.h"
#include "fuzz/FuzzSupport.h"
#include "program/CallsModel.h"
#include "program/ProjectFile.h"
#include "program/XmlHandler.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::StartApplication("fuzz_project");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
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
    return 0;
}
