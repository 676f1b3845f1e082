#ifndef TARNEL_CORE_DEBUG_H
#define TARNEL_CORE_DEBUG_H

#include <QString>

// The fatal check of a pointer that is null only when the program's own data
// are inconsistent: a null pointer writes the message as a warning and then
// fails as an allocation failure does (std::bad_alloc).
void DebugMessage(const void* pointer, const QString& message);

// Whether two doubles differ by less than 0.01.
bool FuzzyEqual(double a, double b);
// The absolute value.
double Fabs(double x);

#endif
