#ifndef TARNEL_EPC_EPCVIEWITEM_H
#define TARNEL_EPC_EPCVIEWITEM_H

#include <QGraphicsPixmapItem>
#include <QPixmap>
#include <QSize>
#include <QString>

// The base of every picture of the pipeline diagram: a pixmap item without
// flags or data of its own, placed by the scene's layout. Its model calls
// UpdateView after every change of state; the scene's dimming switch calls
// the two picture operations, which only the node pictures implement.
class EPCViewItem : public QGraphicsPixmapItem
{
public:
    explicit EPCViewItem(QGraphicsItem* parent);
    ~EPCViewItem() override;

    // Shows the picture (a flow: the pen) that matches the model's state.
    virtual void UpdateView() = 0;
    virtual void SetGrayPixmap();
    virtual void SetNormalPixmap();
    // Paints as a pixmap item: it sets the smooth-pixmap hint and draws the
    // picture, nothing else. The diagram's view relies on that to draw the
    // pictures without saving the painter's state, so no picture paints
    // otherwise.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) final;

protected:
    // Asks for the picture; it is shown now, or at the end of the open
    // redraw batch. Showing the picture that is shown already does nothing.
    void ShowPicture(const QPixmap* picture);
    // The picture, a view's own copy of the built-in picture at base followed
    // by variant ("Red", ...), taken when it is first asked for: a view made
    // with its other pictures null decodes none of them until it shows one.
    static const QPixmap* Variant(QPixmap* picture, const QString& base, const char* variant);
    // Outside a redraw batch: ApplyPending at once. Inside one: the picture
    // is queued (once) and applied when the batch closes.
    void RequestApply();
    // Brings what the last requests asked for onto the screen. In a scene
    // shown in a view whose redraw is already asked for (see
    // EPCRedrawBatch::Prepare), it makes nothing.
    virtual void ApplyPending();
    // Forgets what the requests asked for that a later request would not
    // ask for anew (every request names its picture, but not every one a
    // node's tint): the picture stays as it shows.
    virtual void DropPending();
    // The item of the scene that shows the picture (null: none), whose
    // update asks the scene for its redraw.
    virtual QGraphicsItem* ShownItem();

private:
    friend class EPCRedrawBatch;

    const QPixmap* m_Shown = nullptr;
    const QPixmap* m_PendingPicture = nullptr;
    bool m_Queued = false;
};

// While a batch is open, the pictures note what their models' redraws ask
// for and show it once, when the outermost batch is applied, in the order in
// which they were first asked. A walk of the activation rules visits a node
// once per arriving flow; with a batch each picture is touched once per
// step. What the pictures show at the end is the same as redrawing at every
// request, because each picture keeps every request's effect (the last
// picture and pen asked for, the last tint switch).
//
// Showing a picture allocates inside the toolkit, so the batch is applied by
// its owner, where running out of memory can still be handled (a load then
// refuses the file); a batch that goes unapplied, as one left by an
// exception, only closes and drops what it noted: every picture stays as it
// shows. A batch that must show whole or not at all (a stop's darkening) is
// prepared first: preparing may run out of memory while nothing has changed,
// and showing the pictures of a prepared batch then makes nothing.
class EPCRedrawBatch
{
public:
    EPCRedrawBatch();
    ~EPCRedrawBatch();
    EPCRedrawBatch(const EPCRedrawBatch&) = delete;
    EPCRedrawBatch& operator=(const EPCRedrawBatch&) = delete;

    // Readies the outermost open batch to show what its pictures noted,
    // changing nothing shown: every picture changed adds its place to what
    // the scene's views repaint, which allocates, and the first change posts
    // the event that repaints them; preparing has the scene repaint all of
    // itself instead, so that the changes until that event runs only mark
    // the pictures. It may throw std::bad_alloc, and the batch stays open
    // and unprepared. Nothing may run the event loop between this and Apply.
    void Prepare();
    // Closes the batch; the outermost one shows what the pictures noted. An
    // unprepared batch may throw std::bad_alloc, and is closed and dropped;
    // a prepared one makes nothing.
    void Apply();

    // A number that changes with every outermost batch and is 0 outside
    // one: what a walk looks up may be kept as long as it stays.
    static quint64 Serial();
    // Off: batches redraw at once, as the models do outside a batch (a
    // debugging switch, on by default).
    static void SetEnabled(bool on);

private:
    // Ends the batch's part in the open batches; true when it was the
    // outermost one.
    bool Close();
    // Closes the batch; the outermost one drops what the pictures noted.
    void Drop();
    // What the queued pictures noted, dropped or shown; the queue is empty
    // afterwards.
    static void DropQueued();
    static void ShowQueued();

    bool m_Open;
    bool m_Outermost = false;
    bool m_Prepared = false;
};

// A scheme name as text for people: every "_" becomes one blank.
QString ToDisplayName(const QString& name);

// The built-in picture of that resource path, decoded on first use and
// shared by every picture that shows it (copies of a QPixmap share its data).
QPixmap EPCPicture(const QString& resource);
// Its size, read from the picture file's header while it is not decoded.
QSize EPCPictureSize(const QString& resource);

#endif
