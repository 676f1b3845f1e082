// The dialog in which the user defines a variable: its widgets, the name
// field's rules as the user types, the type preset and the results of exec().

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/GLTypes.h"
#include "tests/ModalHelper.h"
#include "ui/SelectVariableDialog.h"

namespace {

QStringList TypeNames()
{
    QStringList names;
    GLTypes::GetInstance()->GetTypeNames(names);
    return names;
}

QLineEdit* NameEdit(SelectVariableDialog& dialog)
{
    return dialog.findChildren<QLineEdit*>().value(0);
}

QLineEdit* ValueEdit(SelectVariableDialog& dialog)
{
    return dialog.findChildren<QLineEdit*>().value(1);
}

QComboBox* TypeBox(SelectVariableDialog& dialog)
{
    return dialog.findChild<QComboBox*>();
}

QPushButton* Button(SelectVariableDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Types into the name field as a user would, key by key.
QString TypeName(SelectVariableDialog& dialog, const QString& keys)
{
    QLineEdit* edit = NameEdit(dialog);
    edit->clear();
    QTest::keyClicks(edit, keys);
    return dialog.GetName();
}

} // namespace

TEST(SelectVariableDialog, BuildsItsWidgetsFromTheTypeNames)
{
    const QStringList names = TypeNames();
    SelectVariableDialog dialog(names, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Variable Dialog"));

    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_EQ(labels, (QStringList { "Name:", "Type:", "Value:" }));
    EXPECT_NE(Button(dialog, "OK"), nullptr);
    EXPECT_NE(Button(dialog, "Cancel"), nullptr);

    QComboBox* types = TypeBox(dialog);
    ASSERT_NE(types, nullptr);
    EXPECT_FALSE(types->isEditable());
    ASSERT_EQ(types->count(), 24);
    for (int i = 0; i < types->count(); ++i)
        EXPECT_EQ(types->itemText(i), names.at(i));
    EXPECT_EQ(dialog.GetTypeName(), QStringLiteral("GLenum"));
    EXPECT_TRUE(dialog.GetName().isEmpty());
    EXPECT_TRUE(dialog.GetValueText().isEmpty());
}

TEST(SelectVariableDialog, NameFieldTakesOnlyIdentifiersOfEightCharacters)
{
    SelectVariableDialog dialog(TypeNames(), nullptr);
    // A digit cannot begin a name; the letters after it are taken.
    EXPECT_EQ(TypeName(dialog, "1abc"), QStringLiteral("abc"));
    EXPECT_EQ(TypeName(dialog, "_ab12"), QStringLiteral("_ab12"));
    EXPECT_EQ(TypeName(dialog, "Ab_9z"), QStringLiteral("Ab_9z"));
    // Characters that cannot belong to a name are kept out.
    EXPECT_EQ(TypeName(dialog, "a-b c.d"), QStringLiteral("abcd"));
    // The ninth character is not taken.
    EXPECT_EQ(TypeName(dialog, "abcdefghij"), QStringLiteral("abcdefgh"));
    EXPECT_EQ(NameEdit(dialog)->maxLength(), 8);
}

TEST(SelectVariableDialog, ValueFieldTakesAnyText)
{
    SelectVariableDialog dialog(TypeNames(), nullptr);
    QTest::keyClicks(ValueEdit(dialog), "1 2.5 -3 x|y");
    EXPECT_EQ(dialog.GetValueText(), QStringLiteral("1 2.5 -3 x|y"));
}

TEST(SelectVariableDialog, SetTypeSelectsOnlyAListedName)
{
    SelectVariableDialog dialog(TypeNames(), nullptr);
    dialog.SetType("GLfloat*");
    EXPECT_EQ(dialog.GetTypeName(), QStringLiteral("GLfloat*"));
    // Not listed: the choice stays.
    dialog.SetType("GLvoid*");
    EXPECT_EQ(dialog.GetTypeName(), QStringLiteral("GLfloat*"));
    dialog.SetType("glfloat");
    EXPECT_EQ(dialog.GetTypeName(), QStringLiteral("GLfloat*"));
    dialog.SetType("");
    EXPECT_EQ(dialog.GetTypeName(), QStringLiteral("GLfloat*"));
    dialog.SetType("GLuint*");
    EXPECT_EQ(dialog.GetTypeName(), QStringLiteral("GLuint*"));
}

TEST(SelectVariableDialog, OkAcceptsCancelAndClosingReject)
{
    SelectVariableDialog dialog(TypeNames(), nullptr);
    ModalAnswer::RunOnNextModal([](QWidget* widget) {
        SelectVariableDialog* shown = qobject_cast<SelectVariableDialog*>(widget);
        ASSERT_NE(shown, nullptr);
        QTest::keyClicks(NameEdit(*shown), "abc");
        Button(*shown, "OK")->click();
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.GetName(), QStringLiteral("abc"));

    ModalAnswer::RunOnNextModal([](QWidget* widget) {
        Button(*qobject_cast<SelectVariableDialog*>(widget), "Cancel")->click();
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));

    ModalAnswer::RunOnNextModal([](QWidget* widget) { widget->close(); });
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));

    // Run again, the dialog keeps its entries.
    EXPECT_EQ(dialog.GetName(), QStringLiteral("abc"));
}
