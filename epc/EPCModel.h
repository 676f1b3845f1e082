#ifndef TARNEL_EPC_EPCMODEL_H
#define TARNEL_EPC_EPCMODEL_H

#include <QMap>
#include <QString>
#include <QVector>

#include "epc/EPCState.h"

class EPCFlowModel;
class EPCViewItem;
class StateAttribute;

// The logical graph behind the pipeline diagram: nodes of nine kinds and the
// directed flows between them, each with an activation state that its
// picture shows. A flow registers itself with both of its ends when it is
// made; that is the only way nodes learn their neighbours. Nothing here owns
// a neighbour or a picture.
//
// The flow fields of the nodes are public: the activation rules, the scene's
// builder and the tests read them as the graph's records.

// The type codes that GetType answers. Only the information code is tested
// by the code (registration, information reads, choice of flow picture).
enum {
    EPCType_Event = 0,
    EPCType_XorMerge = 1,
    EPCType_XorBranch = 2,
    EPCType_OrMerge = 3,
    EPCType_OrBranch = 4,
    EPCType_Function = 5,
    EPCType_Information = 6,
    EPCType_Flow = 7,
    EPCType_AndFork = 8,
    EPCType_AndJoin = 9
};

// Every node and flow: its state, its picture (not owned, set by the
// picture's constructor) and its name.
class EPCModelItem
{
public:
    explicit EPCModelItem(const QString& name);
    virtual ~EPCModelItem();

    // The activation rules: compute the own state, hand the walk on along the
    // flows, then redraw.
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual int GetType() const = 0;

    EPCState* GetState() { return &m_State; }
    const EPCState* GetState() const { return &m_State; }
    void SetState(const EPCState& state) { m_State = state; }
    QString GetName() const { return m_Name; }
    void SetView(EPCViewItem* view) { m_View = view; }
    EPCViewItem* GetView() const { return m_View; }
    // Redraws the picture, when there is one.
    void UpdateView();

protected:
    // Every mark 1, inactive.
    void Dim();

    EPCState m_State;
    EPCViewItem* m_View;
    QString m_Name;

private:
    EPCModelItem(const EPCModelItem&) = delete;
    EPCModelItem& operator=(const EPCModelItem&) = delete;
};

// The base of the nine node kinds: how a flow registers with its ends. The
// end name is accepted and ignored everywhere; only branches use the begin
// name.
class EPCModelItemObject : public EPCModelItem
{
public:
    explicit EPCModelItemObject(const QString& name);

    virtual void AddInputFlow(EPCFlowModel* flow, const QString* endName) = 0;
    virtual void AddInputInformationFlow(EPCFlowModel* flow) = 0;
    virtual void AddOutputFlow(EPCFlowModel* flow, const QString* beginName) = 0;
    virtual void AddOutputInformationFlow(EPCFlowModel* flow) = 0;
};

// A call's entry point, or an end of a path.
class EPCEventModel : public EPCModelItemObject
{
public:
    explicit EPCEventModel(const QString& name);

    void Activate() override;
    void Deactivate() override;
    int GetType() const override { return EPCType_Event; }
    void AddInputFlow(EPCFlowModel* flow, const QString* endName) override;
    void AddInputInformationFlow(EPCFlowModel*) override {}
    void AddOutputFlow(EPCFlowModel* flow, const QString* beginName) override;
    void AddOutputInformationFlow(EPCFlowModel*) override {}

    EPCFlowModel* m_Output = nullptr;
    EPCFlowModel* m_Input = nullptr;
};

// A stage of the pipeline. Flows from information nodes stand in m_Inputs and
// m_InputInformationFlows, flows into them in m_Outputs and
// m_OutputInformationFlows.
class EPCFunctionModel : public EPCModelItemObject
{
public:
    EPCFunctionModel();

    void Activate() override;
    void Deactivate() override;
    int GetType() const override { return EPCType_Function; }
    void AddInputFlow(EPCFlowModel* flow, const QString* endName) override;
    void AddInputInformationFlow(EPCFlowModel* flow) override;
    void AddOutputFlow(EPCFlowModel* flow, const QString* beginName) override;
    void AddOutputInformationFlow(EPCFlowModel* flow) override;

    // The flow's marks from the flags of its source's group of state
    // attributes (simulated values between glBegin and glEnd, else read from
    // OpenGL); a flow from anything but an information node, or from one
    // that names no group, is left as it is.
    static void ReadInformationFlow(EPCFlowModel* flow);
    // The flow goes inactive and is redrawn; the node behind it is untouched.
    static void DeactivateInformationFlow(EPCFlowModel* flow);

    QVector<EPCFlowModel*> m_Inputs;
    QVector<EPCFlowModel*> m_InputInformationFlows;
    QVector<EPCFlowModel*> m_Outputs;
    QVector<EPCFlowModel*> m_OutputInformationFlows;
};

// A group of state attributes, named by its group text. Flows never fill its
// lists: registration records information flows at the function's end.
class EPCInformationModel : public EPCModelItemObject
{
public:
    explicit EPCInformationModel(const QString& groupName);

    void Activate() override;
    void Deactivate() override;
    int GetType() const override { return EPCType_Information; }
    void AddInputFlow(EPCFlowModel* flow, const QString* endName) override;
    void AddInputInformationFlow(EPCFlowModel*) override {}
    void AddOutputFlow(EPCFlowModel* flow, const QString* beginName) override;
    void AddOutputInformationFlow(EPCFlowModel*) override {}

    QVector<EPCFlowModel*> m_Inputs;
    QVector<EPCFlowModel*> m_Outputs;
};

// The shape of the XOR and OR merges and the AND join: many inputs, one
// output whose overwrite is warned about under the class's own name.
class EPCJoiningModel : public EPCModelItemObject
{
public:
    explicit EPCJoiningModel(const char* warningClass);

    void Deactivate() override;
    void AddInputFlow(EPCFlowModel* flow, const QString* endName) override;
    void AddInputInformationFlow(EPCFlowModel*) override {}
    void AddOutputFlow(EPCFlowModel* flow, const QString* beginName) override;
    void AddOutputInformationFlow(EPCFlowModel*) override {}

    QVector<EPCFlowModel*> m_Inputs;
    EPCFlowModel* m_Output = nullptr;

protected:
    // Takes the state of the first active input; without one the own state
    // stays. Then activates the output and redraws.
    void ActivateFromFirstActiveInput();

private:
    const char* m_WarningClass;
};

class EPCXorMergeModel : public EPCJoiningModel
{
public:
    EPCXorMergeModel();
    void Activate() override { ActivateFromFirstActiveInput(); }
    int GetType() const override { return EPCType_XorMerge; }
};

class EPCOrMergeModel : public EPCJoiningModel
{
public:
    EPCOrMergeModel();
    void Activate() override { ActivateFromFirstActiveInput(); }
    int GetType() const override { return EPCType_OrMerge; }
};

class EPCAndJoinModel : public EPCJoiningModel
{
public:
    EPCAndJoinModel();
    void Activate() override;
    int GetType() const override { return EPCType_AndJoin; }
};

// The shape of the XOR and OR branches: one input (overwrite warned about),
// outputs keyed by their begin names, and the decision function that picks
// them.
class EPCBranchingModel : public EPCModelItemObject
{
public:
    EPCBranchingModel(const QString& functionName, const char* warningClass);

    void AddInputFlow(EPCFlowModel* flow, const QString* endName) override;
    void AddInputInformationFlow(EPCFlowModel*) override {}
    // Keyed by the begin name; without one by the number of outputs so far
    // ("0", "1", ...), with a warning; a repeated key replaces its flow.
    void AddOutputFlow(EPCFlowModel* flow, const QString* beginName) override;
    void AddOutputInformationFlow(EPCFlowModel*) override {}

    EPCFlowModel* m_Input = nullptr;
    QMap<QString, EPCFlowModel*> m_Outputs;
    QString m_FunctionName;

private:
    const char* m_WarningClass;
};

class EPCXorBranchModel : public EPCBranchingModel
{
public:
    explicit EPCXorBranchModel(const QString& functionName);
    void Activate() override;
    void Deactivate() override;
    int GetType() const override { return EPCType_XorBranch; }

private:
    // The decision function's number, found for the name it was found for.
    enum { NoDecision = -2 };
    int m_Decision = NoDecision;
    QString m_DecisionOf;
};

class EPCOrBranchModel : public EPCBranchingModel
{
public:
    explicit EPCOrBranchModel(const QString& functionName);
    void Activate() override;
    void Deactivate() override;
    int GetType() const override { return EPCType_OrBranch; }
};

class EPCAndForkModel : public EPCModelItemObject
{
public:
    EPCAndForkModel();

    void Activate() override;
    void Deactivate() override;
    int GetType() const override { return EPCType_AndFork; }
    void AddInputFlow(EPCFlowModel* flow, const QString* endName) override;
    void AddInputInformationFlow(EPCFlowModel*) override {}
    void AddOutputFlow(EPCFlowModel* flow, const QString* beginName) override;
    void AddOutputInformationFlow(EPCFlowModel*) override {}

    EPCFlowModel* m_Input = nullptr;
    QVector<EPCFlowModel*> m_Outputs;
};

// A directed flow between two nodes; registers itself with both ends when
// constructed. Either name may be null; an empty one is not stored.
class EPCFlowModel : public EPCModelItem
{
public:
    EPCFlowModel(EPCModelItemObject* source, EPCModelItemObject* target, const QString* beginName,
                 const QString* endName);

    void Activate() override;
    void Deactivate() override;
    int GetType() const override { return EPCType_Flow; }

    EPCModelItemObject* GetTarget() const { return m_Target; }
    EPCModelItemObject* GetSource() const { return m_Source; }
    QString GetBeginName() const { return m_BeginName; }
    QString GetEndName() const { return m_EndName; }

    EPCModelItemObject* m_Target;
    EPCModelItemObject* m_Source;
    QString m_BeginName;
    QString m_EndName;

    // The state-attribute group of an information flow's source, kept by
    // ReadInformationFlow for the redraw batch of that serial only, and the
    // batch in which the flow's marks were last read.
    const QVector<StateAttribute*>* m_Group = nullptr;
    quint64 m_GroupSerial = 0;
    quint64 m_ReadSerial = 0;
};

#endif
