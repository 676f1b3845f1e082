#ifndef TARNEL_FUZZ_FUZZSUPPORT_H
#define TARNEL_FUZZ_FUZZSUPPORT_H

// What both fuzz targets need before the first input: one QApplication for
// the process (the rendering widget behind the system variables is a widget),
// a message handler that drops the debug lines of every refresh, and the
// process-wide objects that parsing creates on first use.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <QApplication>
#include <QByteArray>
#include <QDomDocument>
#include <QtGlobal>

#include "core/OpenGLDefines.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/ParamParser.h"
#include "core/SystemVariables.h"
#include "program/CallsModel.h"
#include "program/XmlHandler.h"

namespace FuzzSupport {

inline void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg)
        abort();
}

inline void StartApplication(const char* name)
{
    static int argc = 1;
    static char* argv[] = { const_cast<char*>(name), nullptr };
    static QApplication* application = nullptr;
    if (application)
        return;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    qInstallMessageHandler(QuietMessages);
    application = new QApplication(argc, argv);

    // The singletons are made once, before the first input, so that what
    // they keep for the rest of the run is never taken for a leak of one input.
    OpenGLFunctionRegistry::GetInstance();
    OpenGLDefines::GetInstance();
    ParamParser::GetInstance();
    SystemVariables::GetInstance();
    CallsModel::GetInstance();
    XmlHandler::GetInstance();
}

// Parses a scheme document; false for text that is no document. Input that
// nests deeper than any scheme (the built-in one nests four levels) is
// refused first: the DOM parser recurses once per level.
inline bool ParseScheme(const uint8_t* data, size_t size, QDomDocument& document)
{
    int depth = 0, deepest = 0;
    for (size_t i = 0; i + 1 < size; ++i) {
        if (data[i] == '<' && data[i + 1] != '/' && data[i + 1] != '!' && data[i + 1] != '?')
            deepest = std::max(deepest, ++depth);
        else if (data[i] == '<' && data[i + 1] == '/')
            --depth;
    }
    if (deepest > 64)
        return false;
    document = QDomDocument(QStringLiteral("tarnel-scheme-file"));
    return document.setContent(QByteArray(reinterpret_cast<const char*>(data), int(size)));
}

} // namespace FuzzSupport

#endif
