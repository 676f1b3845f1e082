/*
 * Defines the five logging categories that the header declares; each shows warnings and above,
 * with debug output off.
 */
#include "core/Logging.h"

Q_LOGGING_CATEGORY(lcCalls, "tarnel.calls", QtWarningMsg)
Q_LOGGING_CATEGORY(lcRendering, "tarnel.rendering", QtWarningMsg)
Q_LOGGING_CATEGORY(lcValues, "tarnel.values", QtWarningMsg)
Q_LOGGING_CATEGORY(lcScheme, "tarnel.scheme", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEpc, "tarnel.epc", QtWarningMsg)
