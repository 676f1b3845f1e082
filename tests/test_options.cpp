// The Options dialog and the status lamp: the dialog shows the current
// settings and changes them only when accepted; the auto-swap setting
// outlives the rendering widget's re-creation; the lamp follows the state
// machine.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

#include "program/RenderingGLWidget.h"
#include "tests/MainWindowTestSupport.h"
#include "ui/OptionsDialog.h"
#include "ui/StatusBarIcon.h"

using namespace MainWindowTest;

namespace {

const char* const BoxTexts[] = { "Check OpenGL errors", "Auto View Source", "Auto Swap Buffer (experimental)" };

QList<QCheckBox*> Boxes(QWidget* dialog)
{
    return dialog->findChildren<QCheckBox*>();
}

QPushButton* Button(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

struct Settings
{
    bool checkErrors;
    bool autoView;
    bool autoSwap;
};

Settings Current()
{
    return { CallsModel::GetInstance()->GetCheckGlErrors(), CallsModel::GetInstance()->GetAutoViewSource(),
             RenderingGLWidget::Singleton()->GetAutoBufferSwap() };
}

// What the Options dialog showed when it came up, and an answer that sets
// the boxes and then presses the button.
struct OptionsAnswer
{
    std::shared_ptr<std::vector<bool>> shown = std::make_shared<std::vector<bool>>();

    BoxAnswers::Answer Set(std::vector<bool> checks, const QString& button) const
    {
        auto seen = shown;
        return [seen, checks, button](QWidget* widget) {
            ASSERT_NE(qobject_cast<OptionsDialog*>(widget), nullptr) << widget->metaObject()->className();
            const QList<QCheckBox*> boxes = Boxes(widget);
            ASSERT_EQ(boxes.size(), 3);
            for (int i = 0; i < 3; ++i) {
                seen->push_back(boxes[i]->isChecked());
                if (i < int(checks.size()))
                    boxes[i]->setChecked(checks[i]);
            }
            QPushButton* press = Button(widget, button);
            ASSERT_NE(press, nullptr);
            press->click();
        };
    }
};

QImage Picture(const QLabel* label)
{
    return label->pixmap() ? label->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

QImage Resource(const char* name)
{
    return QImage(QString::fromLatin1(name)).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(OptionsDialog, ShowsTheDefaultsInItsGrid)
{
    CallsModel::GetInstance();
    OptionsDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options Dialog"));
    const QList<QCheckBox*> boxes = Boxes(&dialog);
    ASSERT_EQ(boxes.size(), 3);
    QGridLayout* grid = qobject_cast<QGridLayout*>(dialog.layout());
    ASSERT_NE(grid, nullptr);
    for (int row = 0; row < 3; ++row) {
        QLayoutItem* item = grid->itemAtPosition(row, 0);
        ASSERT_NE(item, nullptr);
        QCheckBox* box = qobject_cast<QCheckBox*>(item->widget());
        ASSERT_NE(box, nullptr) << row;
        EXPECT_EQ(box->text(), QString::fromLatin1(BoxTexts[row]));
        EXPECT_EQ(item->alignment(), Qt::AlignLeft);
    }
    EXPECT_TRUE(qobject_cast<QCheckBox*>(grid->itemAtPosition(0, 0)->widget())->isChecked());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(grid->itemAtPosition(1, 0)->widget())->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(grid->itemAtPosition(2, 0)->widget())->isChecked());

    QLayoutItem* ok = grid->itemAtPosition(3, 0);
    QLayoutItem* cancel = grid->itemAtPosition(3, 3);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(qobject_cast<QPushButton*>(ok->widget())->text(), QStringLiteral("OK"));
    EXPECT_EQ(ok->alignment(), Qt::AlignLeft);
    EXPECT_EQ(qobject_cast<QPushButton*>(cancel->widget())->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(cancel->alignment(), Qt::AlignRight);
    EXPECT_EQ(grid->itemAtPosition(3, 1), nullptr);
    EXPECT_EQ(grid->itemAtPosition(3, 2), nullptr);

}

TEST(OptionsDialog, ApplyWritesEveryBoxToItsSettingAndOnlyThen)
{
    CallsModel::GetInstance();
    {
        OptionsDialog dialog(nullptr);
        QList<QCheckBox*> boxes = Boxes(&dialog);
        ASSERT_EQ(boxes.size(), 3);
        boxes[0]->setChecked(false);
        boxes[1]->setChecked(false);
        boxes[2]->setChecked(true);
        // Ticking the boxes alone changes nothing.
        const Settings before = Current();
        EXPECT_TRUE(before.checkErrors);
        EXPECT_TRUE(before.autoView);
        EXPECT_FALSE(before.autoSwap);
        dialog.ApplyOptions();
        const Settings after = Current();
        EXPECT_FALSE(after.checkErrors);
        EXPECT_FALSE(after.autoView);
        EXPECT_TRUE(after.autoSwap);
    }
    // One setting at a time reaches its own place.
    {
        OptionsDialog dialog(nullptr);
        QList<QCheckBox*> boxes = Boxes(&dialog);
        EXPECT_FALSE(boxes[0]->isChecked());
        EXPECT_FALSE(boxes[1]->isChecked());
        EXPECT_TRUE(boxes[2]->isChecked());
        boxes[1]->setChecked(true);
        dialog.ApplyOptions();
        const Settings after = Current();
        EXPECT_FALSE(after.checkErrors);
        EXPECT_TRUE(after.autoView);
        EXPECT_TRUE(after.autoSwap);
    }

}

TEST(OptionsDialog, TheMainWindowsEntryAppliesOnOkAndNotOnCancel)
{
    std::unique_ptr<MainWindow> window = OpenWindow();
    QAction* options = Entry(window.get(), "&Tools", "&Options");
    ASSERT_NE(options, nullptr);

    OptionsAnswer cancelled;
    {
        BoxAnswers answers({ cancelled.Set({ false, false, true }, QStringLiteral("Cancel")) });
        options->trigger();
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Seen()[0].title, QStringLiteral("Options Dialog"));
    }
    EXPECT_EQ(*cancelled.shown, std::vector<bool>({ true, true, false }));
    Settings now = Current();
    EXPECT_TRUE(now.checkErrors);
    EXPECT_TRUE(now.autoView);
    EXPECT_FALSE(now.autoSwap);

    OptionsAnswer accepted;
    {
        BoxAnswers answers({ accepted.Set({ false, true, true }, QStringLiteral("OK")) });
        options->trigger();
        ASSERT_EQ(answers.Count(), 1);
    }
    EXPECT_EQ(*accepted.shown, std::vector<bool>({ true, true, false }));
    now = Current();
    EXPECT_FALSE(now.checkErrors);
    EXPECT_TRUE(now.autoView);
    EXPECT_TRUE(now.autoSwap);

    // Escape closes the dialog like Cancel.
    {
        BoxAnswers answers({ [](QWidget* dialog) {
            for (QCheckBox* box : Boxes(dialog))
                box->setChecked(!box->isChecked());
            QTest::keyClick(dialog, Qt::Key_Escape);
        } });
        options->trigger();
        ASSERT_EQ(answers.Count(), 1);
    }
    now = Current();
    EXPECT_FALSE(now.checkErrors);
    EXPECT_TRUE(now.autoView);
    EXPECT_TRUE(now.autoSwap);
}

TEST(OptionsDialog, AutoSwapOutlivesTheRenderingWidgetsRecreation)
{
    std::unique_ptr<MainWindow> window = OpenWindow();
    QAction* options = Entry(window.get(), "&Tools", "&Options");
    {
        BoxAnswers answers({ OptionsAnswer().Set({ true, true, true }, QStringLiteral("OK")) });
        options->trigger();
        ASSERT_EQ(answers.Count(), 1);
    }
    AddTriangleProgram();
    RenderingGLWidget* first = RenderingGLWidget::Singleton();
    Press(window.get(), Qt::Key_F10);
    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Yes) });
        Press(window.get(), Qt::Key_F5, Qt::ShiftModifier);
        ASSERT_EQ(answers.Count(), 1);
    }
    ASSERT_FALSE(StateMachine::GetInstance()->IsRunning());
    // The widget is a new one and took the setting over.
    EXPECT_NE(RenderingGLWidget::Singleton(), first);
    EXPECT_TRUE(RenderingGLWidget::Singleton()->GetAutoBufferSwap());

    OptionsAnswer again;
    {
        BoxAnswers answers({ again.Set({}, QStringLiteral("Cancel")) });
        options->trigger();
        ASSERT_EQ(answers.Count(), 1);
    }
    EXPECT_EQ(*again.shown, std::vector<bool>({ true, true, true }));
}

TEST(StatusBarIcon, ShowsRedWhenStoppedAndGreenWhenRunning)
{
    StatusBarIcon icon(nullptr);
    const QImage red = Resource(StatusBarIcon::StoppedPicture);
    const QImage green = Resource(StatusBarIcon::RunningPicture);
    ASSERT_FALSE(red.isNull());
    ASSERT_FALSE(green.isNull());
    ASSERT_NE(red, green);
    // The pictures really are a red and a green lamp.
    const QRgb redCentre = red.pixel(red.width() / 2, red.height() / 2);
    const QRgb greenCentre = green.pixel(green.width() / 2, green.height() / 2);
    EXPECT_GT(qRed(redCentre), 2 * qGreen(redCentre));
    EXPECT_GT(qGreen(greenCentre), 2 * qRed(greenCentre));

    EXPECT_EQ(Picture(&icon), red);
    EXPECT_FALSE(icon.hasScaledContents());
    EXPECT_EQ(icon.alignment(), Qt::AlignRight);
    icon.StatusChanged(true);
    EXPECT_EQ(Picture(&icon), green);
    icon.StatusChanged(true);
    EXPECT_EQ(Picture(&icon), green);
    icon.StatusChanged(false);
    EXPECT_EQ(Picture(&icon), red);
}

TEST(StatusBarIcon, FollowsTheStateMachineInTheMainWindow)
{
    std::unique_ptr<MainWindow> window = OpenWindow();
    StatusBarIcon* icon = window->findChild<StatusBarIcon*>();
    ASSERT_NE(icon, nullptr);
    const QImage red = Resource(StatusBarIcon::StoppedPicture);
    const QImage green = Resource(StatusBarIcon::RunningPicture);
    EXPECT_EQ(Picture(icon), red);

    // F10 on an empty program starts nothing.
    Press(window.get(), Qt::Key_F10);
    EXPECT_EQ(Picture(icon), red);

    AddTriangleProgram();
    Press(window.get(), Qt::Key_F10);
    EXPECT_EQ(Picture(icon), green);
    Press(window.get(), Qt::Key_F10);
    EXPECT_EQ(Picture(icon), green);
    {
        BoxAnswers answers({ BoxAnswers::Press(QMessageBox::Yes) });
        Press(window.get(), Qt::Key_F5, Qt::ShiftModifier);
        ASSERT_EQ(answers.Count(), 1);
    }
    EXPECT_EQ(Picture(icon), red);

    // Loading a project stops the machine too.
    Press(window.get(), Qt::Key_F10);
    ASSERT_EQ(Picture(icon), green);
    QFile project(QStringLiteral("empty.xml"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("<!DOCTYPE tarnel-project-file><tarnel-project/>");
    project.close();
    {
        BoxAnswers answers({ ChooseFile(QStringLiteral("empty.xml")) });
        Press(window.get(), QKeySequence(QKeySequence::Open));
        ASSERT_EQ(answers.Count(), 1);
    }
    EXPECT_EQ(Picture(icon), red);
}
