/*
 * Holds the one registered surface in a file-scope pointer and falls back to a built-in surface
 * that does nothing, so callers of Get never test for null.
 */
#include "core/RenderingSurface.h"

namespace {

class NoRenderingSurface final : public RenderingSurface
{
public:
    void MakeCurrent() override {}
    void SwapBuffers() override {}
    QPoint Position() const override { return QPoint(0, 0); }
    QSize Size() const override { return QSize(0, 0); }
    void FixToViewport() override {}
    void ReleaseSize() override {}
    void Renew() override {}
    void PrepareRenewal() override {}
    void DropPreparedRenewal() override {}
};

// A static object, so the fallback needs no allocation and lives as long as the program.
NoRenderingSurface s_NoSurface;
RenderingSurface* s_Surface = nullptr;

} // namespace

RenderingSurface* RenderingSurface::Get()
{
    return s_Surface ? s_Surface : &s_NoSurface;
}

void RenderingSurface::Set(RenderingSurface* surface)
{
    s_Surface = surface;
}
