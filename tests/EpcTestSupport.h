#ifndef TARNEL_TESTS_EPCTESTSUPPORT_H
#define TARNEL_TESTS_EPCTESTSUPPORT_H

// What the pipeline-diagram tests share: graphs of models built by hand, programs run as steps run them.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include <QString>
#include <QStringList>

// Texts in failure messages as text; declared before any helper compares.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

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
using Program = std::vector<std::pair<QString, QStringList>>;

// The diagram's warnings, without the platform's own notes.
inline QStringList Warnings(const MessageCollector& collector)
{
    QStringList own;
    for (const QString& message : collector.Messages())
        if (!message.startsWith(QLatin1String("QOpenGLContext")) && !message.startsWith(QLatin1String("qt.")))
            own << message;
    return own;
}

// A picture that records, at each redraw, its model's state and the redraw's place among those of every
// recording picture.
class RecordingView : public EPCViewItem
{
public:
    explicit RecordingView(EPCModelItem* model)
        : EPCViewItem(nullptr)
        , m_Model(model)
    {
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

// Models made by hand and owned here, without pictures unless a recording one is asked for.
class Graph
{
public:
    template <class Node, class... Args> Node* Add(Args... args) { return Own(new Node(args...)); }
    EPCFlowModel* Flow(EPCModelItemObject* source, EPCModelItemObject* target, const char* begin = nullptr)
    {
        const QString name = QString::fromLatin1(begin ? begin : "");
        return Own(new EPCFlowModel(source, target, begin ? &name : nullptr, nullptr));
    }
    // Gives the item a recording picture, owned here.
    RecordingView* Record(EPCModelItem* item)
    {
        m_Views.emplace_back(new RecordingView(item));
        return m_Views.back().get();
    }

private:
    template <class T> T* Own(T* item)
    {
        m_Items.emplace_back(item);
        return item;
    }
    std::vector<std::unique_ptr<EPCModelItem>> m_Items;
    // Declared after the models, so that the pictures go first.
    std::vector<std::unique_ptr<RecordingView>> m_Views;
};

// Runs programs through the calls model in the rendering widget's paint pass, one call per step,
// from a freshly started state machine. The stop makes the widget and context the steps run in;
// it is never shown, so nothing waits for the window system.
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
    static void Run(const Program& calls)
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
