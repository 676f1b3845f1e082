// Saving a project through the save dialog: the suffix a typed name gets,
// and saves that fail (a full disk, a read-only folder), which must say so
// and leave the old file and the program as they were.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "tests/MainWindowTestSupport.h"

using namespace MainWindowTest;

namespace {

const QByteArray OldProject = "<!DOCTYPE tarnel-project-file>\n<tarnel-project/>\n";

// A folder on a small file system of its own, mounted for the test where
// the process may mount one.
class SmallDisk
{
public:
    SmallDisk() { m_Mounted = ::mount("tmpfs", Path().toLocal8Bit().constData(), "tmpfs", 0, "size=64k") == 0; }
    ~SmallDisk()
    {
        if (m_Mounted)
            ::umount2(Path().toLocal8Bit().constData(), MNT_DETACH);
    }
    bool IsMounted() const { return m_Mounted; }
    QString Path() const { return m_Folder.path(); }
    QString File(const char* name) const { return m_Folder.filePath(QString::fromLatin1(name)); }
    // Writes until the file system is full.
    void Fill() const
    {
        QFile filler(File("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size())
            ;
    }
    bool MakeReadOnly() const
    {
        if (m_Mounted)
            return ::mount(nullptr, Path().toLocal8Bit().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        // Without root the folder's permissions hold.
        return ::geteuid() != 0 && ::chmod(Path().toLocal8Bit().constData(), 0555) == 0;
    }

private:
    QTemporaryDir m_Folder;
    bool m_Mounted = false;
};

} // namespace

class Saving : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        AddTriangleProgram();
    }

    // Answers the save dialog with the path, typed as the user does.
    static BoxAnswers::Answer TypePath(const QString& path)
    {
        return BoxAnswers::As<QFileDialog>([path](QFileDialog* dialog) {
            QLineEdit* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(field, nullptr);
            field->setText(path);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }
};

TEST_F(Saving, ATypedNameGetsTheXmlSuffixAndAFailedSaveSaysWhyAndKeepsTheOldFileAndTheProgram)
{
    const std::pair<const char*, const char*> names[] = { { "lesson", "lesson.xml" }, { "lesson.v2", "lesson.v2" } };
    for (const auto& name : names) {
        BoxesOf([this]() { Press(window.get(), QKeySequence(QKeySequence::Save)); },
                { TypePath(QDir::current().absoluteFilePath(name.first)) });
        EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList { name.second }) << name.first;
        QFile::remove(name.second);
    }

    const struct { const char* what; bool full; int error; } rows[] = {
        { "read-only folder", false, EROFS }, { "full disk", true, ENOSPC } };
    for (const auto& row : rows) {
        SmallDisk disk;
        if (row.full && !disk.IsMounted())
            GTEST_SKIP() << "a full disk needs a small tmpfs, which only root may mount here";
        WriteFile(disk.File("old.xml"), OldProject);
        if (row.full)
            disk.Fill();
        else if (!disk.MakeReadOnly())
            GTEST_SKIP() << "no read-only folder: root ignores permissions and may not mount here";
        const QStringList files = QDir(disk.Path()).entryList(QDir::Files);
        const QString path = disk.File("old.xml");
        const QString reason = QString::fromLocal8Bit(std::strerror(disk.IsMounted() ? row.error : EACCES));

        // New asks to save first; the save fails, so the calls stay.
        const std::vector<SeenBox> boxes =
            BoxesOf([this]() { Press(window.get(), QKeySequence(QKeySequence::New)); },
                    { BoxAnswers::Press(QMessageBox::Save), TypePath(path), BoxAnswers::Press(QMessageBox::Yes),
                      BoxAnswers::Press(QMessageBox::Ok) });
        ASSERT_EQ(boxes.size(), 4u) << row.what;
        EXPECT_EQ(boxes[3].text, QStringLiteral("Failed to save ") + path + QLatin1Char('\n') + reason) << row.what;
        EXPECT_EQ(CallsTest::ReadFile(path), OldProject) << row.what;
        EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files), files) << row.what;
        EXPECT_EQ(model->Count(), 11) << row.what;
    }
}
