#ifndef TARNEL_EPC_EPCWIDGET_H
#define TARNEL_EPC_EPCWIDGET_H

#include <QDockWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QMap>
#include <QMenu>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <memory>

#include "core/GLType.h"
#include "epc/EpcPathSpec.h"

class EPCEventView;
class EPCFlowModel;
class EPCModelItem;
class EPCModelItemObject;
class EPCPictureGrid;
class EPCStopDarkening;
class EPCViewItem;
class QAction;
class QGraphicsPixmapItem;
struct EpcXmlItem;
struct EpcXmlNextItem;

// The scene of the pipeline diagram, a process-wide singleton: one model and
// one picture per scheme item, one flow model and flow picture per link, all
// reachable by name (a flow by its key: the source's name, "_", the
// target's name). It is built once from the built-in scheme; afterwards it
// only lights the event of each executed call and the path behind it, and
// dims or undims what the path leaves dark.
class EPCGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    static const char* const BuiltInScheme;

    // The singleton; the first call creates it with the parent (the dock),
    // later calls ignore their argument.
    static EPCGraphicsScene* Instance(QObject* parent);

    // A scene built from the scheme document at that path (the built-in one
    // by default); Instance makes the process's one scene this way. Any
    // other scene stands alone (tools and tests build their own).
    explicit EPCGraphicsScene(QObject* parent, const QString& scheme = QString::fromLatin1(BuiltInScheme));
    // The pictures go with the root item first, then the node models, then
    // the flows.
    ~EPCGraphicsScene() override;

    // Reads the scheme and builds the diagram; a scheme that cannot be read,
    // is malformed or has the wrong root leaves the diagram empty, silently.
    void LoadScheme();
    void LoadScheme(const QString& scheme);
    // The model and picture of one record, by its type; false when an item of
    // that name exists already. An unknown type warns and creates nothing.
    bool CreateItem(const EpcXmlItem* item);
    // The kind and legs of a route text; the offsets are left as they are.
    static void ParsePaths(const QString& text, EpcPathSpec* path);
    // Lays the diagram out from the records (see EPCSceneLayout.cpp); does
    // not take them over.
    void BuildScene(QMap<QString, EpcXmlItem*>* items);

    // Darkens the previous path and lights the event of the call: the
    // function's base name, glDisable as glEnable, and for glEnable the
    // capability in parentheses.
    void ActivateEPCEvent(OpenGLFunctionId functionId, const QString& argument);
    EPCModelItem* GetLastExecutedEvent() const { return m_LastExecutedEvent; }
    // Re-dims (when dimming is on), records the event and signals whether
    // one is recorded.
    void SetLastExecutedEvent(EPCModelItem* event);
    // Darkens the recorded event's path; the event stays recorded.
    void DeactivateLastExecutedEvent();
    // A stop darkens the recorded event's path and forgets the event, in two
    // parts, so that a load can still be refused once the first is done:
    // PrepareDarkening walks the path dark and readies every picture and the
    // dimming, showing nothing (once prepared, it does nothing more); it may
    // throw std::bad_alloc, and the scene is then as it was. ShowDarkening
    // shows what was prepared, forgets the event and signals it; it makes
    // nothing, so it cannot fail. PutBackDarkening takes a prepared darkening
    // back instead, the scene as it was before; it makes nothing either.
    // Between the two, nothing else may change the diagram, nor may the
    // event loop run: the pictures' redraws wait in the darkening's batch.
    // Without a recorded event nothing is lit: nothing is prepared, and
    // showing re-dims, when dimming is on, and signals.
    void PrepareDarkening();
    void ShowDarkening();
    void PutBackDarkening();
    void DimInactive();
    void UndimInactive();
    bool IsDimInactive() const { return m_DimInactive; }
    // The event picture of exactly that item name, or null.
    EPCEventView* FindEventView(const QString& name) const;

    // Widens the room left around the diagram's items to at least that much
    // on each side (it never narrows), so that a view can centre any point of
    // the diagram: half the view, at the zoom it centres with.
    void LeaveRoom(const QSizeF& room);

    QGraphicsPixmapItem* GetRootItem() const { return m_RootItem; }
    // The grid over the root's children, laid again first when they have
    // changed.
    EPCPictureGrid& PictureGrid();
    const QMap<QString, QString>& GetEventAliases() const { return m_EventAliases; }
    const QMap<QString, EPCModelItemObject*>& GetItems() const { return m_Items; }
    const QMap<QString, EPCFlowModel*>& GetFlows() const { return m_Flows; }
    const QMap<QString, EPCViewItem*>& GetViews() const { return m_Views; }

signals:
    void LastExecutedEventSet(bool recorded);

private:
    // One link of the current record, during BuildScene.
    void DrawLink(const EpcXmlItem* current, const EpcXmlNextItem& link, const QMap<QString, EpcXmlItem*>& items,
                  QList<EpcXmlItem*>& work);
    // The route of a link: its parsed text and its offsets.
    static EpcPathSpec RouteOf(const EpcXmlNextItem& link);
    // Whether a record must wait for an item of an automatic route.
    bool WaitsForAutomaticRoute(const EpcXmlItem* item) const;

    QGraphicsPixmapItem* m_RootItem;
    QMap<QString, QString> m_EventAliases;
    QMap<QString, EPCModelItemObject*> m_Items;
    QMap<QString, EPCFlowModel*> m_Flows;
    QMap<QString, EPCViewItem*> m_Views;
    EPCModelItem* m_LastExecutedEvent;
    bool m_DimInactive;
    // Every flow model and flow picture made, also those that a flow drawn
    // twice under one key displaced from the maps.
    QVector<EPCFlowModel*> m_OwnedFlows;
    QVector<EPCViewItem*> m_OwnedFlowViews;
    // A stop's darkening made ready and not yet shown or taken back.
    std::unique_ptr<EPCStopDarkening> m_Darkening;
    EPCPictureGrid* m_PictureGrid;
    // What the items cover, measured once they stand, and the room around it.
    QRectF m_ItemsBounds;
    QSizeF m_Room;

    static EPCGraphicsScene* s_Instance;
};

// Shows the diagram: zoom by the wheel or '+' and '-', drag with the left
// button, a menu on empty space with the right button, and centring on the
// last executed event or on a named one.
class EPCGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit EPCGraphicsView(QWidget* parent);
    ~EPCGraphicsView() override;

    QAction* GetViewAllAction() const { return m_ViewAllAction; }
    QAction* GetViewCurrentCallAction() const { return m_ViewCurrentCallAction; }
    QAction* GetDimInactiveAction() const { return m_DimInactiveAction; }
    QAction* GetUndimInactiveAction() const { return m_UndimInactiveAction; }

    // Does what choosing the menu entry does.
    void ProcessMenuAction(QAction* action);

public slots:
    // The identity scaled to 3 %.
    void ViewAll();
    // Centres the last executed event at about a tenth of the view.
    void ViewSource();
    void FocusEpcEvent(QGraphicsItem* item);
    // The event of exactly that item name; any other text gets a warning box.
    void FocusEpcEvent(const QString& name);
    void EnableViewSourceAction(bool on);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Draws the pictures that lie in the exposed area, each as the scene
    // draws it, instead of preparing every picture of the diagram (they are
    // all children of one root) at every repaint.
    void paintEvent(QPaintEvent* event) override;

private:
    // False when something in the exposed area needs the scene's own way
    // of drawing (a rotation, a clip, an item cache, an effect other than
    // the tint, ...); nothing is drawn then.
    bool DrawExposed(QPainter* painter, const QRect& exposed);

    QMenu m_Menu;
    QAction* m_ViewAllAction;
    QAction* m_ViewCurrentCallAction;
    QAction* m_DimInactiveAction;
    QAction* m_UndimInactiveAction;
};

// The dock "EPC Window" that holds the view and takes the program's
// notifications for the scene.
class EPCDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit EPCDockWidget(QWidget* parent);

    EPCGraphicsView* GetGraphicsView() const { return m_GraphicsView; }
    EPCGraphicsScene* GetGraphicsScene() const { return EPCGraphicsScene::Instance(nullptr); }
    // Readies the darkening of the next stop (it may throw std::bad_alloc,
    // and the diagram is then as it was), or takes a readied one back.
    void PrepareStop();
    void DropPreparedStop();

public slots:
    void ActivateEPCEvent(int functionId, const QString& argument);
    // A stop darkens the last path and forgets its event, as prepared
    // beforehand if it was (see EPCGraphicsScene::PrepareDarkening).
    void StateMachineStatusChanged(bool running);
    void EnableViewSourceActionSlot(bool on);

signals:
    void EnableViewSourceActionSignal(bool on);

private:
    EPCGraphicsView* m_GraphicsView;
};

#endif
