/*
 * Checks that a Folder opened on a path keeps acting on the directory it opened, even after that
 * path is swapped for a symbolic link. It also checks that links inside the folder are reported
 * and not followed, and that a fault hook can make a change fail. The two helpers write and read
 * test data; readFile returns a marker instead of failing, so a missing file shows up in the
 * comparison.
 */
#include "platform/system/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace pf::sys;

namespace {

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // ASSERT_TRUE in a void helper only returns from the helper, so the calling test carries on
    // after a failed open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

} // namespace

TEST(Folders, AFolderHeldOpenIsActedOnByNameNeverThroughALink)
{
    QTemporaryDir dir;
    const QString held = dir.filePath(QStringLiteral("held"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(held) && QDir().mkpath(outside));
    for (const QString &f : {held + QStringLiteral("/x"), outside + QStringLiteral("/x")})
        writeFile(f, "keep");
    // held/link points at outside, so following the link would reach outside's x, which must stay
    // untouched.
    ASSERT_TRUE(QFile::link(outside, held + QStringLiteral("/link")));
    const Folder folder = Folder::open(held, false);
    ASSERT_TRUE(folder.isOpen());
    // The folder is swapped for a link to another after it was opened: what
    // is done by name still happens in the folder held.
    ASSERT_TRUE(QFile::rename(held, dir.filePath(QStringLiteral("moved"))) && QFile::link(outside, held));
    int error = 0;
    EXPECT_EQ(folder.kind(QStringLiteral("link")), EntryKind::Link);
    EXPECT_FALSE(folder.folder(QStringLiteral("link"), &error).isOpen());
    EXPECT_EQ(error, ELOOP);
    EXPECT_TRUE(folder.openPlain(QStringLiteral("link")).link);
    EXPECT_TRUE(folder.removeOwnFolder(QStringLiteral("link"), [](const QString &) { return true; }));
    EXPECT_TRUE(folder.rename(QStringLiteral("x"), folder, QStringLiteral("y")));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("moved/y"))), QByteArray("keep"));
    EXPECT_EQ(readFile(outside + QStringLiteral("/x")), QByteArray("keep"));
    // With false, the link now standing at held is refused with ELOOP; with true it opens.
    EXPECT_FALSE(Folder::open(held, false, &error).isOpen());
    EXPECT_EQ(error, ELOOP);
    EXPECT_TRUE(Folder::open(held, true).isOpen());
    // A change the fault hook fails is not made.
    setFaultHook([](Change, const QString &) { return EIO; });
    EXPECT_FALSE(folder.remove(QStringLiteral("y"), &error));
    setFaultHook({});
    EXPECT_EQ(error, EIO);
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("moved/y"))), QByteArray("keep"));
}
