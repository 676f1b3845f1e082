// The dialog in which the user defines a variable: the name field's rules as
// the user types, the type preset and the results of exec().
#include <gtest/gtest.h>

#include "core/GLTypes.h"
#include "tests/ModalHelper.h"
#include "program/SelectVariableDialog.h"

// Drives one dialog built over the type names GLTypes lists through the name field, the type
// choice and three exec() runs, so the last check sees what every earlier step left.
TEST(SelectVariableDialog, TakesOnlyNamesOfEightCharactersAndSelectsOnlyAListedType)
{
    QStringList types;
    GLTypes::GetInstance()->GetTypeNames(types);
    SelectVariableDialog dialog(types, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Variable Dialog"));
    EXPECT_EQ(dialog.GetTypeName(), QStringLiteral("GLenum"));
    // The first line edit is the name field; the second, typed into below, holds the value text.
    QLineEdit* name = dialog.findChildren<QLineEdit*>().value(0);
    // Each pair is the keys typed and the name kept: a leading digit, '-', blanks and '.' are
    // dropped, and ten letters are cut to eight.
    const std::pair<const char*, const char*> typed[] = {
        { "1abc", "abc" }, { "_ab12", "_ab12" }, { "a-b c.d", "abcd" }, { "abcdefghij", "abcdefgh" } };
    for (const auto& keys : typed) {
        name->clear();
        QTest::keyClicks(name, keys.first);
        EXPECT_EQ(dialog.GetName(), QString::fromLatin1(keys.second)) << keys.first;
    }
    // A name that SetType does not take, such as "GLvoid*" or the lower-case "glfloat", leaves the
    // type set before it.
    const std::pair<const char*, const char*> steps[] = {
        { "GLfloat*", "GLfloat*" }, { "GLvoid*", "GLfloat*" }, { "glfloat", "GLfloat*" }, { "GLuint*", "GLuint*" } };
    for (const auto& step : steps) {
        dialog.SetType(step.first);
        EXPECT_EQ(dialog.GetTypeName(), QString::fromLatin1(step.second)) << step.first;
    }
    QTest::keyClicks(dialog.findChildren<QLineEdit*>().value(1), "1 2.5 x|y");
    EXPECT_EQ(ExecWith(dialog, BoxAnswers::Click("OK")), int(QDialog::Accepted));
    EXPECT_EQ(ExecWith(dialog, BoxAnswers::Click("Cancel")), int(QDialog::Rejected));
    EXPECT_EQ(ExecWith(dialog, [](QWidget* shown) { shown->close(); }), int(QDialog::Rejected));
    EXPECT_EQ(dialog.GetName() + "/" + dialog.GetTypeName() + "/" + dialog.GetValueText(), "abcdefgh/GLuint*/1 2.5 x|y");
}
