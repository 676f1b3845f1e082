#ifndef TARNEL_TESTS_EPCTESTSUPPORT_H
#define TARNEL_TESTS_EPCTESTSUPPORT_H

// What the pipeline-diagram tests share: small graphs of models built by
// hand, a picture that records every redraw, small schemes written as XML and
// built into scenes of their own, and programs run through the calls model
// in the rendering widget's context.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include <QString>

// Texts in failure messages as text; declared before any helper that
// compares texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

#include <QFile>
#include <QGraphicsPixmapItem>
#include <QPixmap>
#include <QStringList>

#include "epc/EPCModel.h"
#include "epc/EPCViewItem.h"
#include "epc/epcwidget.h"
#include "program/CallsModel.h"
#include "state/StateMachine.h"
#include "tests/CallsTestSupport.h"
#include "tests/CoreTestSupport.h"
#include "tests/GLTestFixture.h"

namespace EpcTest {

using CoreTest::MessageCollector;

// The warnings of the diagram, without the platform's own notes.
inline QStringList Warnings(const MessageCollector& collector)
{
    QStringList own;
    for (const QString& message : collector.Messages()) {
        if (!message.startsWith(QLatin1String("QOpenGLContext")) && !message.startsWith(QLatin1String("qt.")))
            own << message;
    }
    return own;
}

// A picture of the given size that records, at every redraw, its model's
// state and the order of the redraws across all recorders.
class RecordingView : public EPCViewItem
{
public:
    explicit RecordingView(EPCModelItem* model, int w = 200, int h = 80)
        : EPCViewItem(nullptr)
        , m_Model(model)
    {
        QPixmap picture(w, h);
        picture.fill(Qt::white);
        setPixmap(picture);
        if (model)
            model->SetView(this);
    }
    void UpdateView() override
    {
        states.push_back(*m_Model->GetState());
        order = ++Counter();
    }
    static int& Counter()
    {
        static int counter = 0;
        return counter;
    }

    EPCModelItem* m_Model;
    std::vector<EPCState> states;
    int order = 0;
};

// Models built by hand and owned by the graph, each with a recording view.
class Graph
{
public:
    template <class Node, class... Args> Node* Add(Args... args)
    {
        Node* node = new Node(args...);
        Own(node);
        return node;
    }
    EPCFlowModel* Flow(EPCModelItemObject* source, EPCModelItemObject* target, const char* begin = nullptr)
    {
        const QString name = QString::fromLatin1(begin ? begin : "");
        EPCFlowModel* flow = new EPCFlowModel(source, target, begin ? &name : nullptr, nullptr);
        Own(flow);
        return flow;
    }
    RecordingView* View(EPCModelItem* item) { return static_cast<RecordingView*>(item->GetView()); }

private:
    void Own(EPCModelItem* item)
    {
        m_Items.emplace_back(item);
        m_Views.emplace_back(new RecordingView(item));
    }
    // Views go before the models they record.
    std::vector<std::unique_ptr<EPCModelItem>> m_Items;
    std::vector<std::unique_ptr<RecordingView>> m_Views;
};

inline QVector<int> Marks(const EPCModelItem* item)
{
    return item->GetState()->GetMarks();
}

// One "next" element and one item element of a scheme.
inline QString Link(const char* direction, const char* name, const char* paths, const char* extra = "")
{
    return QStringLiteral("<next direction=\"%1\" name=\"%2\" paths=\"%3\" %4/>")
        .arg(QLatin1String(direction), QLatin1String(name), QLatin1String(paths), QLatin1String(extra));
}

inline QString Item(const char* name, const char* type, const QString& links = QString(), const char* extra = "")
{
    return QStringLiteral("<item name=\"%1\" type=\"%2\" %3>%4</item>")
        .arg(QLatin1String(name), QLatin1String(type), QLatin1String(extra), links);
}

// A scene of its own built from the items, through a scheme file of the
// test's working directory.
inline std::unique_ptr<EPCGraphicsScene> BuildScheme(const QStringList& items)
{
    const QString path = QStringLiteral("scheme.xml");
    CallsTest::WriteFile(path, QStringLiteral("<!DOCTYPE tarnel-scheme-file>\n<tarnel_scheme><item_list>%1"
                                              "</item_list></tarnel_scheme>")
                                   .arg(items.join(QString()))
                                   .toUtf8());
    return std::make_unique<EPCGraphicsScene>(nullptr, path);
}

inline bool HasBuiltInScheme()
{
    return QFile::exists(QString::fromLatin1(EPCGraphicsScene::BuiltInScheme));
}

// Runs programs through the calls model in the rendering widget's paint
// pass, as the editor's steps do, from a freshly started state machine.
class ProgramTest : public GLContextTest
{
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        StateMachine::GetInstance()->Start(false);
        CallsModel::GetInstance()->DeleteError();
        StateMachine::GetInstance()->Start(true);
    }
    void TearDown() override
    {
        CallsModel::GetInstance()->ClearItems();
        StateMachine::GetInstance()->Start(false);
        CallsModel::GetInstance()->DeleteError();
    }

    // Appends the calls and runs each in a step of its own.
    static void Run(const std::vector<std::pair<QString, QStringList>>& calls)
    {
        CallsModel* model = CallsModel::GetInstance();
        int next = model->Count();
        for (const auto& call : calls)
            CallsTest::Append(call.first, call.second);
        while (next >= 0 && next < model->Count())
            next = model->Next(next);
    }
};

} // namespace EpcTest

#endif
