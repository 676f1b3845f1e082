// Reads a scheme document back the way the workbench reads it, through the
// diagram's own scene (its reader, layout and flow pictures), and compares
// every picture, caption, route and branch label that the scene builds with
// the scheme generator's model of the diagram (make_scheme --model). The build
// runs it on the built-in scheme, so that a document the generator wrote
// wrong never ships.
//
// Usage: check_scheme SCHEME.xml MODEL.txt
// It prints one line per difference, and every warning the scene gives
// while it builds the diagram, and fails when there is any. The one warning
// that a scheme may give by design, for each output of a branch that it
// leaves unnamed, must come once for each such output of the model.
#include <QApplication>
#include <QFile>
#include <QGraphicsTextItem>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <cmath>
#include <cstdio>

#include "epc/EPCFlowView.h"
#include "epc/EPCModel.h"
#include "epc/EPCNodeViews.h"
#include "epc/EPCViewItem.h"
#include "epc/LineItem.h"
#include "epc/epcwidget.h"

namespace {

QStringList g_Differences;

void Differ(const QString& message)
{
    g_Differences << message;
}

// The model's pictures by name, with their types; its routes and labels by
// the keys the scene gives their flows (the source's name, "_", the
// target's name).
struct Model
{
    QMap<QString, QString> types;
    QMap<QString, QVector<double>> pictures, captions, labels;
    QMap<QString, QPair<bool, QVector<double>>> routes; // information?, points
    QStringList unnamedOutputs;                         // keys of branch outputs without a label
};

QVector<double> Numbers(const QStringList& fields, int from)
{
    QVector<double> numbers;
    for (int i = from; i < fields.size(); ++i)
        numbers << fields[i].toDouble();
    return numbers;
}

bool ReadModel(const QString& path, Model* model)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    QStringList outputs;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString key = f.value(1) + QLatin1Char('_') + f.value(2);
        if (f.size() == 7 && f[0] == QLatin1String("picture")) {
            model->types.insert(f[1], f[2]);
            model->pictures.insert(f[1], Numbers(f, 3));
        } else if (f.size() == 6 && f[0] == QLatin1String("caption")) {
            model->captions.insert(f[1], Numbers(f, 2));
        } else if (f.size() == 7 && f[0] == QLatin1String("label")) {
            model->labels.insert(key, Numbers(f, 3));
        } else if (f.size() >= 8 && f[0] == QLatin1String("route")) {
            model->routes.insert(key, { f[3] == QLatin1String("information"), Numbers(f, 4) });
            if (model->types.value(f[1]).endsWith(QLatin1String("Branch")))
                outputs << key;
        } else if (!f.isEmpty()) {
            return false;
        }
    }
    for (const QString& key : outputs)
        if (!model->labels.contains(key))
            model->unnamedOutputs << key;
    return true;
}

QString Text(const QVector<double>& numbers)
{
    QStringList texts;
    for (double v : numbers)
        texts << QString::number(v, 'g', 8);
    return texts.join(QLatin1Char(' '));
}

bool Same(const QVector<double>& a, const QVector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-6)
            return false;
    return true;
}

QVector<double> Box(const QGraphicsItem* item)
{
    return { item->pos().x(), item->pos().y(), item->boundingRect().width(), item->boundingRect().height() };
}

// A node's caption in the scene: it stands on its picture.
QVector<double> SceneBox(const QGraphicsItem* item)
{
    const QRectF box = item->sceneBoundingRect();
    return { box.x(), box.y(), box.width(), box.height() };
}

// The points a flow picture runs through: each segment's start, then the
// last one's end.
QVector<double> Points(const EPCFlowView& view)
{
    QVector<double> points;
    for (const LineItem* segment : view.GetSegments())
        points << segment->line().x1() << segment->line().y1();
    if (!view.GetSegments().isEmpty())
        points << view.GetSegments().last()->line().x2() << view.GetSegments().last()->line().y2();
    return points;
}

// A caption or a label that the scene shows, or not, in the box given,
// against the model's box for it.
void CompareText(const QGraphicsTextItem* text, const QVector<double>& shown, const QMap<QString, QVector<double>>& boxes,
                 const QString& key, const QString& what)
{
    if (!text && boxes.contains(key))
        Differ(QStringLiteral("the scene shows no %1").arg(what));
    else if (text && !boxes.contains(key))
        Differ(QStringLiteral("the scene shows a %1, which the model lacks").arg(what));
    else if (text && !Same(shown, boxes.value(key)))
        Differ(QStringLiteral("the scene puts the %1 at %2, the model at %3").arg(what, Text(shown), Text(boxes.value(key))));
}

void ComparePictures(const EPCGraphicsScene& scene, const Model& model)
{
    for (auto it = model.pictures.cbegin(); it != model.pictures.cend(); ++it) {
        const EPCViewItem* view = scene.GetItems().contains(it.key()) ? scene.GetViews().value(it.key()) : nullptr;
        if (!view)
            Differ(QStringLiteral("the scene has no picture of %1").arg(it.key()));
        else if (!Same(Box(view), it.value()))
            Differ(QStringLiteral("the scene puts %1 at %2, the model at %3").arg(it.key(), Text(Box(view)), Text(it.value())));
        const auto* node = dynamic_cast<const EPCNodeView*>(view);
        const QGraphicsTextItem* caption = node ? node->GetTextItem() : nullptr;
        CompareText(caption, caption ? SceneBox(caption) : QVector<double>(), model.captions, it.key(),
                    QStringLiteral("caption on %1").arg(it.key()));
    }
    for (const QString& name : scene.GetItems().keys())
        if (!model.pictures.contains(name))
            Differ(QStringLiteral("the scene has a picture of %1, which the model lacks").arg(name));
}

void CompareRoutes(const EPCGraphicsScene& scene, const Model& model)
{
    for (auto it = model.routes.cbegin(); it != model.routes.cend(); ++it) {
        const auto* view = scene.GetFlows().contains(it.key()) ? dynamic_cast<const EPCFlowView*>(scene.GetViews().value(it.key())) : nullptr;
        if (!view) {
            Differ(QStringLiteral("the scene draws no route of %1").arg(it.key()));
            continue;
        }
        if ((dynamic_cast<const EPCInformationFlowView*>(view) != nullptr) != it.value().first)
            Differ(QStringLiteral("the scene draws the route of %1 as %2 flow").arg(it.key(), it.value().first ? "a control" : "an information"));
        if (!Same(Points(*view), it.value().second))
            Differ(QStringLiteral("the scene lays the route of %1 through %2, the model through %3")
                       .arg(it.key(), Text(Points(*view)), Text(it.value().second)));
        const QGraphicsTextItem* label = view->GetLabel();
        CompareText(label, label ? Box(label) : QVector<double>(), model.labels, it.key(),
                    QStringLiteral("label on the route of %1").arg(it.key()));
    }
    for (const QString& key : scene.GetFlows().keys())
        if (!model.routes.contains(key))
            Differ(QStringLiteral("the scene draws a route of %1, which the model lacks").arg(key));
}

// The warnings the scene gave while it built the diagram: only one for each
// branch output that the model leaves unnamed.
void CompareWarnings(const QStringList& warnings, const Model& model)
{
    int autogenerated = 0;
    for (const QString& warning : warnings) {
        if (warning.contains(QLatin1String("Autogenerated name of outputs")))
            ++autogenerated;
        else
            Differ(QStringLiteral("the scene warns: %1").arg(warning.trimmed()));
    }
    if (autogenerated != model.unnamedOutputs.size())
        Differ(QStringLiteral("the scene names %1 branch outputs itself, the model leaves %2 unnamed (%3)")
                   .arg(autogenerated)
                   .arg(model.unnamedOutputs.size())
                   .arg(model.unnamedOutputs.join(QStringLiteral(", "))));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // What the scene says while it builds; the platform's own notes are no
    // business of the check.
    static QStringList warnings;
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg && !QString::fromLatin1(context.category).startsWith(QLatin1String("qt.")))
            warnings << message;
    });
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: check_scheme SCHEME.xml MODEL.txt\n");
        return 2;
    }
    Model model;
    if (!ReadModel(args[2], &model)) {
        std::fprintf(stderr, "check_scheme: error: cannot read the model %s\n", qPrintable(args[2]));
        return 1;
    }
    {
        const EPCGraphicsScene scene(nullptr, args[1]);
        ComparePictures(scene, model);
        CompareRoutes(scene, model);
    }
    CompareWarnings(warnings, model);
    for (const QString& difference : g_Differences)
        std::fprintf(stderr, "check_scheme: error: %s\n", qPrintable(difference));
    return g_Differences.isEmpty() ? 0 : 1;
}
