// The Options dialog and the status lamp: the dialog shows the current
// settings and changes them only when accepted; the auto-swap setting
// outlives the rendering widget's re-creation; the lamp follows the machine.
#include <gtest/gtest.h>

#include "tests/MainWindowTestSupport.h"
#include "ui/OptionsDialog.h"
#include "ui/StatusBarIcon.h"

using namespace MainWindowTest;

namespace {

// Check errors, auto view source, auto swap: as set, and as a dialog shows them.
QString Current()
{
    return QString("%1%2%3").arg(CallsModel::GetInstance()->GetCheckGlErrors()).arg(
        CallsModel::GetInstance()->GetAutoViewSource()).arg(RenderingGLWidget::Singleton()->GetAutoBufferSwap());
}
QString Shown(QWidget* dialog)
{
    QString checks;
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        checks += box->isChecked() ? '1' : '0';
    return checks;
}

// Records the boxes as they came, sets them to `checks` and ends with the key or button.
BoxAnswers::Answer SetOptions(QString* shown, const QString& checks, const QString& button)
{
    return BoxAnswers::As<OptionsDialog>([=](OptionsDialog* dialog) {
        *shown = Shown(dialog);
        const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>();
        QStringList texts;
        for (QCheckBox* box : boxes)
            texts << box->text();
        EXPECT_EQ(texts.join(','), "Check OpenGL errors,Auto View Source,Auto Swap Buffer (experimental)");
        for (int i = 0; i < checks.size(); ++i)
            boxes[i]->setChecked(checks[i] == '1');
        button == "Escape" ? QTest::keyClick(dialog, Qt::Key_Escape) : ClickButton(dialog, button);
    });
}

QImage Picture(const QLabel* label) { return label->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32); }
QImage Resource(const char* name) { return QImage(QString::fromLatin1(name)).convertToFormat(QImage::Format_ARGB32); }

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

TEST(StatusBarIcon, ShowsTheRedLampWhenStoppedAndTheGreenOneWhenRunning)
{
    StatusBarIcon icon(nullptr);
    const QImage red = Resource(StatusBarIcon::StoppedPicture), green = Resource(StatusBarIcon::RunningPicture);
    const QRgb redCentre = red.pixel(red.width() / 2, red.height() / 2);
    const QRgb greenCentre = green.pixel(green.width() / 2, green.height() / 2);
    EXPECT_GT(qRed(redCentre), 2 * qGreen(redCentre));
    EXPECT_GT(qGreen(greenCentre), 2 * qRed(greenCentre));
    EXPECT_EQ(Picture(&icon), red);
    EXPECT_EQ(icon.alignment(), Qt::AlignRight);
    for (bool running : { true, true, false, true, false }) {
        icon.StatusChanged(running);
        EXPECT_EQ(Picture(&icon), running ? green : red) << running;
    }
}
