#include "support/TestSupport.h"

#include "platform/db/Db.h"
#include "platform/system/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ShortcutUnderline.h"
#include "platform/ui/TextDirection.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

namespace {
QStringList g_messages;
QList<int> g_exits;
// The settings of one test program, removed again when it ends.
QTemporaryDir &home()
{
    static QTemporaryDir dir;
    return dir;
}

// Where the test programs ask CUPS for printers.
QString printSocket()
{
    return QDir(home().path()).filePath(QStringLiteral("cups.sock"));
}

const QString kSampleDrivers = QStringLiteral("/usr/share/cups/drv/sample.drv");

// CUPS's tools; those of the administrator stand in sbin, which an ordinary
// user's PATH may leave out.
QString cupsTool(const QString &name)
{
    const QStringList sbin = {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")};
    return QStandardPaths::findExecutable(name, qEnvironmentVariable("PATH").split(QLatin1Char(':')) + sbin);
}

// Runs a tool to its end in the C locale; whether it succeeded, and what it
// said.
bool runTool(const QString &tool, const QStringList &args, QString *said)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, args);
    const bool done = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    *said = QString::fromLocal8Bit(p.readAll()).trimmed();
    return done;
}

bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}
} // namespace

void installTestEnvironment()
{
    // Nothing a test does reaches the user's own settings, nor the machine's
    // printers: CUPS is asked at a socket in the tests' own folder, where
    // only a test's PrintServer answers.
    qputenv("CUPS_SERVER", QFile::encodeName(printSocket()));
    // Texts are laid out by the rule the programs install at start.
    pf::ui::installTextStyle();
    resetSharedState();
    // The Persian faces, as the programs install them at start: texts are
    // measured in the faces they print in, whatever the order of the tests.
    pf::ui::installPersianFonts();
}

void resetSharedState()
{
    pf::sys::Settings::setStorePath(QDir(home().path()).filePath(QStringLiteral("registry.ini")));
    pf::ui::setMessageHook([](const QString &text) { g_messages << text; });
    // Ending the application's event loop from a test would make every later
    // modal loop of the process return at once.
    pf::ui::setExitHook([](int code) { g_exits << code; });
    pf::ui::setModalHook(nullptr);
    pf::ui::setEscapedErrorHook(nullptr);
    pf::db::Session::clearPasswords();
    g_messages.clear();
    g_exits.clear();
}

QStringList takeMessages()
{
    QStringList m = g_messages;
    g_messages.clear();
    return m;
}

QList<int> takeExits()
{
    QList<int> e = g_exits;
    g_exits.clear();
    return e;
}

OrdinaryUser::OrdinaryUser(const QStringList &folders)
{
    if (::geteuid() != 0)
        return;
    constexpr uid_t kNobody = 65534;
    for (const QString &folder : folders) {
        ::lchown(QFile::encodeName(folder).constData(), kNobody, kNobody);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            ::lchown(QFile::encodeName(it.next()).constData(), kNobody, kNobody);
    }
    m_wasRoot = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
}

OrdinaryUser::~OrdinaryUser()
{
    if (m_wasRoot && (::seteuid(0) != 0 || ::setegid(0) != 0))
        qFatal("the test could not take root back");
}

PrintServer::PrintServer(const QStringList &drivers)
{
    m_error = start(drivers);
}

PrintServer::~PrintServer()
{
    m_scheduler.terminate();
    if (!m_scheduler.waitForFinished(30000))
        m_scheduler.kill();
    m_scheduler.waitForFinished();
}

QString PrintServer::start(const QStringList &drivers)
{
    const QString cupsd = cupsTool(QStringLiteral("cupsd")), lpadmin = cupsTool(QStringLiteral("lpadmin")),
                  lpstat = cupsTool(QStringLiteral("lpstat")), ppdc = cupsTool(QStringLiteral("ppdc"));
    if (cupsd.isEmpty() || lpadmin.isEmpty() || lpstat.isEmpty() || ppdc.isEmpty() || !QFile::exists(kSampleDrivers))
        return QStringLiteral("CUPS is missing: cups-daemon, cups-client and cups-ppdc (scripts/setup installs them)");
    const QDir dir(m_dir.path());
    if (!m_dir.isValid() || !dir.mkpath(QStringLiteral("spool/tmp")) || !dir.mkpath(QStringLiteral("drivers")))
        return QStringLiteral("no folder for the scheduler: ") + m_dir.errorString();
    const QString files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                         "CacheDir %1\nStateDir %1\nPrintcap %1/printcap\nErrorLog %1/log\n"
                                         "AccessLog %1/log\nPageLog %1/log\nFileDevice Yes\n")
                              .arg(dir.path());
    // Anyone who reaches the socket may do anything: only this user can.
    const QString conf = QStringLiteral("Listen %1\nBrowsing No\nDefaultShared No\nWebInterface No\n"
                                        "LogLevel error\nDefaultAuthType None\n"
                                        "<Policy default>\n<Limit All>\nOrder Deny,Allow\n</Limit>\n</Policy>\n")
                             .arg(printSocket());
    QString said;
    if (!writeText(dir.filePath(QStringLiteral("cups-files.conf")), files) ||
        !writeText(dir.filePath(QStringLiteral("cupsd.conf")), conf))
        return QStringLiteral("the scheduler's settings could not be written in ") + dir.path();
    if (!runTool(ppdc, {QStringLiteral("-d"), dir.filePath(QStringLiteral("drivers")), kSampleDrivers}, &said))
        return QStringLiteral("ppdc: ") + said;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Off the system's message bus, it announces its printers to no service
    // of the machine.
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")));
    m_scheduler.setProcessEnvironment(env);
    m_scheduler.setProcessChannelMode(QProcess::MergedChannels);
    m_scheduler.setStandardOutputFile(dir.filePath(QStringLiteral("log")), QIODevice::Append);
    // It ends with the test program, should that end first.
    m_scheduler.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_scheduler.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), dir.filePath(QStringLiteral("cups-files.conf"))});
    const QDeadlineTimer deadline(20000);
    while (!runTool(lpstat, {QStringLiteral("-r")}, &said) || said != QLatin1String("scheduler is running")) {
        if (m_scheduler.state() == QProcess::NotRunning || m_scheduler.waitForFinished(50) || deadline.hasExpired()) {
            QFile log(dir.filePath(QStringLiteral("log")));
            log.open(QIODevice::ReadOnly);
            return QStringLiteral("cupsd did not start: ") + QString::fromLocal8Bit(log.readAll());
        }
    }
    for (const QString &driver : drivers)
        if (!runTool(lpadmin,
                     {QStringLiteral("-p"), QFileInfo(driver).completeBaseName(), QStringLiteral("-E"),
                      QStringLiteral("-v"), QStringLiteral("file:///dev/null"), QStringLiteral("-P"),
                      dir.filePath(QStringLiteral("drivers/") + driver)},
                     &said))
            return QStringLiteral("lpadmin ") + driver + QStringLiteral(": ") + said;
    return {};
}

QString shownFromLeft(QWidget *widget)
{
    QList<pf::ui::PaintedText> runs = pf::ui::paintedTexts(widget);
    std::sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) {
        return a.transform.map(a.origin).x() < b.transform.map(b.origin).x();
    });
    QString out;
    for (const pf::ui::PaintedText &r : runs) {
        QString t = r.text;
        if (r.rightToLeft)
            std::reverse(t.begin(), t.end());
        out += t;
    }
    out.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return out;
}

} // namespace testsupport
