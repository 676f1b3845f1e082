// The functions of table FunctionsI.def.

#include "core/RenderingSurface.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"

namespace {

// glFinish: the back buffer, into which the calls since the last swap have
// drawn, becomes the visible front buffer of the rendering widget.
void SwapRenderingBuffers()
{
    RenderingSurface::Get()->SwapBuffers();
}

// glEnable and glDisable: re-reads the flag of the capability just switched
// and copies it into the simulated values. Nothing is read between glBegin
// and glEnd, and a capability the state machine holds no flag for (it warns
// about it itself) refreshes nothing.
void RefreshCapability(GLenum capability)
{
    StateMachine* machine = StateMachine::GetInstance();
    if (machine->IsInsideBeginEnd())
        return;
    StateAttribute* attribute = machine->GetAttributeByCap(capability);
    if (!attribute)
        return;
    attribute->ReadFromOpenGL(GLType_GLbooleanPtr);
    attribute->CopyBooleanToSimulated();
}

} // namespace

#include "functions/FunctionRowDefinitions.h"
#include "functions/FunctionsI.def"
#include "functions/FunctionRowDefinitionsEnd.h"
