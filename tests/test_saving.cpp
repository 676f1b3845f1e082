// Saving a project through the save dialog: the suffix a typed name gets, and
// saves that fail (a full disk, a read-only folder), which must say so and
// leave the old file and the program as they were.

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

// A folder on a small file system of its own, where the process may mount one.
struct SmallDisk
{
    QTemporaryDir folder;
    const QByteArray path = folder.path().toLocal8Bit();
    const bool mounted = ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") == 0;
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(path.constData(), MNT_DETACH);
    }
    QString File(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    void Fill() const // writes until the file system is full
    {
        QFile filler(File("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size())
            ;
    }
    bool MakeReadOnly() const // without root the folder's permissions hold
    {
        if (mounted)
            return ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        return ::geteuid() != 0 && ::chmod(path.constData(), 0555) == 0;
    }
};

} // namespace

using Saving = WindowFixture;

TEST_F(Saving, ATypedNameGetsTheXmlSuffixAndAFailedSaveSaysWhyAndKeepsTheOldFileAndTheProgram)
{
    AddTriangleProgram();
    const std::pair<const char*, const char*> names[] = { { "lesson", "lesson.xml" }, { "lesson.v2", "lesson.v2" } };
    for (const auto& name : names) {
        BoxesOf([this]() { Press(window.get(), QKeySequence(QKeySequence::Save)); }, { ChooseFile(name.first) });
        EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList { name.second }) << name.first;
        QFile::remove(name.second);
    }
    const struct { const char* what; bool full; int error; } rows[] = { { "read-only folder", false, EROFS }, { "full disk", true, ENOSPC } };
    for (const auto& row : rows) {
        SmallDisk disk;
        if (row.full && !disk.mounted)
            GTEST_SKIP() << "a full disk needs a small tmpfs, which only root may mount here";
        WriteFile(disk.File("old.xml"), OldProject);
        if (row.full)
            disk.Fill();
        else if (!disk.MakeReadOnly())
            GTEST_SKIP() << "no read-only folder: root ignores permissions and may not mount here";
        const QStringList files = QDir(disk.folder.path()).entryList(QDir::Files);
        const QString path = disk.File("old.xml");
        // New asks to save first; the save fails, so the calls stay.
        const std::vector<SeenBox> boxes = BoxesOf([this]() { Press(window.get(), QKeySequence(QKeySequence::New)); },
                                                   { BoxAnswers::Press(QMessageBox::Save), ChooseFile(path),
                                                     BoxAnswers::Press(QMessageBox::Yes), BoxAnswers::Press(QMessageBox::Ok) });
        ASSERT_EQ(boxes.size(), 4u) << row.what;
        EXPECT_EQ(boxes[3].text, "Failed to save " + path + '\n' + std::strerror(disk.mounted ? row.error : EACCES)) << row.what;
        EXPECT_EQ(CallsTest::ReadFile(path), OldProject) << row.what;
        EXPECT_EQ(QDir(disk.folder.path()).entryList(QDir::Files), files) << row.what;
        EXPECT_EQ(model->Count(), 11) << row.what;
    }
}
