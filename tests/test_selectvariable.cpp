// The dialog in which the user defines a variable: its widgets, the name
// field's rules as the user types, the type preset and the results of exec().

#include <gtest/gtest.h>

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

QLineEdit* Edit(QWidget* dialog, int i) { return dialog->findChildren<QLineEdit*>().value(i); }

} // namespace

TEST(SelectVariableDialog, BuildsItsWidgetsFromTheTypeNames)
{
    const QStringList names = TypeNames();
    SelectVariableDialog dialog(names, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Variable Dialog"));
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList { "Name:", "Type:", "Value:" }));
    EXPECT_NE(FindButton(&dialog, "OK"), nullptr);
    EXPECT_NE(FindButton(&dialog, "Cancel"), nullptr);
    QComboBox* types = dialog.findChild<QComboBox*>();
    ASSERT_NE(types, nullptr);
    EXPECT_FALSE(types->isEditable());
    ASSERT_EQ(types->count(), 24);
    for (int i = 0; i < types->count(); ++i)
        EXPECT_EQ(types->itemText(i), names.at(i));
    EXPECT_EQ(dialog.GetTypeName(), QStringLiteral("GLenum"));
    EXPECT_TRUE(dialog.GetName().isEmpty());
    EXPECT_TRUE(dialog.GetValueText().isEmpty());
}

TEST(SelectVariableDialog, NameFieldTakesOnlyIdentifiersOfEightCharactersAndTheValueAnyText)
{
    SelectVariableDialog dialog(TypeNames(), nullptr);
    // A digit cannot begin a name; characters that cannot belong to a name
    // are kept out; the ninth character is not taken.
    const std::pair<const char*, const char*> typed[] = {
        { "1abc", "abc" },   { "_ab12", "_ab12" },          { "Ab_9z", "Ab_9z" },
        { "a-b c.d", "abcd" }, { "abcdefghij", "abcdefgh" },
    };
    for (const auto& keys : typed) {
        Edit(&dialog, 0)->clear();
        QTest::keyClicks(Edit(&dialog, 0), keys.first);
        EXPECT_EQ(dialog.GetName(), QString::fromLatin1(keys.second)) << keys.first;
    }
    EXPECT_EQ(Edit(&dialog, 0)->maxLength(), 8);
    QTest::keyClicks(Edit(&dialog, 1), "1 2.5 -3 x|y");
    EXPECT_EQ(dialog.GetValueText(), QStringLiteral("1 2.5 -3 x|y"));
}

TEST(SelectVariableDialog, SetTypeSelectsOnlyAListedName)
{
    SelectVariableDialog dialog(TypeNames(), nullptr);
    // Not listed: the choice stays.
    const std::pair<const char*, const char*> steps[] = {
        { "GLfloat*", "GLfloat*" }, { "GLvoid*", "GLfloat*" }, { "glfloat", "GLfloat*" },
        { "", "GLfloat*" },         { "GLuint*", "GLuint*" },
    };
    for (const auto& step : steps) {
        dialog.SetType(step.first);
        EXPECT_EQ(dialog.GetTypeName(), QString::fromLatin1(step.second)) << step.first;
    }
}

TEST(SelectVariableDialog, OkAcceptsCancelAndClosingRejectAndTheEntriesStay)
{
    SelectVariableDialog dialog(TypeNames(), nullptr);
    const std::pair<BoxAnswers::Answer, int> cases[] = {
        { [](QWidget* shown) {
             QTest::keyClicks(Edit(shown, 0), "abc");
             ClickButton(shown, "OK");
         },
          QDialog::Accepted },
        { BoxAnswers::Click("Cancel"), QDialog::Rejected },
        { [](QWidget* shown) { shown->close(); }, QDialog::Rejected },
    };
    for (const auto& c : cases) {
        int result = -1;
        BoxesOf([&]() { result = dialog.exec(); }, { c.first });
        EXPECT_EQ(result, c.second);
        EXPECT_EQ(dialog.GetName(), QStringLiteral("abc"));
    }
}
