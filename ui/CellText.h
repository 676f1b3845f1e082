#ifndef TARNEL_UI_CELLTEXT_H
#define TARNEL_UI_CELLTEXT_H

#include <QString>

class QTableWidgetItem;

// How a table cell shows a value's text. The toolkit lays a cell's text out
// whole at every paint, and a large array's text runs to millions of
// characters, so a cell holds at most the first ShownLength characters of
// one, up to the blank after the last element they hold whole, followed by
// "…"; a text no longer shows as it is. A cut text is the cell's tool tip
// too, broken into lines at blanks.
namespace CellText {

const int ShownLength = 256;

// What a cell shows of text, which is followed by more when cut is set.
QString Shown(const QString& text, bool cut = false);
// Gives the cell a text from Shown, and the tool tip that goes with it.
void Set(QTableWidgetItem* cell, const QString& shown);

} // namespace CellText

#endif
