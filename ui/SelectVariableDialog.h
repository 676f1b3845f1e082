#ifndef TARNEL_UI_SELECTVARIABLEDIALOG_H
#define TARNEL_UI_SELECTVARIABLEDIALOG_H

// The select-variable dialog belongs to the user-variables window, but the
// call dialog of program/ opens it too, so it lives in the lower layer; the
// views may name it here as well.
#include "program/SelectVariableDialog.h"

#endif
