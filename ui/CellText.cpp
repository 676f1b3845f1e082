#include "ui/CellText.h"

#include <QStringList>
#include <QTableWidgetItem>

namespace {

const QChar Ellipsis(0x2026);
// The longest line of a tool tip, in characters; a longer element stands
// on a line of its own.
const int ToolTipLine = 64;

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

QString CellText::Shown(const QString& text, bool cut)
{
    if (!cut && text.size() <= ShownLength)
        return text;
    const int blank = text.lastIndexOf(QLatin1Char(' '), ShownLength - 1);
    return text.left(blank < 0 ? ShownLength : blank + 1) + Ellipsis;
}

void CellText::Set(QTableWidgetItem* cell, const QString& shown)
{
    cell->setText(shown);
    // An uncut text has no tool tip, which a cell that never had one need
    // not be told.
    const bool cut = shown.endsWith(Ellipsis);
    if (cut || !cell->toolTip().isEmpty())
        cell->setToolTip(cut ? ToolTip(shown) : QString());
}
