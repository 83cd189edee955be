#include "support/TestSupport.h"

#include "platform/db/Db.h"
#include "platform/system/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ShortcutUnderline.h"
#include "platform/ui/TextDirection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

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
}

void installTestEnvironment()
{
    // Nothing a test does reaches the user's own settings.
    home();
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
