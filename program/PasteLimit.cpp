#include "program/PasteLimit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>

namespace {

QString ClipboardText(QClipboard::Mode mode)
{
    return QApplication::clipboard()->text(mode);
}

// The context menu's Paste: the line edit names it as the toolkit does,
// followed by its shortcut.
bool IsPaste(const QAction* action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
}

} // namespace

PasteLimit::PasteLimit(QLineEdit* edit)
    : QObject(edit)
    , m_Edit(edit)
{
    edit->setMaxLength(ValueLength);
    edit->installEventFilter(this);
}

bool PasteLimit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_Edit || m_Edit->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && RefusesClipboard();
    case QEvent::ContextMenu:
        ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::MouseButtonRelease:
        // The middle button drops the selection before it pastes.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && QApplication::clipboard()->supportsSelection() && Refuses(ClipboardText(QClipboard::Selection), 0);
    case QEvent::Drop: {
        // A text dropped from elsewhere goes in beside what the edit holds;
        // one dragged within the edit only moves its own characters.
        QDropEvent* drop = static_cast<QDropEvent*>(event);
        const bool refused = drop->source() != m_Edit && drop->mimeData()->hasText() && Refuses(drop->mimeData()->text(), 0);
        if (refused)
            drop->ignore();
        return refused;
    }
    default:
        return false;
    }
}

bool PasteLimit::Refuses(const QString& text, int replaced) const
{
    const qint64 length = qint64(m_Edit->text().size()) - replaced + text.size();
    if (length <= m_Edit->maxLength())
        return false;
    const QString why = tr("This text is too long to paste here: the value's text would have more than %1 characters.");
    const QRect room = m_Edit->rect();
    QToolTip::showText(m_Edit->mapToGlobal(room.bottomLeft()), why.arg(m_Edit->maxLength()), m_Edit, room);
    return true;
}

bool PasteLimit::RefusesClipboard() const
{
    return Refuses(ClipboardText(QClipboard::Clipboard), m_Edit->selectedText().size());
}

void PasteLimit::ShowMenu(const QPoint& globalPos)
{
    QMenu* menu = m_Edit->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (!IsPaste(action))
            continue;
        action->disconnect(m_Edit);
        connect(action, &QAction::triggered, m_Edit, [this] {
            if (!RefusesClipboard())
                m_Edit->paste();
        });
    }
    menu->popup(globalPos);
}
