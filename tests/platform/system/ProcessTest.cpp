/*
 * Runs real programs through startProcess and checks what it returns: the exit code when waiting,
 * 0 when not waiting, and a ProcessStartError carrying the system error number and the program
 * path when the start fails. A command line given as one string is split into arguments without a
 * shell, and long paths and long arguments reach the program whole.
 */
#include "platform/system/Process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pf::sys;

TEST(ProcessLauncher, WaitingReturnsTheExitCode)
{
    EXPECT_EQ(startProcess(QStringLiteral("/bin/true"), true, QString(), kShowNormal), 0u);
    EXPECT_EQ(startProcess(QStringLiteral("/bin/false"), true, QString(), kShowNormal), 1u);
    // The command line is split into arguments for the program itself;
    // double quotes group an argument.
    EXPECT_EQ(startProcess(QStringLiteral("/bin/sh"), true, QStringLiteral("-c \"exit 3\""), kShowNormal), 3u);
    // The list form passes each argument as given, so no quoting is needed; in the next call, 137
    // is 128 plus the signal number 9 that kill -9 sends to the shell itself.
    EXPECT_EQ(startProcess(QStringLiteral("/bin/sh"), true, QStringList{QStringLiteral("-c"), QStringLiteral("exit 3")}),
              3u);
    // A program ended by a signal.
    EXPECT_EQ(startProcess(QStringLiteral("/bin/sh"), true, QStringList{QStringLiteral("-c"), QStringLiteral("kill -9 $$")}),
              137u);
}

TEST(ProcessLauncher, WaitIsHonoured)
{
    QTemporaryDir dir;
    // With sh -c, the word after the script becomes $0, so the marker path reaches the script as
    // "$0".
    const QString marker = dir.filePath(QStringLiteral("done"));
    // The file is written only after a pause; with wait it is there on return.
    startProcess(QStringLiteral("/bin/sh"), true,
                 QStringList{QStringLiteral("-c"), QStringLiteral("sleep 0.2; echo x > \"$0\""), marker});
    EXPECT_TRUE(QFile::exists(marker));

    // Without waiting there is no exit code to return.
    EXPECT_EQ(startProcess(QStringLiteral("/bin/sh"), false, QStringLiteral("-c \"exit 7\"")), 0u);
}

TEST(ProcessLauncher, NoShellInterpretsTheCommandLine)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("created"));
    // In a shell the semicolon would start a second command; here echo just receives it as text,
    // so the file is never created.
    EXPECT_EQ(startProcess(QStringLiteral("/bin/echo"), true, QStringLiteral("hello; touch ") + victim), 0u);
    EXPECT_FALSE(QFile::exists(victim));
}

TEST(ProcessLauncher, LongPathsAndCommandLinesPassWhole)
{
    QTemporaryDir dir;
    // A 90-letter folder holding a 40-letter one puts the copied program's path well past the 80
    // characters checked below.
    const QString deep = dir.filePath(QString(90, QLatin1Char('d')) + QStringLiteral("/") + QString(40, QLatin1Char('e')));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString program = deep + QStringLiteral("/Rodiz.exe");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sh"), program));
    ASSERT_GT(program.size(), 80);
    // The quoted "exit 5" stays one argument to -c; the 200 x's that follow become the shell's $0
    // and leave the exit code alone.
    const QString longArgs = QStringLiteral("-c \"exit 5\" ") + QString(200, QLatin1Char('x'));
    EXPECT_EQ(startProcess(program, true, longArgs), 5u);
}

TEST(ProcessLauncher, FailedStartCarriesTheSystemErrorNumber)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("Rodiz.exe"));
    try {
        startProcess(missing, true, QString(), kShowNormal);
        FAIL() << "a missing program must not start";
    } catch (const ProcessStartError &e) {
        EXPECT_EQ(e.errorCode(), 2);
        EXPECT_EQ(e.program(), missing);
    }

    // A file that may not be run.
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a program");
    f.close();
    try {
        startProcess(plain, true, QString());
        FAIL() << "a plain file must not start";
    } catch (const ProcessStartError &e) {
        EXPECT_EQ(e.errorCode(), 13);
    }
}
