// A value field's own drag, with the mouse as a user drags: the workbench's value fields start none, and were
// dragging turned on, the line edit would copy its selection, which the field judges as any dropped text.
#include <gtest/gtest.h>

#include <QBasicTimer>
#include <QDrag>
#include <QMouseEvent>
#include <QToolTip>

#include "tests/ViewsTestSupport.h"

using namespace ViewsTest;

namespace {

const char* const TooLong =
    "This text is too long to paste here: the value's text would have more than 100000 characters.";

// Sends the mouse event to the field at the point of it, the left button held or let go.
void SendMouse(QLineEdit* field, QEvent::Type type, const QPoint& point, Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPoint global = field->mapToGlobal(point);
    QMouseEvent event(type, point, field->window()->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(field, &event);
}

// Where the cursor stands in the field before the character at the index.
int CursorX(QLineEdit* field, int index)
{
    field->setCursorPosition(index);
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// The text of the tool tip on the screen, or an empty one.
std::string ToolTipShown()
{
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

// Ends the field's drag from inside the drag's loop as the mouse would: moves it to the point and lets the button go
// there, noting the tool tip that showed before the button went (letting it go hides a tool tip).
class DropAt : public QObject
{
public:
    DropAt(QLineEdit* field, const QPoint& point)
        : m_Field(field)
        , m_Point(point)
    {
        m_Timer.start(0, this);
    }
    // Whether the drag ran and was let go.
    bool LetGo() const { return m_LetGo; }
    const std::string& ToolTipBeforeLettingGo() const { return m_ToolTip; }

protected:
    void timerEvent(QTimerEvent*) override
    {
        // Until the field's drag has begun.
        if (!m_Field->findChild<QDrag*>())
            return;
        m_Timer.stop();
        SendMouse(m_Field, QEvent::MouseMove, m_Point, Qt::NoButton, Qt::LeftButton);
        m_ToolTip = ToolTipShown();
        SendMouse(m_Field, QEvent::MouseButtonRelease, m_Point, Qt::LeftButton, Qt::NoButton);
        m_LetGo = true;
    }

private:
    QLineEdit* const m_Field;
    const QPoint m_Point;
    QBasicTimer m_Timer;
    bool m_LetGo = false;
    std::string m_ToolTip;
};

// The Add Variable dialog, shown; its value field.
QLineEdit* ValueField(SelectVariableDialog& dialog)
{
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    return dialog.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).value(1);
}

} // namespace

// What a field was given: its text, "abcdefghij" and sevens up to the length asked for, with "cde" selected; where
// the mouse presses on the selection, between "d" and "e"; and where it lets go, before "i".
struct HeldText
{
    QString text;
    QPoint from;
    QPoint to;
};

HeldText HoldText(QLineEdit* field, int length)
{
    HeldText held { "abcdefghij" + QString(length - 10, QLatin1Char('7')), QPoint(), QPoint() };
    field->setText(held.text);
    held.from = QPoint((CursorX(field, 3) + CursorX(field, 4)) / 2, field->height() / 2);
    held.to = QPoint(CursorX(field, 8), field->height() / 2);
    field->setSelection(2, 3);
    QToolTip::hideText();
    return held;
}

// The left button pressed on the field's selection and the mouse moved along the field selects from where it was
// pressed: the field starts no drag, keeps every character and says nothing, close to its limit too.
TEST(ValueFieldDrag, TheMouseDraggedOverTheSelectionSelectsAndMovesNoCharacter)
{
    SelectVariableDialog dialog({ "GLubyte*" }, nullptr);
    QLineEdit* field = ValueField(dialog);
    ASSERT_NE(field, nullptr);
    const HeldText held = HoldText(field, 100000);
    // Ends a drag, were one to begin.
    DropAt drop(field, held.to);
    SendMouse(field, QEvent::MouseButtonPress, held.from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(field, QEvent::MouseMove, held.to, Qt::NoButton, Qt::LeftButton);
    SendMouse(field, QEvent::MouseButtonRelease, held.to, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(drop.LetGo());
    EXPECT_EQ(field->findChild<QDrag*>(), nullptr);
    EXPECT_EQ(field->text(), held.text);
    EXPECT_EQ(field->selectedText(), "defgh");
    EXPECT_EQ(ToolTipShown(), "");
}

// With dragging turned on, the field's own drag copies the selection to where it is let go, adding its characters:
// a copy that would make the text longer than 100,000 characters is refused as it comes over the field, which says
// why and keeps its text whole, as for a text from elsewhere; one that fits goes in there.
TEST(ValueFieldDrag, ItsOwnDragCopiesTheSelectionAndIsRefusedWhereTheCopyMakesTheTextTooLong)
{
    const struct
    {
        int length;
        bool taken;
    } drags[] = {
        { 99997, true },
        { 99998, false },
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.length);
        SelectVariableDialog dialog({ "GLubyte*" }, nullptr);
        QLineEdit* field = ValueField(dialog);
        ASSERT_NE(field, nullptr);
        field->setDragEnabled(true);
        const HeldText held = HoldText(field, drag.length);
        DropAt drop(field, held.to);
        SendMouse(field, QEvent::MouseButtonPress, held.from, Qt::LeftButton, Qt::LeftButton);
        // Far enough to begin the drag, whose loop runs until the button goes.
        SendMouse(field, QEvent::MouseMove, held.from + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
        ASSERT_TRUE(drop.LetGo());
        EXPECT_EQ(field->text(), drag.taken ? held.text.left(8) + "cde" + held.text.mid(8) : held.text);
        EXPECT_EQ(drop.ToolTipBeforeLettingGo(), drag.taken ? "" : TooLong);
    }
}
