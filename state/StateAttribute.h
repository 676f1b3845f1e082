#ifndef TARNEL_STATE_STATEATTRIBUTE_H
#define TARNEL_STATE_STATEATTRIBUTE_H

#include <QtGui/qopengl.h>
#include <QByteArray>
#include <QString>

#include <memory>

#include "core/GLType.h"
#include "state/StateAttributeId.h"
#include "state/StateRead.h"

class OpenGLCall;
// A view of ui/: this layer only keeps pointers to it (see SetDialogRefresher).
class StateAttributesDialog;

// One name of an enum-valued attribute's own table of names.
struct StateAttributeEnumName
{
    GLint value;
    const char* name;
};

// One piece of OpenGL state: it describes itself with constants, reads its
// current value back from the current OpenGL context and keeps it beside a
// simulated copy, and prints either set as one line of text.
//
// Every object holds ten arrays of GetSize() elements: the values last read
// from OpenGL (the read-back set) and the simulated values, each set with one
// array per storage type. Only the readers write the read-back set; the state
// machine and the calls copy the array of the attribute's own type into the
// simulated set after a read. The constructor gives the object a block of its
// own for them, zeroed, and a read of its own; the state machine's read table
// then moves the arrays of the machine's objects into the one block of all
// attributes' values and their reads into its entries (MoveValuesTo).
class StateAttribute
{
    // The attribute's read: its entry of the read table, or the read of its
    // own values; null for an attribute of size 0 (the placeholder). First,
    // beside the pointer to the class's virtual functions: a read through
    // ReadFromOpenGL then finds both in one cache line.
    StateRead* m_Read;

public:
    StateAttribute();
    virtual ~StateAttribute();

    virtual QString GetName() const = 0;
    virtual StateAttributeId GetId() const = 0;
    virtual int GetAuxValue() const { return 0; }
    // The number of components, and the length of each of the ten arrays.
    virtual int GetSize() const = 0;
    // The enum with which OpenGL is asked for the state; 0 where none applies.
    virtual GLenum GetGLEnum() const = 0;
    // The storage type: 15, 18, 19, 21 or 23; 26 for the error placeholder.
    virtual int GetType() const = 0;
    // The group text under which the views gather attributes.
    virtual QString GetDescription() const = 0;
    // The function that sets the state; NoOpenGLFunction where none does.
    virtual OpenGLFunctionId GetFunctionId() const = 0;
    // The read-back values (or, with simulated true, the simulated values
    // followed by "(Simulation)") as one line of text.
    virtual QString ToString(bool simulated) const = 0;
    // A ready call of the setter that acts on this attribute, owned by the
    // caller; null where the class has none.
    virtual OpenGLCall* CreateCall();
    // Reads the read-back values from the current OpenGL context. type is a
    // GLType code: 15, 18, 19, 21 and 23 pick the query and the array; any
    // other code means the attribute's own type.
    virtual void ReadFromOpenGL(int type);

    // The OpenGL target of a parametrised object (a light, a face, a plane, a
    // texture coordinate or target, a pixel map); 0 for every other object.
    GLenum GetTarget() const { return m_Target; }
    // Gives a parametrised object its id, name and target; the state machine
    // calls it once, right after construction, before it builds its read
    // table.
    void SetParameters(StateAttributeId id, const QString& name, GLenum target);

    // GetSize(), GetType() and GetGLEnum() as the constructor gave them,
    // without asking the class: for the read table and the state machine's
    // loops; and with the query of its reader and its target, the shape of
    // its read.
    int OwnSize() const { return m_Size; }
    int OwnType() const { return m_Type; }
    GLenum OwnGLEnum() const { return m_GLEnum; }
    StateReadShape OwnShape() const { return { m_Query, m_Type, m_Target, m_GLEnum, m_Size }; }
    // Points the ten arrays where the read says they lie and reads through it
    // from then on (an attribute of size 0 through none), dropping the block
    // of the attribute's own: the read table's move. The read lives as long
    // as the attribute.
    void MoveValuesTo(StateRead& read);

    StateAttributesDialog* GetDialog() const { return m_Dialog; }
    // Lists the attribute in that dialog (or in none), which is not shown.
    void SetDialog(StateAttributesDialog* dialog)
    {
        m_Dialog = dialog;
        SetDialogShown(false);
    }
    // Whether the attribute's dialog is shown. The dialog says so when it is
    // shown and when it is hidden: a read refreshes the dialog's row only
    // while it is shown, and a dialog rebuilds all its rows when it is shown.
    // The read keeps the flag, so that a full read finds it in the table.
    void SetDialogShown(bool shown)
    {
        if (m_Read)
            m_Read->dialogShown = shown && m_Dialog;
    }

    // How a read reaches the dialog that shows the attribute. The dialogs are
    // views of a higher layer: this class only keeps the pointer, and the
    // dialog class registers the refresher (it refreshes the attribute's row
    // while the dialog is visible) when its first dialog is made.
    using DialogRefresher = void (*)(StateAttributesDialog* dialog, const StateAttribute& attribute);
    static void SetDialogRefresher(DialogRefresher refresher);

    // Refreshes the attribute's row of its dialog, which is shown.
    void RefreshShownDialog();

    // Copies GetSize() elements of the read-back array of the attribute's own
    // type into the simulated array of that type.
    void CopyToSimulated();
    // ReadFromOpenGL(GetType()) followed by CopyToSimulated(), as every call
    // refreshes the attributes of its function and the first read after a
    // start reads them all; in one go, without a call through the class.
    void ReadAndSimulate();
    // Copies only the GLboolean array, as after glEnable and glDisable.
    void CopyBooleanToSimulated();
    // The bytes of the ten arrays, read-back set first, as one block: equal
    // bytes print equal texts.
    QByteArray ValueBytes() const;

    // The ten arrays: of the read-back set, or with simulated true of the
    // simulated set, GetSize() elements each; to write into as well, as a
    // test sets up values.
    StateArray<const GLfloat> Floats(bool simulated) const { return { m_Values[simulated].floats, m_Size }; }
    StateArray<const GLint> Ints(bool simulated) const { return { m_Values[simulated].ints, m_Size }; }
    StateArray<const GLdouble> Doubles(bool simulated) const { return { m_Values[simulated].doubles, m_Size }; }
    StateArray<const GLboolean> Booleans(bool simulated) const { return { m_Values[simulated].booleans, m_Size }; }
    StateArray<const GLubyte> UBytes(bool simulated) const { return { m_Values[simulated].ubytes, m_Size }; }
    StateArray<GLfloat> Floats(bool simulated) { return { m_Values[simulated].floats, m_Size }; }
    StateArray<GLint> Ints(bool simulated) { return { m_Values[simulated].ints, m_Size }; }
    StateArray<GLdouble> Doubles(bool simulated) { return { m_Values[simulated].doubles, m_Size }; }
    StateArray<GLboolean> Booleans(bool simulated) { return { m_Values[simulated].booleans, m_Size }; }
    StateArray<GLubyte> UBytes(bool simulated) { return { m_Values[simulated].ubytes, m_Size }; }

    // The dialog that shows the attribute, or null; not owned.
    StateAttributesDialog* m_Dialog;

protected:
    // Keeps the class's size, storage type, query enum and query (its base
    // reader's glGet or its own), and allocates the ten arrays of that size
    // with the read of their own block.
    void DescribeValues(int size, int type, GLenum glEnum, StateQuery query);

    // The reader of a class with a query of its own: zeroes the read-back
    // set, runs the query, refreshes the dialog. The type asked for plays no
    // part.
    void ReadOwnState()
    {
        if (!m_Read)
            return;
        m_Read->Read();
        RefreshDialogIfShown();
    }

    // Value texts of the storage types; each component is followed by one
    // blank, and "(Simulation)" ends the text of the simulated set.
    QString BooleanText(bool simulated) const;
    QString IntText(bool simulated) const;
    QString FloatText(bool simulated) const;
    QString DoubleText(bool simulated) const;
    QString UByteText(bool simulated) const;
    // The int components named by the class's own table; a value that the
    // table lacks gives the empty text.
    QString EnumText(bool simulated, const StateAttributeEnumName* names, int count) const;
    template <int N>
    QString EnumText(bool simulated, const StateAttributeEnumName (&names)[N]) const
    {
        return EnumText(simulated, names, N);
    }

    StateAttributeId m_Id;
    QString m_Name;
    GLenum m_Target;

private:
    StateAttribute(const StateAttribute&) = delete;
    StateAttribute& operator=(const StateAttribute&) = delete;

    // Points the ten arrays where the read says they lie, and reads through
    // it from then on (an attribute of size 0 through none).
    void PlaceValues(StateRead& read);
    // Refreshes the dialog when it is shown, after a read.
    void RefreshDialogIfShown()
    {
        if (m_Read->dialogShown)
            RefreshShownDialog();
    }

    // The five arrays of one set, in the values' block.
    struct ValueSet
    {
        GLfloat* floats;
        GLint* ints;
        GLdouble* doubles;
        GLboolean* booleans;
        GLubyte* ubytes;
    };
    // The read-back set, then the simulated set.
    ValueSet m_Values[2];

    int m_Size;
    int m_Type;
    GLenum m_GLEnum;
    StateQuery m_Query;
    // The block of the values and the read of an object that no read table
    // holds; null once the table has moved them.
    std::unique_ptr<StateOwnValues> m_OwnValues;
};

// True for the five type codes by which a read picks its query.
constexpr bool IsStateQueryType(int type)
{
    return type == GLType_GLbooleanPtr || type == GLType_GLintPtr || type == GLType_GLfloatPtr
        || type == GLType_GLdoublePtr || type == GLType_GLubytePtr;
}

#endif
