#ifndef TARNEL_CORE_SYSTEMVARIABLES_H
#define TARNEL_CORE_SYSTEMVARIABLES_H

#include <QMap>
#include <QString>
#include <QStringList>

#include "core/GLType.h"
#include "core/SymbolicValue.h"

// The system variables: GLint values read from the rendering widget's
// geometry at every refresh. Each row gives the class, the variable's name,
// the widget property it reads and the debug text of a refresh.
// clang-format off
#define TARNEL_SYSTEM_VARIABLE_ROWS(ROW)                                                          \
    ROW(RenderingWidgetPositionX, "SysVar_RenderingWidgetPosX", Position().x(),                   \
        "RenderingGLWidget::Singleton()->pos().x() = ")                                           \
    ROW(RenderingWidgetPositionY, "SysVar_RenderingWidgetPosY", Position().y(),                   \
        "RenderingGLWidget::Singleton()->pos().y() = ")                                           \
    ROW(RenderingWidgetPositionWidth, "SysVar_RenderingWidgetPosWidth", Size().width(),           \
        "RenderingGLWidget::Singleton()->pos().width() = ")                                       \
    ROW(RenderingWidgetPositionHeight, "SysVar_RenderingWidgetPosHeight", Size().height(),        \
        "RenderingGLWidget::Singleton()->pos().height() = ")

#define TARNEL_DECLARE_SYSTEM_VARIABLE(Class, Name, Property, DebugText)                          \
    class Class : public DynamicSymbolicValue                                                     \
    {                                                                                             \
    public:                                                                                       \
        Class();                                                                                  \
        void Refresh() override;                                                                  \
    };
// clang-format on
TARNEL_SYSTEM_VARIABLE_ROWS(TARNEL_DECLARE_SYSTEM_VARIABLE)
#undef TARNEL_DECLARE_SYSTEM_VARIABLE

// The registry of the system variables, found by exact name.
class SystemVariables
{
public:
    static SystemVariables* GetInstance();

    DynamicSymbolicValue* GetVariable(const QString& name) const;
    // In the order of the names: all for 26, the array-typed ones for 14,
    // otherwise those whose value has exactly that type.
    void GetVariableNames(QStringList& names, GLType type) const;
    const QMap<QString, DynamicSymbolicValue*>* GetVariables() const { return &m_Variables; }

    virtual ~SystemVariables();

private:
    SystemVariables();
    SystemVariables(const SystemVariables&) = delete;
    SystemVariables& operator=(const SystemVariables&) = delete;

    void Init();
    void DeleteVariables();

    QMap<QString, DynamicSymbolicValue*> m_Variables;

    static SystemVariables* s_Instance;
};

#endif
