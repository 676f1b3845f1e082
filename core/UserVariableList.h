#ifndef TARNEL_CORE_USERVARIABLELIST_H
#define TARNEL_CORE_USERVARIABLELIST_H

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/GLType.h"

class GLValue;
class SymbolicValue;

// What the list refreshes after each change: the user-variables table. A view
// that goes while the list still holds it is taken out of the list.
class UserVariableListView
{
public:
    virtual void UpdateView() = 0;

protected:
    ~UserVariableListView();
};

// The ordered list of the user's variables, unique by exact name. After each
// change it asks its view, the user-variables table, to rebuild itself. A
// variable that a call of the program names cannot be removed.
class UserVariableList
{
public:
    static UserVariableList* GetInstance();
    static void DestroyInstance();

    // The table to refresh after a change; not owned.
    void SetView(UserVariableListView* view);
    // How the list learns whether a call of the program names a variable: the
    // program registers it when it is made. Without one no variable is used.
    using UseCheck = bool (*)(const QString& name);
    static void SetUseCheck(UseCheck check);
    const QVector<SymbolicValue*>& GetVariables() const { return m_Variables; }
    // The caller guarantees 0 <= index < count.
    SymbolicValue* At(int index) const;
    bool IsEmpty() const { return m_Variables.isEmpty(); }
    // Whether a call at the top level of the program names the variable as a
    // whole argument text.
    bool IsReferenced(const QString& name) const;

    // Takes the variable over unless its name is taken (then it stays the caller's).
    void Add(SymbolicValue* variable);
    // Destroys every variable and takes the given ones over in order, as
    // Clear and one Add each would, with one refresh of the view; a variable
    // whose name an earlier one took is destroyed.
    void ReplaceAll(const QVector<SymbolicValue*>& variables);
    SymbolicValue* FindByName(const QString& name) const;
    void SetValueAt(int index, GLValue* value);
    bool SetValueByName(const QString& name, GLValue* value);
    // A number that stands for the value the user last gave the variable of
    // that name: a new one at every Add, ReplaceAll and value set, never
    // used before, and 0 for a name not listed. Elements written in place
    // keep it.
    quint64 GetRevision(const QString& name) const;
    // Something other than the user (OpenGL's records copied back) has
    // written into the elements of listed variables in place: the view
    // shows them.
    void ElementsWritten() const;
    // Both take the variable out of the list without destroying it, unless it
    // is referenced, which the user is told in a message box.
    void RemoveAt(int index);
    bool RemoveByName(const QString& name);
    // Destroys every variable.
    void Clear();
    // The names of the variables of a type (26 any, 14 any array type) and,
    // when size > 0, of that element count.
    void GetVariableNames(QStringList& names, GLType type, int size) const;

private:
    UserVariableList();
    ~UserVariableList();
    UserVariableList(const UserVariableList&) = delete;
    UserVariableList& operator=(const UserVariableList&) = delete;

    int IndexOf(const QString& name) const;
    // Takes the variable out of both look-ups; the caller removes it from
    // the list.
    void Forget(const QString& name);
    void ShowReferencedError() const;
    void RefreshView() const;

    // Takes the variable over, unless its name is taken; no refresh.
    bool Append(SymbolicValue* variable);
    // Destroys every variable; no refresh.
    void DeleteAll();

    QVector<SymbolicValue*> m_Variables;
    // The same variables by name, for the look-ups of every argument read.
    QHash<QString, SymbolicValue*> m_ByName;
    // The revision of each listed variable, by name.
    QHash<QString, quint64> m_Revisions;
    quint64 m_LastRevision;
    UserVariableListView* m_View;

    friend class UserVariableListView;

    static UserVariableList* s_Instance;
};

#endif
