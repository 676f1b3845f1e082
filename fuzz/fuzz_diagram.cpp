// Builds the pipeline diagram from arbitrary bytes read as a scheme
// document: models, pictures, flows, routes and the layout's walk; then
// lights and darkens every event once, as the calls of a program would. A
// broken scheme (unknown types, missing or looping links, routes that do not
// parse, items waiting for routes that never come) must give a partial
// diagram, never a crash, a hang or a leak.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDomDocument>
#include <QMap>

#include "epc/EPCModel.h"
#include "epc/epcwidget.h"
#include "fuzz/FuzzSupport.h"
#include "program/EpcXmlItem.h"
#include "program/XmlHandler.h"
#include "state/StateMachine.h"

namespace {

int Build(const uint8_t* data, size_t size);

// A diagram with a caption and a flow label, so that the fonts, the
// pictures and the decision functions are loaded before the first input and
// what they keep is not taken for that input's leak.
const char WarmUp[] = "<tarnel_scheme><item_list><item name=\"e\" type=\"EPCEvent\" x=\"1\" y=\"1\">"
                      "<next direction=\"out\" name=\"b\" paths=\"right:9\"/></item>"
                      "<item name=\"b\" type=\"EPCXorBranch\" function=\"CheckFog\">"
                      "<next direction=\"out\" name=\"f\" paths=\"up:9\" flow_begin_name=\"Disabled\"/></item>"
                      "<item name=\"f\" type=\"EPCInformation\"/></item_list></tarnel_scheme>";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::StartApplication("fuzz_diagram");
    // The information reads take the simulated values: no OpenGL context
    // is current here.
    StateMachine::GetInstance()->SetInsideBeginEnd(true);
    Build(reinterpret_cast<const uint8_t*>(WarmUp), sizeof(WarmUp) - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Build(data, size);
}

namespace {

int Build(const uint8_t* data, size_t size)
{
    QDomDocument document;
    if (!FuzzSupport::ParseScheme(data, size, document))
        return 0;
    QMap<QString, EpcXmlItem*> records;
    XmlHandler::GetInstance()->ReadSchemeItems(document.documentElement(), &records);

    // A scene without a scheme of its own, built from the records.
    EPCGraphicsScene scene(nullptr, QString());
    scene.BuildScene(&records);
    qDeleteAll(records);
    for (EPCModelItemObject* item : scene.GetItems()) {
        if (item->GetType() == EPCType_Event) {
            item->Activate();
            item->Deactivate();
        }
    }
    scene.DimInactive();
    scene.UndimInactive();
    return 0;
}

} // namespace
