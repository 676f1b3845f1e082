// The event picture and its menu of Insert entries.
#include <QAction>
#include <QGraphicsSceneMouseEvent>

#include "core/OpenGLFunction.h"
#include "core/OpenGLFunctionRegistry.h"
#include "core/ParamParser.h"
#include "core/Logging.h"
#include "epc/EPCModel.h"
#include "epc/EPCNodeViews.h"
#include "program/CallsPlainTextEdit.h"
#include "program/SelectCallDialog.h"

namespace {

// A call name up to its first "(": "glEnable(GL_FOG)" is a glEnable event.
QString BaseOf(const QString& name)
{
    const int open = name.indexOf(QLatin1Char('('));
    return open < 0 ? name : name.left(open);
}

// The capability of an entry's text: after its last "(" up to the ")" behind
// it, "GL_LIGHT3" of "Insert glDisable(GL_LIGHT3)".
QString CapabilityOf(const QString& text)
{
    const int open = text.lastIndexOf(QLatin1Char('('));
    const int close = text.indexOf(QLatin1Char(')'), open + 1);
    return text.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

const QLatin1String EnableName("glEnable");
const QLatin1String DisableName("glDisable");

} // namespace

EPCEventView::EPCEventView(EPCModelItem* model, QGraphicsItem* parent)
    : EPCNodeView(model, QStringLiteral(":/images/EPCEvent"), parent)
    , m_Menu(nullptr)
    , m_InsertAction(nullptr)
{
    SetCaption(BaseOf(m_Model->GetName()));
    BuildMenu();
    InstallEffect();
}

EPCEventView::~EPCEventView()
{
    delete m_InsertAction;
    qDeleteAll(m_Actions);
}

void EPCEventView::BuildMenu()
{
    const QString name = m_Model->GetName();
    if (!name.startsWith(QLatin1String("gl")))
        return;
    if (name.startsWith(EnableName)) {
        // One entry per capability the event stands for, and its glDisable.
        for (const QString& alias : name.split(QLatin1Char(':'))) {
            for (const QString& call : { alias, QString(alias).replace(EnableName, DisableName) }) {
                QAction* action = new QAction(QStringLiteral("Insert ") + call, nullptr);
                m_Actions.append(action);
                m_Menu.addAction(action);
            }
        }
        return;
    }
    m_InsertAction = new QAction(QStringLiteral("&Insert ") + m_Text->toPlainText(), nullptr);
    m_InsertAction->setStatusTip(QStringLiteral("Insert call"));
    m_Menu.addAction(m_InsertAction);
}

void EPCEventView::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Every press stays here, whatever the button.
    if (event->button() != Qt::RightButton)
        return;
    if (QAction* chosen = m_Menu.exec(event->screenPos()))
        ProcessMenuChoice(chosen->text());
}

void EPCEventView::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*)
{
}

void EPCEventView::ProcessMenuChoice(const QString& text)
{
    if (m_Model->GetName().startsWith(EnableName))
        InsertCapabilityCall(text);
    else if (m_InsertAction && text == m_InsertAction->text())
        InsertComposedCall();
}

void EPCEventView::InsertCapabilityCall(const QString& text)
{
    bool known = false;
    for (const QAction* action : qAsConst(m_Actions))
        known = known || action->text() == text;
    if (!known)
        return;
    QString base = BaseOf(m_Model->GetName());
    if (text.contains(DisableName))
        base.replace(EnableName, DisableName);
    OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->FindByBaseName(base);
    if (!function)
        return;
    int badIndex = -1;
    OpenGLCall* call = ParamParser::GetInstance()->ParseCall(function, { CapabilityOf(text) }, &badIndex);
    if (!call) {
        // A capability that no constant names, in a scheme other than the
        // built-in one.
        qWarning().noquote() << (badIndex == 0
            ? QStringLiteral("Error in EPCEventView::mousePressEvent with getting of paramValue ")
            : QStringLiteral("Error in EPCEventView::mousePressEvent with getting of openglcall "));
        return;
    }
    if (text.startsWith(QLatin1String("Insert")))
        CallsPlainTextEdit::GetInstance()->InsertCallAfter(call);
    else
        delete call;
}

void EPCEventView::InsertComposedCall()
{
    OpenGLFunction* function = OpenGLFunctionRegistry::GetInstance()->FindByBaseName(BaseOf(m_Model->GetName()));
    if (!function) {
        // An event named like a call that the workbench does not support.
        qCDebug(lcEpc) << "no function for the event" << m_Model->GetName();
        return;
    }
    SelectCallDialog dialog(nullptr);
    dialog.SetFunction(function);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The user may have picked another function in the dialog.
    OpenGLCall* call = ParamParser::GetInstance()->ParseCall(dialog.GetFunction(), dialog.GetParamTexts());
    if (!call) {
        qCDebug(lcEpc) << "the dialog's arguments give no call";
        return;
    }
    CallsPlainTextEdit::GetInstance()->InsertCallAfter(call);
}
