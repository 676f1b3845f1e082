#ifndef TARNEL_UI_OPTIONSDIALOG_H
#define TARNEL_UI_OPTIONSDIALOG_H

#include <QDialog>

class QCheckBox;
class QGridLayout;

// The workbench's settings: whether OpenGL errors are checked after each
// call, whether the pipeline diagram follows the last executed call, and
// whether the rendering widget swaps its buffers by itself. The dialog shows
// the current settings; only ApplyOptions changes them, and they last until
// the program ends.
class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OptionsDialog(QWidget* parent);

    // Writes the three check states back to where the settings live.
    void ApplyOptions();

private:
    void CreateWidgets();

    enum { OptionCount = 3 };

    QGridLayout* m_Layout;
    // Check OpenGL errors, auto view source, auto swap buffer.
    QCheckBox* m_OptionBoxes[OptionCount];
};

#endif
