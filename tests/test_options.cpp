// The Options dialog and the status lamp: the dialog shows the current
// settings and changes them only when accepted; the auto-swap setting
// outlives the rendering widget's re-creation; the lamp follows the state
// machine.

#include <gtest/gtest.h>

#include <QGridLayout>

#include "tests/MainWindowTestSupport.h"
#include "ui/OptionsDialog.h"
#include "ui/StatusBarIcon.h"

using namespace MainWindowTest;

namespace {

QList<QCheckBox*> Boxes(QWidget* dialog) { return dialog->findChildren<QCheckBox*>(); }

// Check errors, auto view source, auto swap.
std::vector<bool> Current()
{
    return { CallsModel::GetInstance()->GetCheckGlErrors(), CallsModel::GetInstance()->GetAutoViewSource(),
             RenderingGLWidget::Singleton()->GetAutoBufferSwap() };
}

std::vector<bool> Shown(QWidget* dialog)
{
    std::vector<bool> checks;
    for (QCheckBox* box : Boxes(dialog))
        checks.push_back(box->isChecked());
    return checks;
}

// An answer to the Options dialog that records the boxes as they came in
// `shown`, sets the given ones and presses the button.
BoxAnswers::Answer SetOptions(std::vector<bool>* shown, std::vector<bool> checks, const QString& button)
{
    return BoxAnswers::As<OptionsDialog>([shown, checks, button](OptionsDialog* dialog) {
        *shown = Shown(dialog);
        const QList<QCheckBox*> boxes = Boxes(dialog);
        for (size_t i = 0; i < checks.size() && int(i) < boxes.size(); ++i)
            boxes[int(i)]->setChecked(checks[i]);
        ClickButton(dialog, button);
    });
}

QImage Picture(const QLabel* label)
{
    return label->pixmap() ? label->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

QImage Resource(const char* name) { return QImage(QString::fromLatin1(name)).convertToFormat(QImage::Format_ARGB32); }

} // namespace

TEST(OptionsDialog, ShowsTheSettingsInItsGridAndApplyWritesEveryBoxToItsSetting)
{
    CallsModel::GetInstance();
    const char* const texts[] = { "Check OpenGL errors", "Auto View Source", "Auto Swap Buffer (experimental)" };
    {
        OptionsDialog dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options Dialog"));
        // The boxes in rows, OK at the left of the last row, Cancel at its right.
        QGridLayout* grid = qobject_cast<QGridLayout*>(dialog.layout());
        ASSERT_NE(grid, nullptr);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(qobject_cast<QCheckBox*>(grid->itemAtPosition(row, 0)->widget())->text(), texts[row]);
        EXPECT_EQ(qobject_cast<QPushButton*>(grid->itemAtPosition(3, 0)->widget())->text(), QStringLiteral("OK"));
        EXPECT_EQ(qobject_cast<QPushButton*>(grid->itemAtPosition(3, 3)->widget())->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(grid->itemAtPosition(3, 3)->alignment(), Qt::AlignRight);
        EXPECT_EQ(Shown(&dialog), std::vector<bool>({ true, true, false }));

        // Ticking the boxes alone changes nothing.
        Boxes(&dialog)[0]->setChecked(false);
        Boxes(&dialog)[1]->setChecked(false);
        Boxes(&dialog)[2]->setChecked(true);
        EXPECT_EQ(Current(), std::vector<bool>({ true, true, false }));
        dialog.ApplyOptions();
        EXPECT_EQ(Current(), std::vector<bool>({ false, false, true }));
    }
    // A new dialog shows them; one setting at a time reaches its own place.
    OptionsDialog dialog(nullptr);
    EXPECT_EQ(Shown(&dialog), std::vector<bool>({ false, false, true }));
    Boxes(&dialog)[1]->setChecked(true);
    dialog.ApplyOptions();
    EXPECT_EQ(Current(), std::vector<bool>({ false, true, true }));
}

TEST(OptionsDialog, TheMainWindowsEntryAppliesOnOkOnlyAndAutoSwapOutlivesTheWidgetsRecreation)
{
    std::unique_ptr<MainWindow> window = OpenWindow();
    QAction* options = Entry(window.get(), "&Tools", "&Options");
    ASSERT_NE(options, nullptr);
    auto open = [options](BoxAnswers::Answer answer) {
        return BoxesOf([options]() { options->trigger(); }, { std::move(answer) });
    };
    std::vector<bool> shown;
    EXPECT_EQ(Titles(open(SetOptions(&shown, { false, false, true }, "Cancel"))), QStringList { "Options Dialog" });
    EXPECT_EQ(shown, std::vector<bool>({ true, true, false }));
    EXPECT_EQ(Current(), std::vector<bool>({ true, true, false }));

    EXPECT_EQ(open(SetOptions(&shown, { false, true, true }, "OK")).size(), 1u);
    EXPECT_EQ(shown, std::vector<bool>({ true, true, false }));
    EXPECT_EQ(Current(), std::vector<bool>({ false, true, true }));

    // Escape closes the dialog like Cancel.
    EXPECT_EQ(open([](QWidget* dialog) {
                  for (QCheckBox* box : Boxes(dialog))
                      box->setChecked(!box->isChecked());
                  QTest::keyClick(dialog, Qt::Key_Escape);
              }).size(),
              1u);
    EXPECT_EQ(Current(), std::vector<bool>({ false, true, true }));

    // A run and a Reset give a new widget, which takes the setting over.
    AddTriangleProgram();
    RenderingGLWidget* first = RenderingGLWidget::Singleton();
    Press(window.get(), Qt::Key_F10);
    EXPECT_EQ(BoxesOf([&window]() { Press(window.get(), Qt::Key_F5, Qt::ShiftModifier); },
                      { BoxAnswers::Press(QMessageBox::Yes) })
                  .size(),
              1u);
    ASSERT_FALSE(StateMachine::GetInstance()->IsRunning());
    EXPECT_NE(RenderingGLWidget::Singleton(), first);
    EXPECT_TRUE(RenderingGLWidget::Singleton()->GetAutoBufferSwap());
    EXPECT_EQ(open(SetOptions(&shown, {}, "Cancel")).size(), 1u);
    EXPECT_EQ(shown, std::vector<bool>({ false, true, true }));
}

TEST(StatusBarIcon, ShowsRedWhenStoppedAndGreenWhenRunning)
{
    StatusBarIcon icon(nullptr);
    const QImage red = Resource(StatusBarIcon::StoppedPicture);
    const QImage green = Resource(StatusBarIcon::RunningPicture);
    ASSERT_FALSE(red.isNull());
    ASSERT_FALSE(green.isNull());
    // The pictures really are a red and a green lamp.
    const QRgb redCentre = red.pixel(red.width() / 2, red.height() / 2);
    const QRgb greenCentre = green.pixel(green.width() / 2, green.height() / 2);
    EXPECT_GT(qRed(redCentre), 2 * qGreen(redCentre));
    EXPECT_GT(qGreen(greenCentre), 2 * qRed(greenCentre));

    EXPECT_EQ(Picture(&icon), red);
    EXPECT_FALSE(icon.hasScaledContents());
    EXPECT_EQ(icon.alignment(), Qt::AlignRight);
    for (bool running : { true, true, false, true, false }) {
        icon.StatusChanged(running);
        EXPECT_EQ(Picture(&icon), running ? green : red) << running;
    }
}
