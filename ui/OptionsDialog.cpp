#include "ui/OptionsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

#include "program/CallsModel.h"
#include "program/RenderingGLWidget.h"
#include "program/DialogButtons.h"

namespace {

// One setting: its check box text and where it is read and written.
struct OptionRow
{
    const char* text;
    bool (*get)();
    void (*set)(bool);
};

// The settings in the order of the dialog's rows. The rendering widget is
// taken anew each time, since it is replaced at every stop of the machine.
const OptionRow Options[] = {
    { "Check OpenGL errors", [] { return CallsModel::GetInstance()->GetCheckGlErrors(); },
      [](bool on) { CallsModel::GetInstance()->SetCheckGlErrors(on); } },
    { "Auto View Source", [] { return CallsModel::GetInstance()->GetAutoViewSource(); },
      [](bool on) { CallsModel::GetInstance()->SetAutoViewSource(on); } },
    { "Auto Swap Buffer (experimental)", [] { return RenderingGLWidget::Singleton()->GetAutoBufferSwap(); },
      [](bool on) { RenderingGLWidget::Singleton()->SetAutoBufferSwap(on); } },
};

} // namespace

OptionsDialog::OptionsDialog(QWidget* parent)
    : QDialog(parent)
    , m_Layout(nullptr)
    , m_OptionBoxes {}
{
    static_assert(sizeof(Options) / sizeof(Options[0]) == OptionCount, "one check box per option");
    CreateWidgets();
}

void OptionsDialog::CreateWidgets()
{
    setWindowTitle(tr("Options Dialog"));
    m_Layout = new QGridLayout(this);
    for (int row = 0; row < OptionCount; ++row) {
        // The check box texts are not translated.
        QCheckBox* box = new QCheckBox(QString::fromLatin1(Options[row].text), this);
        box->setChecked(Options[row].get());
        m_Layout->addWidget(box, row, 0, Qt::AlignLeft);
        m_OptionBoxes[row] = box;
    }
    // Columns 1 and 2 stay empty.
    connect(AddOkCancelButtons(this, m_Layout, OptionCount, 3), &QPushButton::clicked, this, &QDialog::accept);
}

void OptionsDialog::ApplyOptions()
{
    for (int row = 0; row < OptionCount; ++row)
        Options[row].set(m_OptionBoxes[row]->isChecked());
}
