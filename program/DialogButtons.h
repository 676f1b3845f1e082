#ifndef TARNEL_PROGRAM_DIALOGBUTTONS_H
#define TARNEL_PROGRAM_DIALOGBUTTONS_H

class QDialog;
class QGridLayout;
class QPushButton;

// The OK and Cancel buttons that end the small dialogs, in one row of the
// dialog's grid: OK at the left of column 0, Cancel at the right of the given
// column. Cancel rejects the dialog; OK is returned unconnected, for the
// dialog to connect to accept or to a check of its own.
QPushButton* AddOkCancelButtons(QDialog* dialog, QGridLayout* layout, int row, int cancelColumn = 1);

#endif
