// Turns the pipeline table (resources/scheme/pipeline.table) into the scheme
// document that the diagram is built from, and checks the result.
//
// The table gives every item with the place of its picture and every flow by
// its two ends. This program adds the drawing geometry that the document
// needs: which end of each flow holds its link ("in" or "out"), the order of
// the links, and the route, explicit ("right:150") or automatic
// ("auto_ver_to_ver"). It then builds the diagram the way the scene does
// (the records walked in name order, a first-in first-out work list, items
// waiting for automatic routes, every item placed at the end of the route
// that first reaches it) and refuses to write a document in which pictures
// overlap, a route misses its pictures or runs through another one, an item
// is placed elsewhere than the table says, an item waits for ever, or a
// function's first registered input is an information flow (activation
// copies the state of the first input).
//
// It measures what the scene draws as the scene draws it: the captions of
// the nodes and the labels of the branch outputs are laid out by the
// diagram's own caption code in its built-in fonts (under the offscreen
// platform; it refuses to run where a font resolves to another file), and the
// connectors' bodies are read from their pictures. A route must start and
// end on its pictures' outlines (a connector's body, where its corners touch
// the picture's edges; a node's rectangle), and every caption and label must
// stand clear of every route, picture, caption and label; a label stands
// beside its own route's first segment, plainly nearer to it than to any
// other route. Routes a student could not tell apart fail too: routes that
// leave one branch or fork and cross each other or its input, routes that
// enter one merge or join and cross each other, runs of two flows with too
// little white between their lit lines, arrow heads on one picture that
// touch (make_scheme_crowding).
//
// Usage: make_scheme TABLE PICTURES OUTPUT.xml [--model MODEL.txt] [--draft]
// (PICTURES: the directory of the connector pictures EPCXor.png, EPCOr.png
// and EPCAnd.png)
//
// The parts: make_scheme_table reads the table and measures the texts and
// the connectors' bodies, make_scheme_planner chooses the geometry,
// make_scheme_walk builds the diagram as the scene does, make_scheme_measure
// checks it, and make_scheme_writer writes the document. The planner and
// the measuring judge routes by the same rules (make_scheme_rules, with
// make_scheme_crowding's measures of routes that run together).
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

#include "epc/EPCCaptions.h"
#include "tools/make_scheme_measure.h"
#include "tools/make_scheme_planner.h"
#include "tools/make_scheme_table.h"
#include "tools/make_scheme_walk.h"
#include "tools/make_scheme_writer.h"

using namespace scheme;

namespace {

int Report()
{
    for (const QString& e : Faults())
        std::fprintf(stderr, "make_scheme: error: %s\n", qPrintable(e));
    return Failed() ? 1 : 0;
}

// The texts are measured in the built-in fonts or not at all, every built-in
// face checked: measured in another font (a copy of the family that wins over
// the registered one, or a registration that failed), the layout would leave
// room for texts that the workbench does not draw.
bool CheckFonts()
{
    for (const QString& fault : EPCDiagramFontsOtherThanBuiltIn())
        Fail(fault);
    return !Failed();
}

// Reads the table and plans its geometry; false on the first stage that fails.
bool Plan(const QStringList& args, Table* table, Planner* planner)
{
    if (!ReadBodies(args[2]) || !ReadTable(args[1], table))
        return false;
    CheckTopology(*table);
    if (!planner->ResolvePlaces())
        return false;
    planner->ChooseTree();
    if (Failed())
        return false;
    planner->ChooseHolders();
    planner->ChooseRoutes();
    return !Failed();
}

// The records and the diagram built from them. A function whose first input
// is an information flow takes its automatic inputs into its own hands, and
// the diagram is built again, until none changes.
Built Build(Table* table, Planner* planner, QMap<QString, Record>* records)
{
    *records = MakeRecords(*table);
    Built built = Walk(*table, *records);
    for (bool changed = true; changed && !Failed() && !built.informationFirst.isEmpty();) {
        changed = false;
        for (const QString& function : built.informationFirst)
            changed = planner->HoldInputs(function) || changed;
        *records = MakeRecords(*table);
        built = Walk(*table, *records);
    }
    for (const QString& function : built.informationFirst)
        Fail(QStringLiteral("%1 registers an information input before its control input").arg(function));
    return built;
}

void PrintClearances(const Summary& summary)
{
    std::printf("make_scheme: captions clear %d of %d, labels clear %d of %d, arrow tips on their outline %d of %d, "
                "route starts on their outline %d of %d\n",
                summary.captionsClear, summary.captions, summary.labelsClear, summary.labels, summary.tipsOn, summary.ends,
                summary.startsOn, summary.ends);
}

void PrintFigures(const Table& table, const QMap<QString, Record>& records, const Built& built, const Summary& summary)
{
    int in = 0, out = 0, autos = 0, info = 0;
    for (const Record& r : records)
        for (const Link& l : r.links) {
            (l.direction == QLatin1String("in") ? in : out) += 1;
            autos += l.paths.startsWith(QLatin1String("auto")) ? 1 : 0;
        }
    for (const Built::Drawn& d : built.flows)
        info += d.info ? 1 : 0;
    std::printf("make_scheme: %d items, %d flows (%d information, %d control; %d \"in\", %d \"out\"; %d automatic, %d waits); "
                "overlaps %d, routes through nodes %d; extent %gx%g at %g,%g\n",
                int(table.items.size()), int(built.flows.size()), info, int(built.flows.size()) - info, in, out, autos,
                built.waits, summary.overlaps, summary.throughNodes, summary.extent.w, summary.extent.h, summary.extent.x,
                summary.extent.y);
}

// The document, or the model, written whole or not at all.
bool Write(const QString& path, const std::function<bool(QIODevice*)>& write)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && write(&file) && file.commit())
        return true;
    Fail(QStringLiteral("cannot write %1").arg(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // The texts are laid out as the scene lays them out, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's own notes (no runtime directory, say) are not the
    // layout's business; the generator reports on stderr itself.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    // --draft: write the document even when the layout breaks a rule, to look
    // at it while the table is being edited; the run still fails.
    const bool draft = args.removeAll(QStringLiteral("--draft")) > 0;
    if (args.size() != 4 && !(args.size() == 6 && args[4] == QLatin1String("--model"))) {
        std::fprintf(stderr, "usage: make_scheme TABLE PICTURES OUTPUT.xml [--model MODEL.txt] [--draft]\n");
        return 2;
    }
    if (!CheckFonts())
        return Report();
    Table table;
    Planner planner(&table);
    if (!Plan(args, &table, &planner))
        return Report();
    QMap<QString, Record> records;
    const Built built = Build(&table, &planner, &records);
    const Summary summary = Measure(table, built);
    PrintClearances(summary);
    std::printf("make_scheme: crossings inside a branch or merge %d, bundles %d, arrow heads together %d\n", summary.crossings,
                summary.bundles, summary.headsTogether);
    if (Failed() && !draft)
        return Report();
    if (!Write(args[3], [&](QIODevice* device) { return WriteDocument(device, table, records); })
        || (args.size() == 6 && !Write(args[5], [&](QIODevice* device) { return WriteModel(device, table); })) || Failed())
        return Report();
    PrintFigures(table, records, built, summary);
    return 0;
}
