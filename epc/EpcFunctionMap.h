#ifndef TARNEL_EPC_EPCFUNCTIONMAP_H
#define TARNEL_EPC_EPCFUNCTIONMAP_H

#include <QString>
#include <QStringList>

// The decision functions of the diagram's XOR and OR branches: by name, from
// the simulated OpenGL state of the state machine and the primitive that the
// calls model is drawing, which of a branch's outputs (named by their begin
// names) the last executed call follows. Holds nothing and caches nothing:
// every answer is computed from the state as it is now.
class EpcFunctionMap
{
public:
    static EpcFunctionMap* Instance();
    virtual ~EpcFunctionMap();

    // The begin name of the one output to follow, or the empty text (an
    // unknown name also warns).
    QString EvaluateXorFunction(const QString& functionName);
    // The same through the number of a two-way decision, looked up once
    // (-1 for a name that none has): a branch asks at every arrival.
    static int FindXorDecision(const QString& functionName);
    QString EvaluateXorDecision(int decision, const QString& functionName);
    // Empties the list, then appends the begin name of every output to
    // follow, in the decision's order (an unknown name also warns).
    void EvaluateOrFunction(const QString& functionName, QStringList* outputs);

private:
    EpcFunctionMap() = default;
    EpcFunctionMap(const EpcFunctionMap&) = delete;
    EpcFunctionMap& operator=(const EpcFunctionMap&) = delete;

    static EpcFunctionMap* s_Instance;
};

#endif
