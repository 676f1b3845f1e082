#include "ui/CellText.h"

#include <QStringList>
#include <QTableWidgetItem>

namespace {

const QChar Ellipsis(0x2026);
// The longest line of a tool tip, in characters; a longer element stands
// on a line of its own.
const int ToolTipLine = 64;

QString Beginning(const QString& text)
{
    const int blank = text.lastIndexOf(QLatin1Char(' '), CellText::ShownLength - 1);
    return text.left(blank < 0 ? CellText::ShownLength : blank + 1) + Ellipsis;
}

QString ToolTip(const QString& shown)
{
    QString lines;
    int lineSize = 0;
    for (const QString& part : shown.split(QLatin1Char(' '))) {
        if (!lines.isEmpty()) {
            const bool wrap = lineSize + 1 + part.size() > ToolTipLine;
            lines += QLatin1Char(wrap ? '\n' : ' ');
            lineSize = wrap ? 0 : lineSize + 1;
        }
        lines += part;
        lineSize += part.size();
    }
    return lines;
}

} // namespace

void CellText::Set(QTableWidgetItem* cell, const QString& text, bool cut)
{
    const QString shown = cut ? Beginning(text) : text;
    cell->setText(shown);
    // A cell set again in place loses the tool tip of a longer text it
    // showed before; one that never had a tool tip need not be told.
    const bool lines = shown.size() > ToolTipLine;
    if (lines || !cell->toolTip().isEmpty())
        cell->setToolTip(lines ? ToolTip(shown) : QString());
}
