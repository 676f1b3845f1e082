#ifndef TARNEL_CORE_USERVARIABLELIST_H
#define TARNEL_CORE_USERVARIABLELIST_H

#include <memory>
#include <vector>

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
    // What the list holds: the variables in order and, by name, each one with
    // the revision of its value, kept in step here alone. It owns the
    // variables. Contents made apart from the list take the place of the
    // list's own in an exchange that cannot fail.
    class Contents
    {
    public:
        Contents() = default;
        Contents(Contents&& other) noexcept { Swap(other); }
        ~Contents();
        Contents(const Contents&) = delete;
        Contents& operator=(const Contents&) = delete;

        const QVector<SymbolicValue*>& Variables() const { return m_Order; }
        // Null for a name not listed.
        SymbolicValue* Find(const QString& name) const;
        // 0 for a name not listed.
        quint64 Revision(const QString& name) const;
        // Takes the variable over with the revision, unless its name is
        // taken: then false, and it stays the caller's.
        bool Append(std::unique_ptr<SymbolicValue>& variable, quint64 revision);
        // For a listed name.
        void SetRevision(const QString& name, quint64 revision);
        // Takes the variable at the index out without destroying it.
        SymbolicValue* TakeAt(int index);
        // Destroys every variable, first to last.
        void Clear();
        void Swap(Contents& other) noexcept;

    private:
        struct Listed
        {
            SymbolicValue* variable;
            quint64 revision;
        };
        QVector<SymbolicValue*> m_Order;
        QHash<QString, Listed> m_ByName;
    };

    static UserVariableList* GetInstance();
    static void DestroyInstance();

    // The table to refresh after a change; not owned.
    void SetView(UserVariableListView* view);
    // How the list learns whether a call of the program names a variable: the
    // program registers it when it is made. Without one no variable is used.
    using UseCheck = bool (*)(const QString& name);
    static void SetUseCheck(UseCheck check);
    const QVector<SymbolicValue*>& GetVariables() const { return m_Contents.Variables(); }
    // The caller guarantees 0 <= index < count.
    SymbolicValue* At(int index) const;
    bool IsEmpty() const { return GetVariables().isEmpty(); }
    // Whether a call at the top level of the program names the variable as a
    // whole argument text.
    bool IsReferenced(const QString& name) const;

    // Takes the variable over unless its name is taken (then it stays the caller's).
    void Add(SymbolicValue* variable);
    // Contents of the variables in order, as Clear and one Add each would
    // leave the list (a variable whose name an earlier one took is
    // destroyed), made without changing the list.
    Contents MakeContents(std::vector<std::unique_ptr<SymbolicValue>> variables);
    // The list holds the contents given, and they hold what the list held.
    // The view is not refreshed.
    void ExchangeContents(Contents& contents) noexcept;
    // Has the view show the list as it is.
    void RefreshView() const;
    SymbolicValue* FindByName(const QString& name) const;
    void SetValueAt(int index, GLValue* value);
    bool SetValueByName(const QString& name, GLValue* value);
    // A number that stands for the value the user last gave the variable of
    // that name: a new one at every Add, every value set and for every
    // variable of contents made, never used before, and 0 for a name not
    // listed. Elements written in place keep it.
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
    void ShowReferencedError() const;

    Contents m_Contents;
    quint64 m_LastRevision;
    UserVariableListView* m_View;

    friend class UserVariableListView;

    static UserVariableList* s_Instance;
};

#endif
