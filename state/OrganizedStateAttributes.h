#ifndef TARNEL_STATE_ORGANIZEDSTATEATTRIBUTES_H
#define TARNEL_STATE_ORGANIZEDSTATEATTRIBUTES_H

#include <QMap>
#include <QString>
#include <QVector>

class StateAttribute;

// The state machine's attributes 0 to StateAttributeCount - 1 filed by their
// group text, each group in increasing id order; the pipeline diagram looks a
// group's attributes up by the caption of its information item. Built once,
// on first use, and only read afterwards.
class OrganizedStateAttributes
{
public:
    // The index, built on first use (which creates the state machine too).
    static OrganizedStateAttributes* GetInstance();
    static void DestroyInstance();

    // The attributes of exactly that group text, or null. The vector belongs
    // to this object.
    const QVector<StateAttribute*>* Find(const QString& group) const;
    // The group texts in ascending order.
    QList<QString> GetGroups() const { return m_Groups.keys(); }

    ~OrganizedStateAttributes();

private:
    OrganizedStateAttributes();
    OrganizedStateAttributes(const OrganizedStateAttributes&) = delete;
    OrganizedStateAttributes& operator=(const OrganizedStateAttributes&) = delete;

    void Init();

    QMap<QString, QVector<StateAttribute*>*> m_Groups;

    static OrganizedStateAttributes* s_Instance;
};

#endif
