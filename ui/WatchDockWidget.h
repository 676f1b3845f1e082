#ifndef TARNEL_UI_WATCHDOCKWIDGET_H
#define TARNEL_UI_WATCHDOCKWIDGET_H

#include <QDockWidget>
#include <QVector>

#include "state/StateAttributeId.h"

class WatchList;
class WatchTableWidget;

// The dock "Watch Window": it owns the watch list and the table that shows
// it, and is the main window's handle on both.
class WatchDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit WatchDockWidget(QWidget* parent = nullptr);
    ~WatchDockWidget() override;

    // Shows the watch list in the table.
    void UpdateView();
    // The ids of the watched attributes in row order (StateAttributeId_Error
    // for a row that watches the placeholder).
    void GetWatchedIds(QVector<StateAttributeId>& ids) const;

    WatchTableWidget* GetTable() const { return m_Table; }
    WatchList* GetWatchList() const { return m_WatchList; }

public slots:
    // Watches the attribute unless it is watched already, re-reads it from
    // OpenGL (outside glBegin/glEnd) either way and shows it in the table.
    void AddWatch(StateAttributeId id);
    void EmptyClickSlot();

signals:
    // A double click on the empty area of the table.
    void EmptyClickSignal();

private:
    WatchTableWidget* m_Table;
    WatchList* m_WatchList;
};

#endif
