#include "state/StateMachine.h"

#include <QtGlobal>

#include <algorithm>

#include "core/RenderingSurface.h"
#include "core/Singleton.h"
#include "state/OrganizedStateAttributes.h"
#include "state/StateAttributes.h"
#include "state/StateReadTable.h"

StateMachine* StateMachine::s_Instance = nullptr;

namespace {

// One entry of the attribute table: the class to create and, for an object
// of a parametrised class, its name and target (null name otherwise).
struct TableEntry
{
    int id;
    StateAttribute* (*create)();
    const char* name;
    GLenum target;
};

template <typename Attribute>
StateAttribute* Create()
{
    return new Attribute;
}

// The attribute table: the one-object classes of StateAttributes.def at their
// ids (the placeholder, whose id is one past the first id past the
// attributes, stands at the last index), and the objects of the parametrised
// classes with the ids, names and targets that StateAttributeFamilies.def
// gives them.
constexpr TableEntry kTable[] = {
#define STATE_ATTRIBUTE(Class, Id, ...) { Id, &Create<StateAttribute_##Class>, nullptr, 0 },
#define STATE_ATTRIBUTE_WITH_CALL(Class, Id, ...) { Id, &Create<StateAttribute_##Class>, nullptr, 0 },
#define STATE_ATTRIBUTE_FAMILY(...)
#define STATE_ATTRIBUTE_PLACEHOLDER(Class, ...) \
    { StateAttributeId_##Class, &Create<StateAttribute_##Class>, nullptr, 0 },
#include "state/StateAttributes.def"
#include "state/StateAttributeRowsEnd.h"

#define STATE_FAMILY_OBJECT(Class, FirstId, Prefix, Index, Target) \
    { (FirstId) + (Index), &Create<StateAttribute_##Class>, Prefix "(GL_" #Target ")", GL_##Target },
#define STATE_FAMILY(Class, FirstId, Prefix, Targets) \
    STATE_TARGETS_##Targets(STATE_FAMILY_OBJECT, Class, FirstId, Prefix)
#include "state/StateAttributeFamilies.def"
#undef STATE_FAMILY
#undef STATE_FAMILY_OBJECT
};

// What the line of a parametrised class in StateAttributeFamilies.def gives:
// the first id of its objects and their number. A class of no line has none.
template <typename Attribute>
struct FamilyLine
{
    static constexpr bool listed = false;
    static constexpr int firstId = -1;
    static constexpr int objects = 0;
};

// Whether a class is a parametrised one of StateAttributes.def.
template <typename Attribute>
struct IsFamilyRow
{
    static constexpr bool value = false;
};

// clang-format off
#define STATE_ATTRIBUTE(...)
#define STATE_ATTRIBUTE_WITH_CALL(...)
#define STATE_ATTRIBUTE_FAMILY(Class, ...) \
    template <> struct IsFamilyRow<StateAttribute_##Class> { static constexpr bool value = true; };
#define STATE_ATTRIBUTE_PLACEHOLDER(...)
#include "state/StateAttributes.def"
#include "state/StateAttributeRowsEnd.h"

#define STATE_FAMILY_OBJECT_COUNT(...) +1
#define STATE_FAMILY(Class, FirstId, Prefix, Targets) \
    static_assert(IsFamilyRow<StateAttribute_##Class>::value, "the line of " #Class \
                  " in state/StateAttributeFamilies.def names no STATE_ATTRIBUTE_FAMILY row of StateAttributes.def"); \
    template <> struct FamilyLine<StateAttribute_##Class> \
    { \
        static constexpr bool listed = true; \
        static constexpr int firstId = FirstId; \
        static constexpr int objects = 0 STATE_TARGETS_##Targets(STATE_FAMILY_OBJECT_COUNT, Class, FirstId, Prefix); \
    };
#include "state/StateAttributeFamilies.def"
#undef STATE_FAMILY
#undef STATE_FAMILY_OBJECT_COUNT
// clang-format on

// The ids of StateAttributes.def row by row: a one-object row's own, a
// parametrised class's from its line; the placeholder stands apart.
struct RowIds
{
    int first;
    int count;
};

// clang-format off
#define STATE_ATTRIBUTE(Class, Id, ...) { Id, 1 },
#define STATE_ATTRIBUTE_WITH_CALL(Class, Id, ...) { Id, 1 },
#define STATE_ATTRIBUTE_FAMILY(Class, ...) \
    { FamilyLine<StateAttribute_##Class>::firstId, FamilyLine<StateAttribute_##Class>::objects },
#define STATE_ATTRIBUTE_PLACEHOLDER(...)
constexpr RowIds kRowIds[] = {
#include "state/StateAttributes.def"
};
#include "state/StateAttributeRowsEnd.h"

#define STATE_ATTRIBUTE(...)
#define STATE_ATTRIBUTE_WITH_CALL(...)
#define STATE_ATTRIBUTE_FAMILY(Class, ...) \
    static_assert(FamilyLine<StateAttribute_##Class>::listed, "the parametrised class " #Class \
                  " of state/StateAttributes.def has no line in StateAttributeFamilies.def");
#define STATE_ATTRIBUTE_PLACEHOLDER(...)
#include "state/StateAttributes.def"
#include "state/StateAttributeRowsEnd.h"
// clang-format on

// At the first row whose first id is not the one due after the rows above
// it, the id found there and the id due; both the count when every row's is.
struct IdOutOfOrder
{
    int found;
    int due;
};

constexpr IdOutOfOrder FirstIdOutOfOrder()
{
    int due = 0;
    for (const RowIds& ids : kRowIds) {
        if (ids.first != due)
            return { ids.first, due };
        due += ids.count;
    }
    return { due, due };
}

constexpr IdOutOfOrder kIdOutOfOrder = FirstIdOutOfOrder();

// A compiler that reduces the comparison shows the id found, then the id due.
static_assert(kIdOutOfOrder.found == kIdOutOfOrder.due,
              "a row of state/StateAttributes.def has not the next id (a parametrised class: its first id in "
              "StateAttributeFamilies.def): the rows take the ids 0, 1, 2, ... in their order, a parametrised class "
              "one per target");

constexpr int kPlaceholderIndex = StateAttributeCount;

constexpr int IndexOf(int id)
{
    return id == StateAttributeId_Error ? kPlaceholderIndex : id;
}

// Every index of the table is filled exactly once.
constexpr bool FillsEveryIndexOnce()
{
    int uses[StateAttributeTableSize] = {};
    for (const TableEntry& entry : kTable) {
        const int index = IndexOf(entry.id);
        if (index < 0 || index >= StateAttributeTableSize || uses[index]++ != 0)
            return false;
    }
    for (int count : uses) {
        if (count != 1)
            return false;
    }
    return true;
}

static_assert(sizeof(kTable) / sizeof(kTable[0]) == StateAttributeTableSize,
              "one table entry per attribute and one for the placeholder");
static_assert(FillsEveryIndexOnce(), "each index of the attribute table is filled exactly once");

} // namespace

StateMachine* StateMachine::Create()
{
    s_Instance = new StateMachine();
    return s_Instance;
}

TARNEL_SINGLETON_DESTROYER(StateMachine, DestroyInstance)

StateMachine::StateMachine()
    : m_Initialized(false)
    , m_InsideBeginEnd(false)
    , m_Running(false)
    , m_NextListenerHandle(1)
    , m_Stopping(false)
{
    for (StateAttribute*& attribute : m_Attributes)
        attribute = nullptr;
    CreateAttributes();
}

StateMachine::~StateMachine()
{
    // The index of the attributes by group points into them: it goes first,
    // so a later machine is indexed afresh.
    OrganizedStateAttributes::DestroyInstance();
    DeleteAttributes();
    m_NameList.clear();
}

void StateMachine::CreateAttributes()
{
    // Where each index's entry stands in the table, so the objects can be
    // made in index order.
    const TableEntry* byIndex[StateAttributeTableSize] = {};
    for (const TableEntry& entry : kTable)
        byIndex[IndexOf(entry.id)] = &entry;

    for (int index = 0; index < StateAttributeTableSize; ++index) {
        const TableEntry* entry = byIndex[index];
        StateAttribute* attribute = entry->create();
        if (entry->name)
            attribute->SetParameters(entry->id, QString::fromLatin1(entry->name), entry->target);
        m_Attributes[index] = attribute;
    }
    m_Reads.reset(new StateReadTable(m_Attributes, StateAttributeTableSize));
    BuildNameList();
}

void StateMachine::BuildNameList()
{
    m_NameList.clear();
    for (int index = 0; index < StateAttributeCount; ++index)
        m_NameList.append(m_Attributes[index]->GetName());
    // Ascending by UTF-16 code units, as QString's operator< compares.
    std::sort(m_NameList.begin(), m_NameList.end());
}

void StateMachine::DeleteAttributes()
{
    for (StateAttribute*& attribute : m_Attributes) {
        delete attribute;
        attribute = nullptr;
    }
    // The attributes' values and reads go with them.
    m_Reads.reset();
}

StateAttribute* StateMachine::FindAttributeByName(const QString& name) const
{
    for (int index = 0; index < StateAttributeCount; ++index) {
        if (m_Attributes[index]->GetName() == name)
            return m_Attributes[index];
    }
    return nullptr;
}

StateAttribute* StateMachine::GetAttributeByCap(GLenum cap) const
{
    StateAttributeId id = -1;
    // clang-format off
    switch (cap) {
    case GL_POINT_SMOOTH: id = StateAttributeId_PointSmooth; break;
    case GL_LINE_SMOOTH: id = StateAttributeId_LineSmooth; break;
    case GL_LINE_STIPPLE: id = StateAttributeId_LineStipple; break;
    case GL_POLYGON_SMOOTH: id = StateAttributeId_PolygonSmooth; break;
    case GL_POLYGON_STIPPLE: id = StateAttributeId_PolygonStipple; break;
    case GL_CULL_FACE: id = StateAttributeId_CullFace; break;
    case GL_LIGHTING: id = StateAttributeId_Lighting; break;
    case GL_LIGHT_MODEL_LOCAL_VIEWER: id = StateAttributeId_LightModelLocalViewer; break;
    case GL_LIGHT_MODEL_TWO_SIDE: id = StateAttributeId_LightModelTwoSide; break;
    case GL_LIGHT_MODEL_AMBIENT: id = StateAttributeId_LightModelAmbient; break;
    case GL_COLOR_MATERIAL: id = StateAttributeId_ColorMaterial; break;
    case GL_FOG: id = StateAttributeId_Fog; break;
    case GL_DEPTH_TEST: id = StateAttributeId_DepthTest; break;
    case GL_STENCIL_TEST: id = StateAttributeId_StencilTest; break;
    case GL_NORMALIZE: id = StateAttributeId_Normalize; break;
    case GL_ALPHA_TEST: id = StateAttributeId_AlphaTest; break;
    case GL_DITHER: id = StateAttributeId_Dither; break;
    case GL_BLEND: id = StateAttributeId_Blend; break;
    case GL_INDEX_LOGIC_OP: id = StateAttributeId_IndexLogicOp; break;
    case GL_COLOR_LOGIC_OP: id = StateAttributeId_ColorLogicOp; break;
    case GL_SCISSOR_TEST: id = StateAttributeId_ScissorTest; break;
    case GL_TEXTURE_GEN_S: id = StateAttributeId_TextureGenS; break;
    case GL_TEXTURE_GEN_T: id = StateAttributeId_TextureGenT; break;
    case GL_TEXTURE_GEN_R: id = StateAttributeId_TextureGenR; break;
    case GL_TEXTURE_GEN_Q: id = StateAttributeId_TextureGenQ; break;
    // The matrix modes all lead to the matrix mode.
    case GL_MODELVIEW:
    case GL_PROJECTION:
    case GL_TEXTURE: id = StateAttributeId_MatrixMode; break;
    case GL_POLYGON_OFFSET_POINT: id = StateAttributeId_PolygonOffsetPoint; break;
    case GL_POLYGON_OFFSET_LINE: id = StateAttributeId_PolygonOffsetLine; break;
    case GL_LIGHT0: id = StateAttributeId_Light0; break;
    case GL_LIGHT1: id = StateAttributeId_Light1; break;
    case GL_LIGHT2: id = StateAttributeId_Light2; break;
    case GL_LIGHT3: id = StateAttributeId_Light3; break;
    case GL_LIGHT4: id = StateAttributeId_Light4; break;
    case GL_LIGHT5: id = StateAttributeId_Light5; break;
    case GL_LIGHT6: id = StateAttributeId_Light6; break;
    case GL_LIGHT7: id = StateAttributeId_Light7; break;
    case GL_POLYGON_OFFSET_FILL: id = StateAttributeId_PolygonOffsetFill; break;
    default:
        qWarning("Warning in OpenGLCall_glEnable: Not recognized cap!\n");
        return nullptr;
    }
    // clang-format on
    return m_Attributes[id];
}

void StateMachine::Start(bool run)
{
    if (run) {
        m_Running = true;
        RenderingSurface::Get()->FixToViewport();
    } else {
        RenderingSurface::Get()->ReleaseSize();
        Stop();
    }
}

void StateMachine::Stop()
{
    RenderingSurface::Get()->Renew();
    m_Initialized = false;
    m_InsideBeginEnd = false;
    m_Running = false;
    // The listeners there as the stop begins, by place: those added on the
    // way hear the next stop.
    const size_t count = m_StopListeners.size();
    const bool nested = m_Stopping;
    m_Stopping = true;
    for (size_t i = 0; i < count; ++i) {
        const StopListener& entry = *m_StopListeners[i];
        if (entry.handle != 0 && entry.listener)
            entry.listener();
    }
    m_Stopping = nested;
    if (!m_Stopping)
        m_StopListeners.erase(std::remove_if(m_StopListeners.begin(), m_StopListeners.end(),
                                             [](const std::unique_ptr<StopListener>& entry) { return entry->handle == 0; }),
                              m_StopListeners.end());
}

void StateMachine::PrepareStop()
{
    RenderingSurface::Get()->PrepareRenewal();
}

void StateMachine::DropPreparedStop()
{
    RenderingSurface::Get()->DropPreparedRenewal();
}

int StateMachine::AddStopListener(std::function<void()> listener)
{
    std::unique_ptr<StopListener> entry(new StopListener { m_NextListenerHandle, std::move(listener) });
    m_StopListeners.push_back(std::move(entry));
    return m_NextListenerHandle++;
}

void StateMachine::RemoveStopListener(int handle)
{
    for (auto it = m_StopListeners.begin(); it != m_StopListeners.end(); ++it) {
        if ((*it)->handle != handle)
            continue;
        // A listener that is running, or one a running stop has yet to
        // reach, goes once the stop is through.
        if (m_Stopping)
            (*it)->handle = 0;
        else
            m_StopListeners.erase(it);
        return;
    }
}

void StateMachine::InitializeFromOpenGL()
{
    if (m_InsideBeginEnd || m_Initialized)
        return;
    m_Initialized = true;
    ReadAndSimulateAll();
}

void StateMachine::ReadAndSimulateAll()
{
    m_Reads->ReadAndSimulateAll();
}

void StateMachine::MakeRenderingContextCurrent() const
{
    RenderingSurface::Get()->MakeCurrent();
}

void StateMachine::UpdateAttributes(const QVector<StateAttributeId>& ids)
{
    if (m_InsideBeginEnd || ids.isEmpty())
        return;
    MakeRenderingContextCurrent();
    for (StateAttributeId id : ids) {
        if (unsigned(id) >= unsigned(StateAttributeCount))
            break;
        m_Attributes[id]->ReadFromOpenGL(GLType_Any);
    }
}

void StateMachine::UpdateAttribute(StateAttributeId id)
{
    if (m_InsideBeginEnd || unsigned(id) >= unsigned(StateAttributeCount))
        return;
    MakeRenderingContextCurrent();
    m_Attributes[id]->ReadFromOpenGL(GLType_Any);
}
