/*
 * Named values own their GLValue and delete it when destroyed and on each replacement. Bitfield
 * builds its value once from constants, and its no-op setters keep it, so the base destructor
 * frees it exactly once. DefineSet only points at constants owned elsewhere and answers lookups by
 * a linear scan in insertion order.
 */
#include "core/SymbolicValue.h"

#include "core/GLValue.h"

// ---------------------------------------------------------------------------
// SymbolicValue

// clang-format off
SymbolicValue::SymbolicValue() : m_Value(nullptr) {}

SymbolicValue::SymbolicValue(const QString& name, GLValue* value) : m_Value(value), m_Name(name) {}
// clang-format on

SymbolicValue::~SymbolicValue()
{
    delete m_Value;
}

QString SymbolicValue::GetName() const
{
    return m_Name;
}

GLValue* SymbolicValue::GetValue() const
{
    return m_Value;
}

void SymbolicValue::SetValue(GLValue* value)
{
    // Setting the held object again returns early; deleting first would leave m_Value dangling.
    if (value == m_Value)
        return;
    delete m_Value;
    m_Value = value;
}

void SymbolicValue::SetValueFrom(const SymbolicValue* other)
{
    if (!other || other == this)
        return;
    // The copy is made before the old value is deleted, so a copy that throws leaves the held
    // value in place.
    GLValue* copy = other->m_Value ? new GLValue(*other->m_Value) : nullptr;
    delete m_Value;
    m_Value = copy;
}

bool SymbolicValue::IsSame(const SymbolicValue* other) const
{
    // Compares pointers, not contents: two variables holding equal numbers are not the same, but
    // two null values are.
    return other && m_Value == other->m_Value;
}

bool SymbolicValue::CanConvert(const QString& text) const
{
    return m_Value && m_Value->CanConvert(text);
}

bool SymbolicValue::HasName(const QString& name)
{
    return !name.isNull() && !name.isEmpty();
}

// ---------------------------------------------------------------------------
// DynamicSymbolicValue

DynamicSymbolicValue::DynamicSymbolicValue(const QString& name, GLValue* value) : SymbolicValue(name, value) {}

// ---------------------------------------------------------------------------
// Bitfield

Bitfield::Bitfield(const QVector<SymbolicValue*>& constants)
{
    GLuint mask = 0;
    for (int i = 0; i < constants.size(); ++i) {
        const SymbolicValue* constant = constants.at(i);
        if (!constant)
            continue;
        // A constant without a value adds no bits, yet its name is still joined.
        GLuint bits = 0;
        if (constant->GetValue())
            constant->GetValue()->GetGLuint(bits);
        // For A holding 0x1 and B holding 0x4, the name is "A | B" and the value is 0x5.
        mask |= bits;
        m_Name += constant->GetName();
        if (i + 1 < constants.size())
            m_Name += QLatin1String(" | ");
    }
    m_Value = new GLValue(mask, GLType_GLbitfield);
}

// The value is deleted once, by the SymbolicValue part.
Bitfield::~Bitfield() = default;

// clang-format off
void Bitfield::SetValue(GLValue*) {}

void Bitfield::SetValueFrom(const SymbolicValue*) {}
// clang-format on

// ---------------------------------------------------------------------------
// DefineSet

DefineSet::DefineSet() : m_Locked(false) {}

bool DefineSet::Add(SymbolicValue* constant)
{
    if (m_Locked || !constant)
        return false;
    for (const SymbolicValue* held : qAsConst(m_Constants)) {
        // Duplicates are judged by value object identity and exact name, so two constants with
        // equal numbers in separate GLValue objects are both accepted.
        if (held->GetValue() == constant->GetValue())
            return false;
        if (held->GetName() == constant->GetName())
            return false;
    }
    m_Constants.append(constant);
    return true;
}

void DefineSet::Lock()
{
    m_Locked = true;
}

void DefineSet::GetNames(QStringList& names) const
{
    names.clear();
    for (const SymbolicValue* held : m_Constants)
        names.append(held->GetName());
}

bool DefineSet::FindValueByName(const QString& name, GLValue*& value) const
{
    for (const SymbolicValue* held : m_Constants) {
        if (held->GetName() == name) {
            value = held->GetValue();
            return true;
        }
    }
    return false;
}

bool DefineSet::FindNameByValue(const GLValue* value, QString& name) const
{
    if (!value)
        return false;
    for (const SymbolicValue* held : m_Constants) {
        // The first constant in insertion order whose value compares equal wins, so a number
        // shared by two constants always maps to the earlier name.
        if (held->GetValue() && value->IsEqual(*held->GetValue())) {
            name = held->GetName();
            return true;
        }
    }
    return false;
}
