// The activation rules of the pipeline diagram's model: after a step the
// scene deactivates the previous call's event and activates the new one;
// both walk the graph recursively along the flows. Each item computes its own
// state, hands the walk on in the order of its lists and then redraws, so the
// far end of a path is redrawn first. No item remembers a visit: a node
// reached along several flows runs once per arriving flow, and the last
// arrival settles it.
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <QtGlobal>

#include "epc/EPCModel.h"
#include "epc/EPCViewItem.h"
#include "epc/EpcFunctionMap.h"
#include "state/OrganizedStateAttributes.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"

namespace {

// The rules assume that flows never run in a circle, as in the built-in
// scheme. A broken scheme that has one would recurse without end; the walk
// stops at a depth or a number of steps no acyclic diagram of this size
// needs, and says so once.
class WalkGuard
{
public:
    WalkGuard()
    {
        if (s_Depth++ == 0) {
            s_Steps = 0;
            s_Warned = false;
        }
        ++s_Steps;
    }
    ~WalkGuard() { --s_Depth; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

    bool Exhausted() const
    {
        if (s_Depth <= MaxDepth && s_Steps <= MaxSteps)
            return false;
        if (!s_Warned) {
            qWarning("Warning in EPCFlowModel: The flows of the diagram run in a circle; the walk stops!\n");
            s_Warned = true;
        }
        return true;
    }

private:
    enum { MaxDepth = 2000, MaxSteps = 200000 };
    static inline int s_Depth = 0;
    static inline int s_Steps = 0;
    static inline bool s_Warned = false;
};

void ActivateAll(const QVector<EPCFlowModel*>& flows)
{
    for (EPCFlowModel* flow : flows)
        flow->Activate();
}

void DeactivateAll(const QVector<EPCFlowModel*>& flows)
{
    for (EPCFlowModel* flow : flows)
        flow->Deactivate();
}

void ActivateIfSet(EPCFlowModel* flow)
{
    if (flow)
        flow->Activate();
}

void DeactivateIfSet(EPCFlowModel* flow)
{
    if (flow)
        flow->Deactivate();
}

// The branch output of that begin name, or null. A branch has two to four
// outputs, whose names mostly differ in length: a scan beats the map's
// ordered search.
EPCFlowModel* OutputNamed(const QMap<QString, EPCFlowModel*>& outputs, const QString& name)
{
    for (auto it = outputs.constBegin(); it != outputs.constEnd(); ++it) {
        if (it.key() == name)
            return it.value();
    }
    return nullptr;
}

} // namespace

// ------------------------------------------------------------------ flows

void EPCFlowModel::Activate()
{
    WalkGuard guard;
    if (guard.Exhausted())
        return;
    if (m_Source)
        m_State = *m_Source->GetState();
    if (m_Target)
        m_Target->Activate();
    UpdateView();
}

void EPCFlowModel::Deactivate()
{
    WalkGuard guard;
    if (guard.Exhausted())
        return;
    m_State.SetInactive();
    if (m_Target)
        m_Target->Deactivate();
    UpdateView();
}

// ------------------------------------------------------------------ events

void EPCEventModel::Activate()
{
    // One lit mark, shared by every state that copies it.
    static const QVector<int> lit(1, 0);
    m_State.SetMarks(lit);
    m_State.SetActive();
    ActivateIfSet(m_Output);
    UpdateView();
}

void EPCEventModel::Deactivate()
{
    Dim();
    DeactivateIfSet(m_Output);
    UpdateView();
}

// ------------------------------------------------------------------ functions

void EPCFunctionModel::Activate()
{
    // Activation arrives through an input, so the first one exists; the
    // scheme registers the control input first.
    if (!m_Inputs.isEmpty())
        m_State = *m_Inputs.first()->GetState();
    // Flows into information nodes are activated as outputs.
    ActivateAll(m_Outputs);
    for (EPCFlowModel* flow : qAsConst(m_InputInformationFlows))
        ReadInformationFlow(flow);
    UpdateView();
}

void EPCFunctionModel::Deactivate()
{
    Dim();
    DeactivateAll(m_Outputs);
    for (EPCFlowModel* flow : qAsConst(m_InputInformationFlows))
        DeactivateInformationFlow(flow);
    UpdateView();
}

void EPCFunctionModel::ReadInformationFlow(EPCFlowModel* flow)
{
    EPCModelItemObject* source = flow->GetSource();
    if (!source || source->GetType() != EPCType_Information)
        return;
    // A walk reads a flow once per arrival at its function; the group is
    // looked up once per step (the state machine may build its groups anew
    // between steps, never during one).
    const quint64 serial = EPCRedrawBatch::Serial();
    const QVector<StateAttribute*>* group;
    if (serial && flow->m_GroupSerial == serial) {
        group = flow->m_Group;
        // Read already in this step: OpenGL and the simulated state stay as
        // they are while a step's walks run, so the marks would be the same.
        if (group && flow->m_ReadSerial == serial) {
            flow->GetState()->SetActive();
            flow->UpdateView();
            return;
        }
    } else {
        group = OrganizedStateAttributes::GetInstance()->Find(source->GetName());
        flow->m_Group = group;
        flow->m_GroupSerial = serial;
    }
    if (!group)
        return;
    flow->m_ReadSerial = serial;
    // Between glBegin and glEnd OpenGL may not be asked: the simulated flags
    // stand for it.
    const bool simulated = StateMachine::GetInstance()->IsInsideBeginEnd();
    QVarLengthArray<int, 64> marks;
    for (StateAttribute* attribute : *group) {
        int mark = 0;
        if (attribute->GetType() == GLType_GLbooleanPtr) {
            GLboolean flag;
            if (simulated) {
                flag = attribute->Booleans(true)[0];
            } else {
                attribute->ReadFromOpenGL(GLType_GLbooleanPtr);
                flag = attribute->Booleans(false)[0];
            }
            mark = flag == GL_TRUE ? 0 : 1;
        }
        marks.append(mark);
    }
    // The marks are mostly those of the last reading: then they stay.
    const QVector<int>& current = static_cast<const EPCFlowModel*>(flow)->GetState()->GetMarks();
    if (current.size() != marks.size() || !std::equal(marks.begin(), marks.end(), current.constBegin()))
        flow->GetState()->SetMarks(QVector<int>(marks.begin(), marks.end()));
    flow->GetState()->SetActive();
    flow->UpdateView();
}

void EPCFunctionModel::DeactivateInformationFlow(EPCFlowModel* flow)
{
    flow->GetState()->SetInactive();
    flow->UpdateView();
}

// ------------------------------------------------------------------ information

void EPCInformationModel::Activate()
{
    // Marks stay as they are: an information node never receives any.
    m_State.SetActive();
    UpdateView();
}

void EPCInformationModel::Deactivate()
{
    Dim();
    DeactivateAll(m_Outputs);
    UpdateView();
}

// ------------------------------------------------------------------ joins

void EPCJoiningModel::ActivateFromFirstActiveInput()
{
    for (EPCFlowModel* flow : qAsConst(m_Inputs)) {
        if (flow->GetState()->IsActive()) {
            m_State = *flow->GetState();
            break;
        }
    }
    // Without an active input the own (usually dimmed) state travels on.
    ActivateIfSet(m_Output);
    UpdateView();
}

void EPCJoiningModel::Deactivate()
{
    Dim();
    DeactivateIfSet(m_Output);
    UpdateView();
}

void EPCAndJoinModel::Activate()
{
    // Active only once every input is: the first inactive input's state
    // stops the join, else the last input's state (no inputs: active, no
    // marks).
    EPCState state;
    bool allActive = true;
    for (EPCFlowModel* flow : qAsConst(m_Inputs)) {
        state = *flow->GetState();
        if (!state.IsActive()) {
            allActive = false;
            break;
        }
    }
    if (allActive)
        state.SetActive();
    m_State = state;
    ActivateIfSet(m_Output);
    UpdateView();
}

// ------------------------------------------------------------------ branches

void EPCXorBranchModel::Activate()
{
    if (m_Input)
        m_State = *m_Input->GetState();
    if (m_DecisionOf != m_FunctionName || m_Decision == NoDecision) {
        m_Decision = EpcFunctionMap::FindXorDecision(m_FunctionName);
        m_DecisionOf = m_FunctionName;
    }
    const QString name = EpcFunctionMap::Instance()->EvaluateXorDecision(m_Decision, m_FunctionName);
    if (EPCFlowModel* output = OutputNamed(m_Outputs, name))
        output->Activate();
    UpdateView();
}

void EPCXorBranchModel::Deactivate()
{
    // Only the outputs of the last path: the others keep their marks.
    Dim();
    for (EPCFlowModel* flow : qAsConst(m_Outputs)) {
        if (flow->GetState()->IsActive())
            flow->Deactivate();
    }
    UpdateView();
}

void EPCOrBranchModel::Activate()
{
    if (m_Input)
        m_State = *m_Input->GetState();
    QStringList names;
    EpcFunctionMap::Instance()->EvaluateOrFunction(m_FunctionName, &names);
    for (const QString& name : qAsConst(names)) {
        if (EPCFlowModel* output = OutputNamed(m_Outputs, name))
            output->Activate();
    }
    UpdateView();
}

void EPCOrBranchModel::Deactivate()
{
    Dim();
    for (EPCFlowModel* flow : qAsConst(m_Outputs))
        flow->Deactivate();
    UpdateView();
}

// ------------------------------------------------------------------ fork

void EPCAndForkModel::Activate()
{
    if (m_Input)
        m_State = *m_Input->GetState();
    ActivateAll(m_Outputs);
    UpdateView();
}

void EPCAndForkModel::Deactivate()
{
    Dim();
    DeactivateAll(m_Outputs);
    UpdateView();
}
