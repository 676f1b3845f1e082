/*
 * Keeps the one ordered, name-unique list of user variables and a revision number for each
 * variable's value. Contents holds two views of the same owned variables, a vector for order and a
 * hash by name, which only its own methods change, so the two stay in step. The list hands out
 * revisions from m_LastRevision and asks its registered view to redraw after each change. A view
 * that is destroyed clears itself from the list. A replacement can be built with MakeContents,
 * swapped in with ExchangeContents and then shown with RefreshView.
 */
#include "core/UserVariableList.h"

#include <utility>

#include "core/GLValue.h"
#include "core/OkMessageBox.h"
#include "core/Singleton.h"
#include "core/SymbolicValue.h"

UserVariableList* UserVariableList::s_Instance = nullptr;

namespace {

// Shared by all calls of IsReferenced; while null, no name counts as referenced.
UserVariableList::UseCheck s_UseCheck = nullptr;

} // namespace

UserVariableListView::~UserVariableListView()
{
    UserVariableList* list = UserVariableList::s_Instance;
    // Only the view the list holds is cleared; a different registered view stays.
    if (list && list->m_View == this)
        list->m_View = nullptr;
}

// ---------------------------------------------------------------- contents

UserVariableList::Contents::~Contents()
{
    Clear();
}

SymbolicValue* UserVariableList::Contents::Find(const QString& name) const
{
    const auto found = m_ByName.constFind(name);
    return found == m_ByName.constEnd() ? nullptr : found->variable;
}

quint64 UserVariableList::Contents::Revision(const QString& name) const
{
    const auto found = m_ByName.constFind(name);
    return found == m_ByName.constEnd() ? 0 : found->revision;
}

bool UserVariableList::Contents::Append(std::unique_ptr<SymbolicValue>& variable, quint64 revision)
{
    if (!variable)
        return false;
    const QString name = variable->GetName();
    if (m_ByName.contains(name))
        return false;
    // The hash entry goes in first. If the vector append throws, the entry is erased again and the
    // pointer is still held by the caller's unique_ptr, so nothing leaks and nothing is
    // half-listed.
    const auto listed = m_ByName.insert(name, Listed { variable.get(), revision });
    try {
        m_Order.append(variable.get());
    } catch (...) {
        m_ByName.erase(listed);
        throw;
    }
    // Ownership moves only once both containers hold the pointer.
    variable.release();
    return true;
}

void UserVariableList::Contents::SetRevision(const QString& name, quint64 revision)
{
    const auto found = m_ByName.find(name);
    if (found != m_ByName.end())
        found->revision = revision;
}

SymbolicValue* UserVariableList::Contents::TakeAt(int index)
{
    // The index must be in range; the caller now owns the returned pointer.
    SymbolicValue* variable = m_Order.at(index);
    m_ByName.remove(variable->GetName());
    m_Order.remove(index);
    return variable;
}

void UserVariableList::Contents::Clear()
{
    // First to last; the contents no longer hold a variable once it is gone.
    QVector<SymbolicValue*> order;
    order.swap(m_Order);
    m_ByName.clear();
    qDeleteAll(order);
}

void UserVariableList::Contents::Swap(Contents& other) noexcept
{
    m_Order.swap(other.m_Order);
    m_ByName.swap(other.m_ByName);
}

// ---------------------------------------------------------------- list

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
    return GetVariables().at(index);
}

bool UserVariableList::IsReferenced(const QString& name) const
{
    return s_UseCheck && s_UseCheck(name);
}

int UserVariableList::IndexOf(const QString& name) const
{
    SymbolicValue* variable = FindByName(name);
    return variable ? GetVariables().indexOf(variable) : -1;
}

void UserVariableList::Add(SymbolicValue* variable)
{
    std::unique_ptr<SymbolicValue> held(variable);
    // The counter grows only on success, so a refused Add uses no number: with m_LastRevision 5,
    // an accepted variable gets 6 and the counter becomes 6, while a refused one leaves it at 5.
    const bool appended = m_Contents.Append(held, m_LastRevision + 1);
    // A refused variable stays the caller's.
    held.release();
    if (!appended)
        return;
    ++m_LastRevision;
    RefreshView();
}

UserVariableList::Contents UserVariableList::MakeContents(std::vector<std::unique_ptr<SymbolicValue>> variables)
{
    Contents contents;
    for (std::unique_ptr<SymbolicValue>& variable : variables) {
        // The counter advances even though the list is unchanged, so numbers stay unused even if
        // these contents are dropped. For names a, b, a the first two get 6 and 7. The second a
        // stays in the vector and is destroyed when the function returns.
        if (contents.Append(variable, m_LastRevision + 1))
            ++m_LastRevision;
    }
    return contents;
}

void UserVariableList::ExchangeContents(Contents& contents) noexcept
{
    m_Contents.Swap(contents);
}

SymbolicValue* UserVariableList::FindByName(const QString& name) const
{
    return m_Contents.Find(name);
}

void UserVariableList::SetValueAt(int index, GLValue* value)
{
    SymbolicValue* variable = GetVariables().at(index);
    variable->SetValue(value);
    // The value is set first, then a fresh number is recorded under the variable's current name.
    m_Contents.SetRevision(variable->GetName(), ++m_LastRevision);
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
    return m_Contents.Revision(name);
}

void UserVariableList::ElementsWritten() const
{
    RefreshView();
}

void UserVariableList::RemoveAt(int index)
{
    // An out-of-range index is ignored here, whereas SetValueAt needs a valid one.
    if (index < 0 || index >= GetVariables().size())
        return;
    if (IsReferenced(GetVariables().at(index)->GetName())) {
        ShowReferencedError();
        return;
    }
    // The variable leaves the list but is not destroyed.
    m_Contents.TakeAt(index);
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
    m_Contents.TakeAt(index);
    RefreshView();
    return true;
}

void UserVariableList::Clear()
{
    m_Contents.Clear();
    RefreshView();
}

void UserVariableList::GetVariableNames(QStringList& names, GLType type, int size) const
{
    names.clear();
    for (const SymbolicValue* variable : GetVariables()) {
        const GLValue* value = variable->GetValue();
        // A variable without a value is never named, whatever the type asked.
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
        // A size of 0 or less skips the element-count test.
        if (passes && size > 0)
            passes = value->GetCount() == size;
        if (passes)
            names.append(variable->GetName());
    }
}

void UserVariableList::ShowReferencedError() const
{
    // The box has no parent widget.
    ShowOkMessageBox(QMessageBox::Critical, QStringLiteral("Error!"), QStringLiteral("You can not remove referenced variable!"), nullptr);
}

void UserVariableList::RefreshView() const
{
    // The table is set before the list first changes; without one there is
    // nothing to redraw.
    if (m_View)
        m_View->UpdateView();
}
