#include "core/AllocatorSettings.h"

// Any header of the C library says which library it is.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void AllocatorSettings::KeepLargeBlocksMapped()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, MappedBlockSize);
#endif
}
