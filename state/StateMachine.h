#ifndef TARNEL_STATE_STATEMACHINE_H
#define TARNEL_STATE_STATEMACHINE_H

#include <functional>
#include <memory>
#include <vector>

#include <QtGui/qopengl.h>
#include <QString>
#include <QStringList>
#include <QVector>

#include "state/StateAttributeId.h"

class StateAttribute;
class StateReadTable;

// The process-wide owner of every state attribute: one object per
// StateAttributeId in a table indexed by the id, the error placeholder
// behind them, the table of their reads with the one block of their values,
// and the sorted list of their names. It decides when the attributes are
// read back from OpenGL and tracks whether the first read after a start is
// done, whether the program is between glBegin and glEnd, and whether it
// runs.
class StateMachine
{
public:
    // Asked for by every call that runs, so the test is inline.
    static StateMachine* GetInstance() { return s_Instance ? s_Instance : Create(); }
    static void DestroyInstance();
    // Whether the instance exists, without creating it.
    static bool HasInstance() { return s_Instance != nullptr; }

    ~StateMachine();

    // The attribute of that id for 0 to StateAttributeCount - 1; the error
    // placeholder for any other id, negative ones included. Never null.
    StateAttribute* GetAttribute(StateAttributeId id) const
    {
        return m_Attributes[unsigned(id) < unsigned(StateAttributeCount) ? id : StateAttributeCount];
    }
    // The attribute of the lowest id whose name is exactly that text, or
    // null; the placeholder is never found.
    StateAttribute* FindAttributeByName(const QString& name) const;
    // The names of the attributes 0 to StateAttributeCount - 1, sorted by
    // QString::compare.
    const QStringList& GetNameList() const { return m_NameList; }
    // The attribute that holds the state glEnable and glDisable switch with
    // that capability, or null (with a warning) for a value it does not know.
    StateAttribute* GetAttributeByCap(GLenum cap) const;

    bool IsInitialized() const { return m_Initialized; }
    bool IsInsideBeginEnd() const { return m_InsideBeginEnd; }
    void SetInsideBeginEnd(bool inside) { m_InsideBeginEnd = inside; }
    bool IsRunning() const { return m_Running; }

    // With true: running, and the rendering widget fixed to the viewport.
    // With false: the widget's size released, then Stop.
    void Start(bool run);
    // Renews the rendering widget (a fresh context in OpenGL's default
    // state), clears the three flags and tells every stop listener. It
    // allocates nothing of its own: once PrepareStop has made the new widget
    // (a project's load, which must not fail once it has begun to show the
    // new program), the stop itself cannot run out of memory.
    void Stop();
    // Makes the rendering widget that the next Stop puts in place of the one
    // shown, which stays until then; DropPreparedStop lets it go unused.
    void PrepareStop();
    void DropPreparedStop();

    // Code that must know when the machine stops (to drop what belongs to the
    // run) registers here; the listeners run at the end of every Stop, in the
    // order of registration. A listener may add listeners, which hear the
    // next stop, and remove any, itself included. Returns a handle for
    // RemoveStopListener.
    int AddStopListener(std::function<void()> listener);
    void RemoveStopListener(int handle);

    // The first full read after a start, in the current context (the paint
    // pass's): every attribute 0 to StateAttributeCount - 1 read with its own
    // type and copied into its simulated set. Does nothing between glBegin
    // and glEnd or once done.
    void InitializeFromOpenGL();
    // The reads of that first read, whenever asked: every attribute 0 to
    // StateAttributeCount - 1 read with its own type and copied into its
    // simulated set, in index order, in the current context.
    void ReadAndSimulateAll();
    // Re-reads the read-back values of the listed attributes, in list order,
    // up to the first id of StateAttributeCount or above; nothing between
    // glBegin and glEnd.
    void UpdateAttributes(const QVector<StateAttributeId>& ids);
    // Re-reads the read-back values of one attribute; nothing between glBegin
    // and glEnd or for an id outside 0 to StateAttributeCount - 1.
    void UpdateAttribute(StateAttributeId id);

private:
    StateMachine();
    static StateMachine* Create();
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    void CreateAttributes();
    void BuildNameList();
    void DeleteAttributes();
    // The reads outside the paint pass use the rendering widget's context.
    void MakeRenderingContextCurrent() const;

    StateAttribute* m_Attributes[StateAttributeTableSize];
    std::unique_ptr<StateReadTable> m_Reads;
    QStringList m_NameList;
    bool m_Initialized;
    bool m_InsideBeginEnd;
    bool m_Running;

    // Each listener stays where it is while the list grows, so that one that
    // runs is never moved; one removed during a stop keeps its place, with
    // handle 0, until the stop is through.
    struct StopListener
    {
        int handle;
        std::function<void()> listener;
    };
    std::vector<std::unique_ptr<StopListener>> m_StopListeners;
    int m_NextListenerHandle;
    bool m_Stopping;

    static StateMachine* s_Instance;
};

#endif
