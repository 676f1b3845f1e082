// The Options dialog shows the current settings and changes them only when
// accepted; the auto-swap setting outlives the rendering widget's re-creation.
#include <gtest/gtest.h>

#include "tests/MainWindowTestSupport.h"
#include "ui/OptionsDialog.h"

using namespace MainWindowTest;

namespace {

// Check errors, auto view source, auto swap, as 0 or 1.
QString Current()
{
    return QString("%1%2%3").arg(CallsModel::GetInstance()->GetCheckGlErrors()).arg(
        CallsModel::GetInstance()->GetAutoViewSource()).arg(RenderingGLWidget::Singleton()->GetAutoBufferSwap());
}
// Records the boxes as they came, sets them to `checks` and ends with the key or button.
BoxAnswers::Answer SetOptions(QString* shown, const QString& checks, const QString& button)
{
    return BoxAnswers::As<OptionsDialog>([=](OptionsDialog* dialog) {
        const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>();
        QStringList texts;
        shown->clear();
        for (QCheckBox* box : boxes) {
            texts << box->text();
            *shown += box->isChecked() ? '1' : '0';
        }
        EXPECT_EQ(texts.join(','), "Check OpenGL errors,Auto View Source,Auto Swap Buffer (experimental)");
        for (int i = 0; i < checks.size(); ++i)
            boxes[i]->setChecked(checks[i] == '1');
        button == "Escape" ? QTest::keyClick(dialog, Qt::Key_Escape) : ClickButton(dialog, button);
    });
}

} // namespace

TEST(OptionsDialog, TheMainWindowsEntryAppliesOnOkOnlyAndAutoSwapOutlivesAReset)
{
    std::unique_ptr<MainWindow> window = OpenWindow();
    auto open = [&window](BoxAnswers::Answer answer) {
        return Titles(BoxesOf([&]() { Entry(window.get(), "&Tools", "&Options")->trigger(); }, { std::move(answer) }));
    };
    QString shown;
    EXPECT_EQ(open(SetOptions(&shown, "001", "Cancel")), QStringList { "Options Dialog" });
    EXPECT_EQ(shown + Current(), "110110");
    open(SetOptions(&shown, "011", "OK"));
    EXPECT_EQ(Current(), "011");
    open(SetOptions(&shown, "100", "Escape"));
    EXPECT_EQ(Current(), "011");
    // A run and a Reset give a new rendering widget, which takes the setting over.
    AddTriangleProgram();
    RenderingGLWidget* first = RenderingGLWidget::Singleton();
    Press(window.get(), Qt::Key_F10);
    BoxesOf([&window]() { Press(window.get(), Qt::Key_F5, Qt::ShiftModifier); }, { BoxAnswers::Press(QMessageBox::Yes) });
    EXPECT_NE(RenderingGLWidget::Singleton(), first);
    open(SetOptions(&shown, "", "Cancel"));
    EXPECT_EQ(shown + Current(), "011011");
}
