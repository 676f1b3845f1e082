/*
 * Builds the watch window from a table and a watch list that it owns and links, then passes watch
 * requests, refreshes and empty-area clicks through to them.
 */
#include "ui/WatchDockWidget.h"

#include "state/StateAttribute.h"
#include "state/StateMachine.h"
#include "ui/WatchList.h"
#include "ui/WatchTableWidget.h"

WatchDockWidget::WatchDockWidget(QWidget* parent)
    : QDockWidget(tr("Watch Window"), parent)
    , m_Table(nullptr)
    , m_WatchList(nullptr)
{
    setAllowedAreas(Qt::AllDockWidgetAreas);
    m_Table = new WatchTableWidget(this);
    setWidget(m_Table);
    m_WatchList = new WatchList();
    m_Table->SetWatchList(m_WatchList);
    m_Table->UpdateView();
    connect(m_Table, &WatchTableWidget::EmptyClick, this, &WatchDockWidget::EmptyClickSlot);
}

WatchDockWidget::~WatchDockWidget()
{
    // The table points at the list, so it goes first.
    delete m_Table;
    m_Table = nullptr;
    delete m_WatchList;
    m_WatchList = nullptr;
}

void WatchDockWidget::AddWatch(StateAttributeId id)
{
    m_WatchList->Add(id);
    // Read before the rebuild, so the table shows the value just read from OpenGL.
    StateMachine::GetInstance()->UpdateAttribute(id);
    m_Table->UpdateView();
}

void WatchDockWidget::UpdateView()
{
    m_Table->UpdateView();
}

void WatchDockWidget::GetWatchedIds(QVector<StateAttributeId>& ids) const
{
    // Emptied first, so the caller gets only the watched ids, in row order.
    ids.clear();
    for (const StateAttribute* attribute : m_WatchList->GetAttributes())
        ids.append(attribute->GetId());
}

void WatchDockWidget::EmptyClickSlot()
{
    emit EmptyClickSignal();
}
