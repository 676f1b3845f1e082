// Feeds arbitrary bytes to the pipeline-scheme reader as a scheme document:
// the DOM parse, the reading of every item list into records, and the
// release of the records.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDomDocument>
#include <QMap>

#include "fuzz/FuzzSupport.h"
#include "program/EpcXmlItem.h"
#include "program/XmlHandler.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::StartApplication("fuzz_scheme");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDomDocument document;
    if (!FuzzSupport::ParseScheme(data, size, document))
        return 0;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("tarnel_scheme"))
        return 0;
    QMap<QString, EpcXmlItem*> records;
    XmlHandler::GetInstance()->ReadSchemeItems(root, &records);
    // Every record is kept under its own name.
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        if (it.key() != it.value()->m_Name)
            abort();
    qDeleteAll(records);
    return 0;
}
