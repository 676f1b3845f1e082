#ifndef TARNEL_CORE_SYMBOLICVALUE_H
#define TARNEL_CORE_SYMBOLICVALUE_H

#include <QString>
#include <QStringList>
#include <QVector>

class GLValue;

// A name bound to a typed value that it owns: a dictionary constant, a user
// variable or (through DynamicSymbolicValue) a system variable.
class SymbolicValue
{
public:
    SymbolicValue();
    // Takes the value over.
    SymbolicValue(const QString& name, GLValue* value);
    virtual ~SymbolicValue();

    virtual QString GetName() const;
    // The held value; it stays owned by this object.
    virtual GLValue* GetValue() const;
    // Deletes the held value and takes the given one over.
    virtual void SetValue(GLValue* value);
    // Replaces the held value with a deep copy of the other's; null does nothing.
    virtual void SetValueFrom(const SymbolicValue* other);
    // Whether both hold the very same GLValue object.
    virtual bool IsSame(const SymbolicValue* other) const;
    // Whether the text reads as a value of the held value's type.
    virtual bool CanConvert(const QString& text) const;

    // True for a text that is neither null nor empty.
    static bool HasName(const QString& name);

protected:
    SymbolicValue(const SymbolicValue&) = delete;
    SymbolicValue& operator=(const SymbolicValue&) = delete;

    GLValue* m_Value;
    QString m_Name;
};

// A named value recomputed from a live source each time it is used.
class DynamicSymbolicValue : public SymbolicValue
{
public:
    DynamicSymbolicValue(const QString& name, GLValue* value);

    // Recomputes the value and replaces the held one through SetValue.
    virtual void Refresh() = 0;
};

// A read-only named value formed from a list of constants: the names joined
// by " | " and the bitwise OR of their values as a GLbitfield.
class Bitfield : public SymbolicValue
{
public:
    explicit Bitfield(const QVector<SymbolicValue*>& constants);
    ~Bitfield() override;

    // Both do nothing: a Bitfield keeps its value (a value passed to SetValue
    // stays the caller's).
    void SetValue(GLValue* value) override;
    void SetValueFrom(const SymbolicValue* other) override;
};

// The constants allowed for one formal parameter, in the order they were
// added. The constants belong to the constant dictionary, not to the set.
class DefineSet
{
public:
    DefineSet();

    // Appends a constant unless the set is locked or already holds its value
    // object or its name.
    bool Add(SymbolicValue* constant);
    // After Lock every Add is refused.
    void Lock();

    void GetNames(QStringList& names) const;
    bool FindValueByName(const QString& name, GLValue*& value) const;
    bool FindNameByValue(const GLValue* value, QString& name) const;

private:
    QVector<SymbolicValue*> m_Constants;
    bool m_Locked;
};

#endif
