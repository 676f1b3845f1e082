#ifndef TARNEL_STATE_STATEATTRIBUTES_H
#define TARNEL_STATE_STATEATTRIBUTES_H

#include "state/StateAttribute.h"

// The state-attribute classes, one per row of StateAttributes.def, declared
// from the rows. Every class answers the descriptive operations with the
// constants of its row (a parametrised class returns the id and name that its
// object was given), prints its values by the row's text kind and keeps the
// base reader unless the row names a reader of its own.

#define STATE_READER_DECLARATION_BASE
#define STATE_READER_DECLARATION_OWN void ReadFromOpenGL(int type) override;
#define STATE_READER_DECLARATION_LIGHT STATE_READER_DECLARATION_OWN
#define STATE_READER_DECLARATION_MATERIAL STATE_READER_DECLARATION_OWN
#define STATE_READER_DECLARATION_CLIP_PLANE STATE_READER_DECLARATION_OWN
#define STATE_READER_DECLARATION_TEX_GEN_INT STATE_READER_DECLARATION_OWN
#define STATE_READER_DECLARATION_TEX_GEN_FLOAT STATE_READER_DECLARATION_OWN
#define STATE_READER_DECLARATION_TEX_PARAMETER STATE_READER_DECLARATION_OWN
#define STATE_READER_DECLARATION_TEX_ENV_INT STATE_READER_DECLARATION_OWN
#define STATE_READER_DECLARATION_TEX_ENV_FLOAT STATE_READER_DECLARATION_OWN
#define STATE_READER_DECLARATION_PIXEL_MAP STATE_READER_DECLARATION_OWN
#define STATE_READER_DECLARATION_POLYGON_STIPPLE STATE_READER_DECLARATION_OWN
#define STATE_READER_DECLARATION_GL_ERROR STATE_READER_DECLARATION_OWN

#define STATE_ATTRIBUTE_CLASS(Class, Extra) \
    class StateAttribute_##Class : public StateAttribute \
    { \
    public: \
        StateAttribute_##Class(); \
        QString GetName() const override; \
        StateAttributeId GetId() const override; \
        int GetSize() const override; \
        GLenum GetGLEnum() const override; \
        int GetType() const override; \
        QString GetDescription() const override; \
        OpenGLFunctionId GetFunctionId() const override; \
        QString ToString(bool simulated) const override; \
        Extra \
    };

#define STATE_ATTRIBUTE(Class, Id, Name, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    STATE_ATTRIBUTE_CLASS(Class, STATE_READER_DECLARATION_##Reader)
#define STATE_ATTRIBUTE_WITH_CALL(Class, Id, Name, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    STATE_ATTRIBUTE_CLASS(Class, STATE_READER_DECLARATION_##Reader OpenGLCall* CreateCall() override;)
#define STATE_ATTRIBUTE_FAMILY(Class, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    STATE_ATTRIBUTE_CLASS(Class, STATE_READER_DECLARATION_##Reader)
#define STATE_ATTRIBUTE_PLACEHOLDER(Class, Name, Size, GLEnum, Type, Group, Setter, Text, Reader) \
    STATE_ATTRIBUTE_CLASS(Class, STATE_READER_DECLARATION_##Reader)

#include "state/StateAttributes.def"

#include "state/StateAttributeRowsEnd.h"
#undef STATE_ATTRIBUTE_CLASS

#endif
