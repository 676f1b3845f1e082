#include "ui/StateAttributesDialog.h"

#include <QBrush>
#include <QMetaType>
#include <QFont>
#include <QStringList>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <memory>

#include <QDebug>

#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/ParamParser.h"
#include "program/CallsPlainTextEdit.h"
#include "program/SelectCallDialog.h"
#include "state/StateAttribute.h"
#include "state/StateMachine.h"
#include "ui/AttributeStackDialog.h"
#include "ui/AttributeTexts.h"
#include "ui/CellText.h"
#include "ui/ColumnFit.h"

namespace {

// Every cell has no item flags: not enabled, not selectable, not editable; a
// click still reaches the dialog.
QTableWidgetItem* NewCell(const QString& text, Qt::GlobalColor color, bool link = false)
{
    QTableWidgetItem* item = new QTableWidgetItem(text);
    item->setFlags(Qt::NoItemFlags);
    item->setForeground(QBrush(color));
    if (link) {
        QFont font = item->font();
        font.setUnderline(true);
        item->setFont(font);
    }
    return item;
}

// A value cell: the attribute's whole text, with its tool tip.
QTableWidgetItem* NewValueCell(const QString& text, Qt::GlobalColor color)
{
    QTableWidgetItem* item = NewCell(QString(), color);
    CellText::Set(item, text);
    return item;
}

bool HasSetter(const StateAttribute* attribute)
{
    return attribute->GetFunctionId() != NoOpenGLFunction;
}

// The developer diagnostic of a call that could not be made: the message in
// double quotes, a blank, a line break and a blank.
void WarnNoCall(const char* message)
{
    QDebug stream(QtWarningMsg);
    stream << QString::fromLatin1(message) << "\n";
    stream.nospace();
}

// The call composed in an accepted dialog, owned by the caller; null when a
// text is no valid argument for its parameter (no call is made with an
// argument missing) or the function takes another number of arguments.
OpenGLCall* ComposedCall(const SelectCallDialog& dialog)
{
    OpenGLFunction* function = dialog.GetFunction();
    int badIndex = -1;
    OpenGLCall* call = ParamParser::GetInstance()->ParseCall(function, dialog.GetParamTexts(), &badIndex);
    // Only a function that refuses arguments which all parsed is reported.
    if (!call && function && badIndex < 0)
        WarnNoCall("Error with StateAttributesDialog::DoCellClicked");
    return call;
}

// An attribute that has just been read refreshes its row while its dialog
// is shown. The attributes of a hidden dialog do not call here at all: the
// dialog rebuilds its rows when it is shown again.
void RefreshIfShown(StateAttributesDialog* dialog, const StateAttribute& attribute)
{
    if (dialog->isVisible())
        dialog->UpdateView(attribute.GetName());
}

// The red value cells: every one after a rebuild, none, or the one of a row.
const int AllValuesRed = -2;
const int NoValueRed = -1;

} // namespace

StateAttributesDialog::StateAttributesDialog(const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_Table(nullptr)
    , m_RedRow(NoValueRed)
{
    // The id travels in signals by its own type name.
    qRegisterMetaType<StateAttributeId>("StateAttributeId");
    StateAttribute::SetDialogRefresher(&RefreshIfShown);
    setWindowTitle(title);
    setMouseTracking(true);
    m_Table = new QTableWidget(0, ColumnCount, this);
    // clang-format off
    m_Table->setHorizontalHeaderLabels(QStringList()
        << tr("Name") << tr("Value") << tr("Size") << tr("Type")
        << tr("Create call") << tr("Add to watch") << tr("View stack"));
    // clang-format on
    m_Table->setMinimumWidth(800);
    m_Table->setMinimumHeight(600);
    // Names and values show whole; "View stack" takes the rest of the width.
    new ColumnFit(m_Table);
    m_Table->setMouseTracking(true);
    connect(m_Table, &QTableWidget::cellClicked, this, &StateAttributesDialog::DoCellClicked);
    connect(m_Table, &QTableWidget::cellEntered, this, &StateAttributesDialog::DoCellEntered);
}

StateAttributesDialog::~StateAttributesDialog()
{
    // While the state machine lives, its attributes must not keep pointing to
    // this dialog. Once it is gone (it is destroyed before the dialogs when
    // the main window closes) the attributes are gone too.
    if (!StateMachine::HasInstance())
        return;
    for (StateAttribute* attribute : qAsConst(m_Attributes)) {
        if (attribute->GetDialog() == this)
            attribute->SetDialog(nullptr);
    }
}

void StateAttributesDialog::AddStateAttribute(StateAttribute* attribute)
{
    if (!attribute)
        return;
    m_Attributes.append(attribute);
    attribute->SetDialog(this);
    attribute->SetDialogShown(isVisible());
}

void StateAttributesDialog::TellAttributesShown()
{
    // The dialog map hides its shown dialogs when it goes, after the state
    // machine and its attributes have gone.
    if (!StateMachine::HasInstance())
        return;
    const bool shown = isVisible();
    for (StateAttribute* attribute : qAsConst(m_Attributes)) {
        if (attribute->GetDialog() == this)
            attribute->SetDialogShown(shown);
    }
}

QString StateAttributesDialog::ValueText(const StateAttribute* attribute) const
{
    return AttributeTexts::Value(attribute, AttributeTexts::ShowsSimulation());
}

void StateAttributesDialog::UpdateView()
{
    while (m_Table->rowCount() > 0)
        m_Table->removeRow(0);
    for (const StateAttribute* attribute : m_Attributes) {
        const int row = m_Table->rowCount();
        m_Table->insertRow(row);
        m_Table->setItem(row, Column_Name, NewCell(attribute->GetName(), Qt::black));
        m_Table->setItem(row, Column_Value, NewValueCell(ValueText(attribute), Qt::red));
        m_Table->setItem(row, Column_Size, NewCell(AttributeTexts::Size(attribute), Qt::red));
        m_Table->setItem(row, Column_Type, NewCell(AttributeTexts::Type(attribute), Qt::black));
        m_Table->setItem(row, Column_CreateCall,
            NewCell(tr("Create call"), HasSetter(attribute) ? Qt::blue : Qt::gray, true));
        m_Table->setItem(row, Column_AddToWatch, NewCell(tr("Add to watch"), Qt::blue, true));
        m_Table->setItem(row, Column_ViewStack, NewCell(tr("View stack"), Qt::blue, true));
    }
    m_RedRow = AllValuesRed;
}

void StateAttributesDialog::UpdateView(QString name)
{
    if (m_Attributes.isEmpty())
        return;
    int found = -1;
    const StateAttribute* match = nullptr;
    for (int row = 0; row < m_Attributes.size(); ++row) {
        if (m_Attributes.at(row)->GetName() == name) {
            found = row;
            match = m_Attributes.at(row);
        }
    }
    // Every value turns black. Only this dialog writes its value cells, so
    // after the first refresh since a rebuild only the one red cell has to.
    const int rows = qMin(m_Attributes.size(), m_Table->rowCount());
    if (m_RedRow == AllValuesRed) {
        for (int row = 0; row < rows; ++row)
            SetValueCell(row, Qt::black);
    } else if (m_RedRow >= 0 && m_RedRow < rows) {
        SetValueCell(m_RedRow, Qt::black);
    }
    m_RedRow = NoValueRed;
    if (match && found < m_Table->rowCount()) {
        m_Table->setItem(found, Column_Value, NewValueCell(ValueText(match), Qt::red));
        m_RedRow = found;
    }
}

void StateAttributesDialog::SetValueCell(int row, Qt::GlobalColor color)
{
    // The copy keeps the cell's text and tool tip.
    const QTableWidgetItem* old = m_Table->item(row, Column_Value);
    QTableWidgetItem* copy = old ? old->clone() : NewCell(QString(), color);
    copy->setForeground(QBrush(color));
    m_Table->setItem(row, Column_Value, copy);
}

void StateAttributesDialog::DoCellClicked(int row, int column)
{
    if (row < 0 || row >= m_Attributes.size())
        return;
    StateAttribute* attribute = m_Attributes.at(row);
    switch (column) {
    case Column_CreateCall:
        CreateCall(attribute);
        break;
    case Column_AddToWatch:
        emit Watch(attribute->GetId());
        break;
    case Column_ViewStack:
        ViewStack();
        break;
    default:
        break;
    }
}

void StateAttributesDialog::CreateCall(StateAttribute* attribute)
{
    if (!HasSetter(attribute))
        return;
    SelectCallDialog dialog(nullptr);
    // The ready call only fills the dialog.
    const std::unique_ptr<OpenGLCall> preset(attribute->CreateCall());
    if (preset)
        dialog.SetCall(preset.get());
    else
        dialog.SetFunction(OpenGLFunctionRegistry::GetInstance()->GetFunction(attribute->GetFunctionId()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (OpenGLCall* call = ComposedCall(dialog))
        CallsPlainTextEdit::GetInstance()->InsertCallBefore(call);
}

void StateAttributesDialog::ViewStack()
{
    // The view shows one fixed stack, whichever row was clicked.
    AttributeStackDialog dialog(QStringLiteral("GL_LIGHTING"), QStringList() << QStringLiteral("GL_TRUE"), nullptr);
    dialog.exec();
}

void StateAttributesDialog::DoCellEntered(int row, int column)
{
    bool link = false;
    if (row >= 0 && row < m_Attributes.size()) {
        if (column == Column_CreateCall)
            link = HasSetter(m_Attributes.at(row));
        else if (column == Column_AddToWatch || column == Column_ViewStack)
            link = true;
    }
    setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void StateAttributesDialog::showEvent(QShowEvent* event)
{
    TellAttributesShown();
    UpdateView();
    QDialog::showEvent(event);
}

void StateAttributesDialog::hideEvent(QHideEvent* event)
{
    TellAttributesShown();
    QDialog::hideEvent(event);
}
