#include "core/SystemVariables.h"

#include <QDebug>

#include "core/GLValue.h"
#include "core/Logging.h"
#include "core/RenderingSurface.h"
#include "core/Singleton.h"

namespace {

// The body of every system variable's refresh: read the property from the
// live rendering widget, tell the developer trace, and hold the new value.
void RefreshFromWidget(DynamicSymbolicValue* variable, int value, const char* debugText)
{
    if (lcValues().isDebugEnabled()) {
        // The stream puts a blank after each item; nospace() at the end
        // keeps the last one.
        QDebug stream = QMessageLogger(nullptr, 0, nullptr, lcValues().categoryName()).debug();
        stream << debugText << value << "\n";
        stream.nospace();
    }
    variable->SetValue(new GLValue(GLint(value)));
}

} // namespace

// clang-format off
#define TARNEL_DEFINE_SYSTEM_VARIABLE(Class, Name, Property, DebugText)                      \
    Class::Class() : DynamicSymbolicValue(QStringLiteral(Name), new GLValue(GLType_GLint))   \
    {                                                                                        \
        Refresh();                                                                           \
    }                                                                                        \
    void Class::Refresh()                                                                    \
    {                                                                                        \
        RefreshFromWidget(this, RenderingSurface::Get()->Property, DebugText);               \
    }
// clang-format on
TARNEL_SYSTEM_VARIABLE_ROWS(TARNEL_DEFINE_SYSTEM_VARIABLE)
#undef TARNEL_DEFINE_SYSTEM_VARIABLE

SystemVariables* SystemVariables::s_Instance = nullptr;

TARNEL_SINGLETON_ACCESSOR(SystemVariables, GetInstance)

SystemVariables::SystemVariables()
{
    Init();
}

SystemVariables::~SystemVariables()
{
    DeleteVariables();
    m_Variables.clear();
}

void SystemVariables::Init()
{
    // Each variable is registered right after its construction, in row order.
    // clang-format off
#define TARNEL_REGISTER_SYSTEM_VARIABLE(Class, Name, Property, DebugText) \
    {                                                                    \
        DynamicSymbolicValue* variable = new Class();                    \
        m_Variables.insert(variable->GetName(), variable);               \
    }
    // clang-format on
    TARNEL_SYSTEM_VARIABLE_ROWS(TARNEL_REGISTER_SYSTEM_VARIABLE)
#undef TARNEL_REGISTER_SYSTEM_VARIABLE
}

void SystemVariables::DeleteVariables()
{
    for (auto it = m_Variables.begin(); it != m_Variables.end(); ++it) {
        delete it.value();
        it.value() = nullptr;
    }
}

DynamicSymbolicValue* SystemVariables::GetVariable(const QString& name) const
{
    return m_Variables.value(name, nullptr);
}

void SystemVariables::GetVariableNames(QStringList& names, GLType type) const
{
    names.clear();
    for (auto it = m_Variables.constBegin(); it != m_Variables.constEnd(); ++it) {
        const GLValue* value = it.value() ? it.value()->GetValue() : nullptr;
        if (!value)
            continue;
        const int own = value->GetType();
        const bool matches = type == GLType_Any || (type == GLType_GLvoidPtr ? IsArrayGLType(own) : own == type);
        if (matches)
            names.append(it.key());
    }
}
