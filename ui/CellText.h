#ifndef TARNEL_UI_CELLTEXT_H
#define TARNEL_UI_CELLTEXT_H

#include <QString>

class QTableWidgetItem;

// How a table cell shows a value's text, with its tool tip. A state
// attribute's text, a few thousand characters at most, shows whole; the view
// elides what its column has no room for. A user variable's text runs to
// millions of characters for a large array, and the toolkit lays a cell's
// text out whole at every paint, so such a cell is given only the text's
// beginning (GLValue::TextBeginning, which says whether it was cut). A text
// longer than a line of a tool tip is the cell's tool tip too, as the cell
// shows it, broken into lines at blanks; a shorter one has none.
namespace CellText {

// The longest beginning of a text that a cell is given.
const int ShownLength = 256;

// Gives the cell text and the tool tip that goes with it. With cut set, text
// is only the beginning of a longer one: the cell shows it up to the blank
// after the last element that its first ShownLength characters hold whole,
// followed by "…".
void Set(QTableWidgetItem* cell, const QString& text, bool cut = false);

} // namespace CellText

#endif
