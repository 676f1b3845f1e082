#include "program/PasteLimit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "program/LastingToolTip.h"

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
    , m_AfterMenu(new LastingToolTip(edit))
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
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) || !ClipboardTooLong())
            return false;
        SayWhy();
        return true;
    case QEvent::ContextMenu:
        ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::MouseButtonRelease:
        // The middle button drops the selection before it pastes.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && QApplication::clipboard()->supportsSelection() && Refuses(ClipboardText(QClipboard::Selection), 0);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // A text dropped on the edit goes in beside what it holds, wherever
        // it comes from: a line edit's own drag copies its selection, it
        // never moves it (and these edits start no drag of their own). The
        // edit refuses a text too long for it as the drag comes over it, so
        // that the drag shows it cannot drop there and its source, which
        // learns from the drag's last answer what the drop took, keeps a text
        // that it would delete after a move; a drop that comes all the same
        // is refused too.
        QDropEvent* drag = static_cast<QDropEvent*>(event);
        const bool refused = drag->mimeData()->hasText() && Refuses(drag->mimeData()->text(), 0);
        if (refused) {
            drag->setDropAction(Qt::IgnoreAction);
            drag->ignore();
        }
        return refused;
    }
    default:
        return false;
    }
}

bool PasteLimit::TooLong(const QString& text, int replaced) const
{
    return qint64(m_Edit->text().size()) - replaced + text.size() > m_Edit->maxLength();
}

bool PasteLimit::ClipboardTooLong() const
{
    return TooLong(ClipboardText(QClipboard::Clipboard), m_Edit->selectedText().size());
}

bool PasteLimit::Refuses(const QString& text, int replaced) const
{
    if (!TooLong(text, replaced))
        return false;
    SayWhy();
    return true;
}

QString PasteLimit::Why() const
{
    return tr("This text is too long to paste here: the value's text would have more than %1 characters.")
        .arg(m_Edit->maxLength());
}

void PasteLimit::SayWhy() const
{
    LastingToolTip::ShowBelow(m_Edit, Why());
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
            // The choice comes as the menu closes, while the window system
            // has yet to give the focus back from the menu's window.
            if (ClipboardTooLong())
                m_AfterMenu->ShowOnceFocused(Why());
            else
                m_Edit->paste();
        });
    }
    menu->popup(globalPos);
}
