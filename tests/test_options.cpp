// The Options dialog and the status lamp: the dialog shows the current
// settings and changes them only when accepted; the lamp shows whether the
// state machine runs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGridLayout>

#include "tests/MainWindowTestSupport.h"
#include "ui/OptionsDialog.h"
#include "ui/StatusBarIcon.h"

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
        if (button == "Escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            ClickButton(dialog, button);
    });
}

// Opens the Options dialog from the main window's entry and answers it; the titles of the boxes that came.
QStringList ChooseOptions(MainWindow* window, QString* shown, const QString& checks, const QString& button)
{
    const std::vector<SeenBox> boxes = BoxesOf([window]() { Entry(window, "&Tools", "&Options")->trigger(); },
                                               { SetOptions(shown, checks, button) });
    return Titles(boxes);
}

// Compared premultiplied, as a pixmap keeps its pixels.
QImage Picture(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Shown(const StatusBarIcon& icon)
{
    EXPECT_NE(icon.pixmap(), nullptr);
    return icon.pixmap() ? Picture(icon.pixmap()->toImage()) : QImage();
}

} // namespace

TEST(OptionsDialog, TheMainWindowsEntryShowsTheSettingsAndAppliesThemOnOkOnly)
{
    std::unique_ptr<MainWindow> window = OpenWindow();
    QString shown;
    const QStringList cancelled = ChooseOptions(window.get(), &shown, "001", "Cancel");
    EXPECT_EQ(cancelled, QStringList { "Options Dialog" });
    EXPECT_EQ(shown + Current(), "110110");
    const QStringList accepted = ChooseOptions(window.get(), &shown, "011", "OK");
    EXPECT_EQ(accepted, QStringList { "Options Dialog" });
    EXPECT_EQ(Current(), "011");
    const QStringList escaped = ChooseOptions(window.get(), &shown, "100", "Escape");
    EXPECT_EQ(escaped, QStringList { "Options Dialog" });
    EXPECT_EQ(shown + Current(), "011011");
    // Each box goes to its own setting.
    const QStringList again = ChooseOptions(window.get(), &shown, "001", "OK");
    EXPECT_EQ(again, QStringList { "Options Dialog" });
    EXPECT_EQ(shown + Current(), "011001");
}

// The three boxes stand in the first column, left-aligned, above OK at the left and Cancel at the right, with two
// empty columns between them.
TEST(OptionsDialog, HoldsItsBoxesAboveOkAndCancelInItsGrid)
{
    std::unique_ptr<MainWindow> window = OpenWindow();
    OptionsDialog dialog(window.get());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options Dialog"));
    QGridLayout* grid = qobject_cast<QGridLayout*>(dialog.layout());
    ASSERT_NE(grid, nullptr);
    const struct
    {
        int row;
        int column;
        const char* text;
        Qt::Alignment alignment;
    } cells[] = {
        { 0, 0, "Check OpenGL errors", Qt::AlignLeft },
        { 1, 0, "Auto View Source", Qt::AlignLeft },
        { 2, 0, "Auto Swap Buffer (experimental)", Qt::AlignLeft },
        { 3, 0, "OK", Qt::AlignLeft },
        { 3, 3, "Cancel", Qt::AlignRight },
    };
    for (const auto& cell : cells) {
        QLayoutItem* item = grid->itemAtPosition(cell.row, cell.column);
        ASSERT_NE(item, nullptr) << cell.text;
        const QAbstractButton* button = qobject_cast<QAbstractButton*>(item->widget());
        ASSERT_NE(button, nullptr) << cell.text;
        EXPECT_EQ(button->text(), QString::fromLatin1(cell.text));
        EXPECT_EQ(item->alignment(), cell.alignment) << cell.text;
    }
    for (int column : { 1, 2 })
        EXPECT_EQ(grid->itemAtPosition(3, column), nullptr) << column;
}

// The lamp is a red picture, unscaled and right-aligned, while the machine is stopped and a green one while it runs.
TEST(StatusBarIcon, ShowsARedLampWhileStoppedAndAGreenOneWhileRunning)
{
    const QImage red = Picture(QImage(StatusBarIcon::StoppedPicture));
    const QImage green = Picture(QImage(StatusBarIcon::RunningPicture));
    ASSERT_FALSE(red.isNull());
    ASSERT_FALSE(green.isNull());
    const QRgb redCentre = QImage(StatusBarIcon::StoppedPicture).pixel(red.width() / 2, red.height() / 2);
    const QRgb greenCentre = QImage(StatusBarIcon::RunningPicture).pixel(green.width() / 2, green.height() / 2);
    EXPECT_GT(qRed(redCentre), 2 * qGreen(redCentre));
    EXPECT_GT(qGreen(greenCentre), 2 * qRed(greenCentre));
    StatusBarIcon icon(nullptr);
    EXPECT_EQ(Shown(icon), red);
    EXPECT_FALSE(icon.hasScaledContents());
    EXPECT_EQ(icon.alignment(), Qt::AlignRight);
    for (const bool running : { true, true, false }) {
        icon.StatusChanged(running);
        EXPECT_EQ(Shown(icon), running ? green : red) << running;
    }
}
