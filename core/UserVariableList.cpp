#include "core/UserVariableList.h"


#include "core/GLValue.h"
#include "core/OkMessageBox.h"
#include "core/Singleton.h"
#include "core/SymbolicValue.h"

UserVariableList* UserVariableList::s_Instance = nullptr;

namespace {

UserVariableList::UseCheck s_UseCheck = nullptr;

} // namespace

UserVariableListView::~UserVariableListView()
{
    UserVariableList* list = UserVariableList::s_Instance;
    if (list && list->m_View == this)
        list->m_View = nullptr;
}

TARNEL_SINGLETON_ACCESSOR(UserVariableList, GetInstance)

void UserVariableList::DestroyInstance()
{
    if (!s_Instance)
        return;
    delete s_Instance;
    s_Instance = nullptr;
}

UserVariableList::UserVariableList() : m_LastRevision(0), m_View(nullptr) {}

UserVariableList::~UserVariableList()
{
    Clear();
}

void UserVariableList::SetView(UserVariableListView* view)
{
    m_View = view;
}

void UserVariableList::SetUseCheck(UseCheck check)
{
    s_UseCheck = check;
}

SymbolicValue* UserVariableList::At(int index) const
{
    return m_Variables.at(index);
}

bool UserVariableList::IsReferenced(const QString& name) const
{
    return s_UseCheck && s_UseCheck(name);
}

int UserVariableList::IndexOf(const QString& name) const
{
    for (int i = 0; i < m_Variables.size(); ++i) {
        if (m_Variables.at(i)->GetName() == name)
            return i;
    }
    return -1;
}

bool UserVariableList::Append(SymbolicValue* variable)
{
    if (!variable)
        return false;
    const QString name = variable->GetName();
    if (m_ByName.contains(name))
        return false;
    m_Variables.append(variable);
    m_ByName.insert(name, variable);
    m_Revisions.insert(name, ++m_LastRevision);
    return true;
}

void UserVariableList::Add(SymbolicValue* variable)
{
    if (Append(variable))
        RefreshView();
}

void UserVariableList::ReplaceAll(const QVector<SymbolicValue*>& variables)
{
    DeleteAll();
    for (SymbolicValue* variable : variables) {
        if (!Append(variable))
            delete variable;
    }
    RefreshView();
}

SymbolicValue* UserVariableList::FindByName(const QString& name) const
{
    return m_ByName.value(name, nullptr);
}

void UserVariableList::SetValueAt(int index, GLValue* value)
{
    SymbolicValue* variable = m_Variables.at(index);
    variable->SetValue(value);
    m_Revisions.insert(variable->GetName(), ++m_LastRevision);
    RefreshView();
}

bool UserVariableList::SetValueByName(const QString& name, GLValue* value)
{
    const int index = IndexOf(name);
    if (index < 0)
        return false;
    SetValueAt(index, value);
    return true;
}

quint64 UserVariableList::GetRevision(const QString& name) const
{
    return m_Revisions.value(name, 0);
}

void UserVariableList::ElementsWritten() const
{
    RefreshView();
}

void UserVariableList::Forget(const QString& name)
{
    m_ByName.remove(name);
    m_Revisions.remove(name);
}

void UserVariableList::RemoveAt(int index)
{
    if (index < 0 || index >= m_Variables.size())
        return;
    if (IsReferenced(m_Variables.at(index)->GetName())) {
        ShowReferencedError();
        return;
    }
    // The variable leaves the list but is not destroyed.
    Forget(m_Variables.at(index)->GetName());
    m_Variables.remove(index);
    RefreshView();
}

bool UserVariableList::RemoveByName(const QString& name)
{
    // The reference test comes before the look-up.
    if (IsReferenced(name)) {
        ShowReferencedError();
        return false;
    }
    const int index = IndexOf(name);
    if (index < 0)
        return false;
    Forget(name);
    m_Variables.remove(index);
    RefreshView();
    return true;
}

void UserVariableList::DeleteAll()
{
    // First to last; the list no longer holds a variable once it is gone.
    const QVector<SymbolicValue*> variables = m_Variables;
    m_Variables.clear();
    m_ByName.clear();
    m_Revisions.clear();
    qDeleteAll(variables);
}

void UserVariableList::Clear()
{
    DeleteAll();
    RefreshView();
}

void UserVariableList::GetVariableNames(QStringList& names, GLType type, int size) const
{
    names.clear();
    for (const SymbolicValue* variable : m_Variables) {
        const GLValue* value = variable->GetValue();
        if (!value)
            continue;
        const int own = value->GetType();
        bool passes;
        if (type == GLType_Any)
            passes = true;
        else if (type == GLType_GLvoidPtr)
            passes = IsArrayGLType(own);
        else
            passes = own == type;
        if (passes && size > 0)
            passes = value->GetCount() == size;
        if (passes)
            names.append(variable->GetName());
    }
}

void UserVariableList::ShowReferencedError() const
{
    ShowOkMessageBox(QMessageBox::Critical, QStringLiteral("Error!"), QStringLiteral("You can not remove referenced variable!"), nullptr);
}

void UserVariableList::RefreshView() const
{
    // The table is set before the list first changes; without one there is
    // nothing to redraw.
    if (m_View)
        m_View->UpdateView();
}
