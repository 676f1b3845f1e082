#ifndef TARNEL_EPC_EPCFLOWVIEW_H
#define TARNEL_EPC_EPCFLOWVIEW_H

#include <QPen>
#include <QPointF>
#include <QVector>

#include "epc/EPCViewItem.h"
#include "epc/EpcPathSpec.h"

class EPCFlowModel;
struct EPCFlowPen;
class LineItem;
class QGraphicsTextItem;

// The picture of one flow: a chain of axis-parallel segments ending in an
// arrow, with the flow's begin name as a caption near its first segment, and
// a pen by the flow's state. The picture item itself shows nothing and
// stands in no scene; its segments and caption are children of the parent
// item given (the scene's root), which owns them. The geometry is fixed here;
// afterwards only the pens change.
class EPCFlowView : public EPCViewItem
{
public:
    // startItem: the picture the route leaves; endItem: the one it reaches.
    // An explicit route is laid from each one that is given (forwards from
    // the start, backwards from the end); an automatic route needs both.
    // Where a route meets a connector's picture off the flat of a corner, its
    // end is drawn on to the connector's body.
    EPCFlowView(EPCFlowModel* model, QGraphicsItem* parent, const EpcPathSpec& path, EPCViewItem* startItem,
                EPCViewItem* endItem);
    ~EPCFlowView() override;

    // Inactive: default pen; fully lit: red; fully dimmed: blue; with a lit
    // mark: magenta.
    void UpdateView() override;

    virtual void SetRedPen() = 0;
    virtual void SetMagentaPen() = 0;
    virtual void SetBluePen() = 0;
    virtual void SetDefaultPen() = 0;

    // Gives every segment the pen, now.
    void SetPen(const QPen& pen);
    // The route's start point and its end point (the arrow's tip); the
    // origin for a route without segments.
    QPointF GetFirstLine() const;
    QPointF GetLastLine() const;

    const QVector<LineItem*>& GetSegments() const { return m_Segments; }
    QGraphicsTextItem* GetLabel() const { return m_Label; }

private:
    void LayExplicitFromStart(const EpcPathSpec& path, const QGraphicsItem* start, QGraphicsItem* parent);
    void LayExplicitFromEnd(const EpcPathSpec& path, const QGraphicsItem* end, QGraphicsItem* parent);
    void LayAutomatic(const EpcPathSpec& path, const QGraphicsItem* start, const QGraphicsItem* end,
                      QGraphicsItem* parent);
    void PlaceLabel();

protected:
    // Asks for one of the shared pens; the segments get it now or when the
    // redraw batch closes, and only when they show another one.
    void ShowPen(const EPCFlowPen* pen);
    void ApplyPending() override;
    // The first segment: the flow's picture item stands in no scene.
    QGraphicsItem* ShownItem() override;

private:
    QVector<LineItem*> m_Segments;
    EPCFlowModel* m_Model;
    QGraphicsTextItem* m_Label;
    // The shared pen the segments show (null after SetPen) and the one
    // asked for last; a walk redraws a flow once per arrival, mostly with
    // the pen it has.
    const EPCFlowPen* m_ShownPen = nullptr;
    const EPCFlowPen* m_PendingPen = nullptr;
};

// A flow's pen and the solid pen of its arrow's head, both made with the
// pen, so that giving them to the segments copies and makes nothing.
struct EPCFlowPen
{
    EPCFlowPen(const QBrush& brush, qreal width, Qt::PenStyle style);

    QPen m_Line;
    QPen m_Head;
};

// The four pens of one line style, made once and shared by every flow
// picture of that style.
struct EPCFlowPens
{
    explicit EPCFlowPens(Qt::PenStyle style);
    static const EPCFlowPens& Of(Qt::PenStyle style);

    EPCFlowPen m_Default;
    EPCFlowPen m_Red;
    EPCFlowPen m_Magenta;
    EPCFlowPen m_Blue;
};

// The pens of both kinds: width 3 black by default, width 6 red, magenta or
// blue while active; control flows solid, information flows dashed.
// clang-format off
#define EPC_FLOW_VIEW(Class, Style)                                                                    \
    class Class : public EPCFlowView                                                                   \
    {                                                                                                  \
    public:                                                                                            \
        Class(EPCFlowModel* model, QGraphicsItem* parent, const EpcPathSpec& path, EPCViewItem* start, \
              EPCViewItem* end)                                                                        \
            : EPCFlowView(model, parent, path, start, end)                                             \
            , m_Pens(EPCFlowPens::Of(Style))                                                           \
        {                                                                                              \
            SetDefaultPen();                                                                           \
        }                                                                                              \
        void SetRedPen() override { ShowPen(&m_Pens.m_Red); }                                          \
        void SetMagentaPen() override { ShowPen(&m_Pens.m_Magenta); }                                  \
        void SetBluePen() override { ShowPen(&m_Pens.m_Blue); }                                        \
        void SetDefaultPen() override { ShowPen(&m_Pens.m_Default); }                                  \
                                                                                                       \
    private:                                                                                           \
        const EPCFlowPens& m_Pens;                                                                     \
    };
// clang-format on

EPC_FLOW_VIEW(EPCControlFlowView, Qt::SolidLine)
EPC_FLOW_VIEW(EPCInformationFlowView, Qt::DashLine)

#undef EPC_FLOW_VIEW

#endif
