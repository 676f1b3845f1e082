// The functions of table FunctionsIII.def. Their array arguments are checked
// with the counts of PixelStorage.h before OpenGL reads them.
#include "functions/PixelStorage.h"

#include "functions/FunctionRowDefinitions.h"
#include "functions/FunctionsIII.def"
#include "functions/FunctionRowDefinitionsEnd.h"
