// The Options dialog shows the current settings and changes them only when accepted.
#include <gtest/gtest.h>

#include "tests/MainWindowTestSupport.h"
#include "ui/OptionsDialog.h"

using namespace MainWindowTest;

namespace {

// Check errors, auto view source, auto swap, as 0 or 1.
QString Current()
{
    const CallsModel* model = CallsModel::GetInstance();
    return QString("%1%2%3")
        .arg(model->GetCheckGlErrors())
        .arg(model->GetAutoViewSource())
        .arg(RenderingGLWidget::Singleton()->GetAutoBufferSwap());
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

TEST(OptionsDialog, TheMainWindowsEntryShowsTheSettingsAndAppliesThemOnOkOnly)
{
    std::unique_ptr<MainWindow> window = OpenWindow();
    QString shown;
    auto open = [&window, &shown](const QString& checks, const QString& button) {
        return Titles(BoxesOf([&]() { Entry(window.get(), "&Tools", "&Options")->trigger(); },
                              { SetOptions(&shown, checks, button) }));
    };
    EXPECT_EQ(open("001", "Cancel"), QStringList { "Options Dialog" });
    EXPECT_EQ(shown + Current(), "110110");
    open("011", "OK");
    EXPECT_EQ(Current(), "011");
    open("100", "Escape");
    EXPECT_EQ(shown + Current(), "011011");
}
