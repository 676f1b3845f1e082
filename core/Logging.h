#ifndef TARNEL_CORE_LOGGING_H
#define TARNEL_CORE_LOGGING_H

#include <QLoggingCategory>

// Developer traces, one category per area. Their debug output is off unless
// enabled, for instance with QT_LOGGING_RULES="tarnel.*.debug=true";
// warnings are always on.
Q_DECLARE_LOGGING_CATEGORY(lcCalls)     // "tarnel.calls": executed calls, step windows
Q_DECLARE_LOGGING_CATEGORY(lcRendering) // "tarnel.rendering": the rendering widget
Q_DECLARE_LOGGING_CATEGORY(lcValues)    // "tarnel.values": variables and values
Q_DECLARE_LOGGING_CATEGORY(lcScheme)    // "tarnel.scheme": reading the pipeline scheme
Q_DECLARE_LOGGING_CATEGORY(lcEpc)       // "tarnel.epc": the pipeline diagram

#endif
