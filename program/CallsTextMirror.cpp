#include "program/CallsTextMirror.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

#include "core/MemorySteps.h"
#include "program/CallsDocumentLayout.h"
#include "program/CallsModel.h"

namespace {

// A document as the editor shows one: laid out as plain text, with no undo
// history (the text is only ever set by the program), and in the font and
// the margin of the document given, if any.
QTextDocument* NewDocument(QPlainTextEdit* editor, const QTextDocument* like)
{
    std::unique_ptr<QTextDocument> document(new QTextDocument(editor));
    document->setDocumentLayout(new CallsDocumentLayout(document.get()));
    document->setUndoRedoEnabled(false);
    if (like) {
        document->setDefaultFont(like->defaultFont());
        document->setDocumentMargin(like->documentMargin());
        document->setDefaultTextOption(like->defaultTextOption());
    }
    return document.release();
}

} // namespace

CallsTextMirror::CallsTextMirror(QPlainTextEdit* editor, const CallsModel* model)
    : m_Editor(editor)
    , m_Model(model)
    , m_ShownRevision(~quint64(0))
{
    // The editor's first document belongs to its text control, which would
    // destroy it as soon as another took its place.
    m_Editor->setDocument(NewDocument(m_Editor, nullptr));
}

QTextDocument* CallsTextMirror::Document() const
{
    return m_Editor->document();
}

CallsTextMirror::Text CallsTextMirror::Prepare(const QVector<CallsModelItem*>& items) const
{
    MemorySteps::Begin();
    // The items are shared with the list that the model takes in: a load
    // followed by steps never copies them (the model's next change does).
    Text text { std::unique_ptr<QTextDocument>(NewDocument(m_Editor, Document())), LinesText(items, 0, items.size()), items };
    // Given a document, the editor gives each of its lines a layout; those
    // the shown document lacks are made now, so that showing it again
    // makes none.
    for (QTextBlock block = Document()->firstBlock(); block.isValid(); block = block.next())
        block.layout();
    return text;
}

void CallsTextMirror::Exchange(Text& text)
{
    QTextDocument* shown = Document();
    m_Editor->setDocument(text.document.get());
    text.document.release();
    text.document.reset(shown);
    m_Shown.swap(text.items);
    text.shown = !text.shown;
}

void CallsTextMirror::Show(Text& text)
{
    text.width = DocumentWidth(Document());
    Exchange(text);
    Document()->setPlainText(text.lines);
    m_ShownRevision = m_Model->GetRevision();
}

void CallsTextMirror::ShowAgain(Text& text)
{
    if (text.shown) {
        // Shown again, its lines are laid out anew: it stays as wide as it
        // was, and the editor can scroll across it as far as before.
        static_cast<CallsDocumentLayout*>(text.document->documentLayout())->KeepWidth(text.width);
        Exchange(text);
    }
    m_ShownRevision = m_Model->GetRevision();
}

void CallsTextMirror::ReleaseLineLayouts()
{
    // A document given a layout of its own drops the layouts of its lines;
    // the editor asks the new one for those it paints.
    QTextDocument* document = Document();
    const qreal width = DocumentWidth(document);
    std::unique_ptr<CallsDocumentLayout> layout(new CallsDocumentLayout(document));
    CallsDocumentLayout* given = layout.get();
    document->setDocumentLayout(layout.release());
    // The new layout knows no line yet: the document keeps the width that
    // the editor scrolls across, which it lays its scroll bar out for again.
    given->KeepWidth(width);
}

void CallsTextMirror::Rebuild()
{
    MemorySteps::Begin();
    const QVector<CallsModelItem*>& items = *m_Model->GetItems();
    QVector<CallsModelItem*> shown(items.constBegin(), items.constEnd());
    QString lines;
    m_Model->ToText(lines);
    Document()->setPlainText(lines);
    m_Shown.swap(shown);
    m_ShownRevision = m_Model->GetRevision();
}

bool CallsTextMirror::Unchanged(int from, int to) const
{
    // Nothing has changed the list since the document was made to show it
    // (the usual step, which dissolves no region), so no line is compared.
    if (m_Model->GetRevision() == m_ShownRevision)
        return true;
    const QVector<CallsModelItem*>& items = *m_Model->GetItems();
    if (items.size() != m_Shown.size())
        return false;
    const int first = std::max(0, from);
    const int last = std::min(to, items.size() - 1);
    for (int i = first; i <= last; ++i) {
        if (items[i] != m_Shown[i])
            return false;
    }
    return true;
}

void CallsTextMirror::Update(int from)
{
    const QVector<CallsModelItem*>& items = *m_Model->GetItems();
    if (items.isEmpty() || m_Shown.isEmpty()) {
        if (!items.isEmpty() || !m_Shown.isEmpty())
            Rebuild();
        m_ShownRevision = m_Model->GetRevision();
        return;
    }
    // The unchanged lines at the start and at the end.
    const int common = std::min(items.size(), m_Shown.size());
    int first = qBound(0, from, common);
    first += int(std::mismatch(items.constBegin() + first, items.constBegin() + common, m_Shown.constBegin() + first)
                     .first
                 - (items.constBegin() + first));
    int tail = 0;
    while (tail < common - first && items[items.size() - 1 - tail] == m_Shown[m_Shown.size() - 1 - tail])
        ++tail;
    const int oldCount = m_Shown.size() - first - tail;
    const int newCount = items.size() - first - tail;
    m_ShownRevision = m_Model->GetRevision();
    if (oldCount == 0 && newCount == 0)
        return;
    ReplaceLines(first, oldCount, newCount);

    // The shown list takes the new items in place of the old ones.
    if (newCount > oldCount)
        m_Shown.insert(first, newCount - oldCount, nullptr);
    else if (newCount < oldCount)
        m_Shown.remove(first, oldCount - newCount);
    std::copy(items.constBegin() + first, items.constBegin() + first + newCount, m_Shown.begin() + first);

    // The document must hold one line per item; anything else is rebuilt.
    if (Document()->blockCount() != items.size())
        Rebuild();
}

QString CallsTextMirror::LinesText(int first, int count) const
{
    return LinesText(*m_Model->GetItems(), first, count);
}

QString CallsTextMirror::LinesText(const QVector<CallsModelItem*>& items, int first, int count)
{
    QString text;
    for (int i = first; i < first + count; ++i) {
        if (i > first)
            text += QLatin1Char('\n');
        text += items[i]->ToString();
    }
    return text;
}

void CallsTextMirror::ReplaceLines(int first, int oldCount, int newCount)
{
    MemorySteps::Begin();
    const int shown = m_Shown.size();
    QTextCursor cursor(Document());
    cursor.beginEditBlock();
    if (oldCount > 0) {
        // Select the old lines, with a neighbouring line break when lines
        // are removed, so that no empty line stays behind.
        const QTextBlock firstBlock = Document()->findBlockByNumber(first);
        const QTextBlock lastBlock = Document()->findBlockByNumber(first + oldCount - 1);
        int from = firstBlock.position();
        int to = lastBlock.position() + lastBlock.length() - 1;
        if (newCount == 0) {
            if (first + oldCount < shown)
                to += 1;
            else
                from -= 1;
        }
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        if (newCount > 0)
            cursor.insertText(LinesText(first, newCount));
        else
            cursor.removeSelectedText();
    } else if (first < shown) {
        cursor.setPosition(Document()->findBlockByNumber(first).position());
        cursor.insertText(LinesText(first, newCount) + QLatin1Char('\n'));
    } else {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QLatin1Char('\n') + LinesText(first, newCount));
    }
    cursor.endEditBlock();
}
