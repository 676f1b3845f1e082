#ifndef TARNEL_PROGRAM_CALLSMODEL_H
#define TARNEL_PROGRAM_CALLSMODEL_H

#include <cstddef>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QVector>

class OpenGLCall;
class OpenGLError;
class StateMachine;

// The primitive being assembled between glBegin and glEnd, by glBegin mode.
// The code 1 is never used; the line strip comes before the line loop.
enum PrimitiveType {
    PRIMITIVE_TYPE_NONE = 0,
    PRIMITIVE_TYPE_POINTS = 2,
    PRIMITIVE_TYPE_LINES = 3,
    PRIMITIVE_TYPE_LINE_STRIP = 4,
    PRIMITIVE_TYPE_LINE_LOOP = 5,
    PRIMITIVE_TYPE_TRIANGLES = 6,
    PRIMITIVE_TYPE_TRIANGLE_STRIP = 7,
    PRIMITIVE_TYPE_TRIANGLE_FAN = 8,
    PRIMITIVE_TYPE_QUADS = 9,
    PRIMITIVE_TYPE_QUAD_STRIP = 10,
    PRIMITIVE_TYPE_POLYGON = 11
};

// One line of the program: a call or a named region of items.
class CallsModelItem
{
public:
    CallsModelItem() = default;
    virtual ~CallsModelItem();
    // The item's line in the call-list editor.
    virtual QString ToString() const = 0;
    virtual bool HasBreakpoint() const = 0;
    virtual bool IsRegion() const = 0;
    virtual void Execute() = 0;

    // Items are allocated from the small-object pool: a program holds one
    // for every line.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes);

private:
    CallsModelItem(const CallsModelItem&) = delete;
    CallsModelItem& operator=(const CallsModelItem&) = delete;
};

// One OpenGL call of the program, with its breakpoint flag. Owns the call.
class CallsModelCallItem final : public CallsModelItem
{
public:
    // The item takes the call over; a null call counts as out of memory.
    explicit CallsModelCallItem(OpenGLCall* call);
    ~CallsModelCallItem() override;

    // "glColor4f( 1, 0, 0, 1 );", "glEnd( );"
    QString ToString() const override;
    bool HasBreakpoint() const override { return m_Breakpoint; }
    bool IsRegion() const override { return false; }
    // Runs the call in the current OpenGL context.
    void Execute() override;

    void ToggleBreakpoint() { m_Breakpoint = !m_Breakpoint; }
    OpenGLCall* GetCall() const { return m_Call.get(); }

private:
    bool m_Breakpoint;
    std::unique_ptr<OpenGLCall> m_Call;
};

// A named group of items that the editor shows as one line "{name}". The
// region does not own its items: dissolving it moves them back into the
// program before the region is destroyed.
class CallsModelRegion final : public CallsModelItem
{
public:
    // name is stored with its braces, as the editor shows it.
    explicit CallsModelRegion(const QString& name);
    ~CallsModelRegion() override;

    QString ToString() const override { return m_Name; }
    // True when any item, at any depth, has its breakpoint set.
    bool HasBreakpoint() const override;
    bool IsRegion() const override { return true; }
    // A region line runs nothing itself.
    void Execute() override {}

    // A null item counts as out of memory.
    void AddItem(CallsModelItem* item);
    void GetItems(QVector<CallsModelItem*>& out) const { out = m_Items; }

private:
    QVector<CallsModelItem*> m_Items;
    QString m_Name;
};

// Items that no program holds, which the list owns: those made for a
// program about to take the place of the open one, or the items of a program
// taken out of the model. They go with the list, a region with its items.
class CallsModelItemList
{
public:
    CallsModelItemList() = default;
    // A call item for each call, in order, which takes the call over.
    explicit CallsModelItemList(std::vector<std::unique_ptr<OpenGLCall>> calls);
    ~CallsModelItemList();
    CallsModelItemList(const CallsModelItemList&) = delete;
    CallsModelItemList& operator=(const CallsModelItemList&) = delete;

    const QVector<CallsModelItem*>& GetItems() const { return m_Items; }
    // Destroys every item.
    void Clear();

private:
    friend class CallsModel;
    QVector<CallsModelItem*> m_Items;
};

// The user's program: the ordered top-level items (item i is editor line i),
// the window of items that the rendering widget's paint pass runs, the
// primitive state, the run options and the first OpenGL error recorded since
// the last stop. A process-wide singleton.
class CallsModel : public QObject
{
    Q_OBJECT

public:
    static CallsModel* GetInstance();
    static void DestroyInstance();

    ~CallsModel() override;

    bool IsEmpty() const { return m_Items.isEmpty(); }
    int Count() const { return m_Items.size(); }
    // The item list itself, for reading.
    const QVector<CallsModelItem*>* GetItems() const { return &m_Items; }
    bool IsCallItem(int i) const;
    // Null for a region line or an index outside the list.
    OpenGLCall* GetCall(int i) const;
    // Counts the changes of the item list: while it stays, the list holds
    // the same items in the same order.
    quint64 GetRevision() const { return m_Revision; }

    int ToggleBreakpoint(int i);
    void GetBreakpoints(QVector<int>& out) const;

    // The model takes the item over; a null item counts as out of memory.
    int InsertItemBefore(int i, CallsModelItem* item);
    int InsertItemAfter(int i, CallsModelItem* item);
    int ReplaceItem(int i, CallsModelItem* item);
    void RemoveItem(int i);
    // Takes the lines min(a, b) to max(a, b) out of the program.
    void RemoveItems(int a, int b);
    void ClearItems();
    // The program holds the items of the list, and the list the program's
    // items, which cannot fail. The window, the error and the options stay.
    void ExchangeItems(CallsModelItemList& items) noexcept;
    int MoveItemUp(int i);
    int MoveItemDown(int i);

    // Groups lines a to b into a region named "{name}"; returns its line, or
    // 0 (and changes nothing) when a equals b.
    int MakeRegion(int a, int b, const QString& name);
    // Dissolves one level of the region at line i; a call line stays as it is.
    void ExpandRegion(int i);

    void ToText(QString& out) const;
    void AppendItemText(int i, QString& out) const;
    // True when a call of the program, at any depth, has an argument whose
    // whole text is the name.
    bool IsVariableUsed(const QString& name) const;
    bool IsModified() const { return true; }

    void SetCheckGlErrors(bool check) { m_CheckGlErrors = check; }
    bool GetCheckGlErrors() const { return m_CheckGlErrors; }
    void SetAutoViewSource(bool autoView) { m_AutoViewSource = autoView; }
    bool GetAutoViewSource() const { return m_AutoViewSource; }

    // The play modes: each runs a window of the program in the rendering
    // widget's paint pass and returns the index of the next item to run, or
    // -1 when the program has run to its end.
    int Next(int i);
    int Continue(int i);
    int NextFlush(int i);
    int InsertAndExecute(int i, CallsModelItem* item);
    // Runs the window; called by the rendering widget's paint pass only.
    void ExecuteCalls();

    OpenGLError* GetError() const { return m_Error.get(); }
    void DeleteError();
    int GetPrimitiveState() const { return m_PrimitiveState; }

    // The window bounds; both -1 outside a play mode. While Continue's
    // window runs, its end is UpToBreakpoint until the run reaches it.
    int GetBegin() const { return m_Begin; }
    int GetEnd() const { return m_End; }
    enum { UpToBreakpoint = -2 };

signals:
    void AutoViewSource();
    void CallsExecuted(int id, const QString& text);

private:
    friend class CallsModelItemList;

    CallsModel();

    // Destroys an item that left the program, with the items of a region.
    static void DestroyItem(CallsModelItem* item);
    static bool UsesVariable(const CallsModelItem* item, const QString& name);

    // Dissolves regions at i until a call stands there.
    void ArriveAt(int i);
    // Runs from i up to, not including, the first later item that stops().
    template <typename Stop> int RunUpTo(int i, Stop stops);
    // The first item after i that stops(), dissolving the regions on the
    // way; Count() when none does.
    template <typename Stop> int NextStop(int i, Stop stops);
    bool HasBreakpointAt(int j) const { return m_Items.at(j)->HasBreakpoint(); }
    // Sets the window, has the rendering widget repaint at once, clears the
    // window and returns the index of the next item to run.
    int RunWindow(int begin, int end);
    void RunItem(CallsModelItem* item, StateMachine* machine);
    // Runs one call as an item of the program does, without its trace.
    void RunCall(OpenGLCall* call, StateMachine* machine);
    void PrepareCall(const OpenGLCall* call, StateMachine* machine);
    void CheckGlError(const StateMachine* machine);
    void Announce(int last);

    int m_Begin;
    int m_End;
    int m_PrimitiveState;
    QVector<CallsModelItem*> m_Items;
    quint64 m_Revision;
    bool m_CheckGlErrors;
    bool m_AutoViewSource;
    std::unique_ptr<OpenGLError> m_Error;
};

#endif
