/*
 * Catches any exception that escapes Qt's event delivery in Application::notify, logs it and shows
 * a single message built from escapedErrorText and the text returned by the hook installed with
 * setEscapedErrorHook. The event then counts as not handled, and the program goes on.
 */
#include "platform/ui/Application.h"

#include "platform/db/DbTypes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WorkBeside.h"

#include <QDebug>

namespace pf::ui {

namespace {

// A function-local static, so the hook exists whenever setEscapedErrorHook is first called, even
// before the application object is made.
EscapedErrorHook &escapedHook()
{
    static EscapedErrorHook h;
    return h;
}

// Only one escaped error is shown at a time: one that escapes while its
// message is up goes to the log.
bool g_reporting = false;

void report(const std::exception *e)
{
    // Logged before the g_reporting check, so a second failure that escapes while a message is up
    // still reaches the log.
    qWarning("An event handler failed: %s", e ? e->what() : "unknown error");
    if (g_reporting)
        return;
    g_reporting = true;
    QString text = escapedErrorText(e);
    // The hook or the message box may throw too; catching everything here makes sure g_reporting
    // is cleared again.
    try {
        if (escapedHook()) {
            const QString safe = escapedHook()();
            if (!safe.isEmpty())
                text += QLatin1Char('\n') + safe;
        }
        showMessage(text, QApplication::activeWindow());
    } catch (...) {
        qWarning("The failure could not be shown");
    }
    g_reporting = false;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

// Waits before QApplication's destructor tears down what that work may still use.
Application::~Application() { waitForWorkBeside(); }

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        report(&e);
    } catch (...) {
        report(nullptr);
    }
    return false;
}

EscapedErrorHook setEscapedErrorHook(EscapedErrorHook hook)
{
    // The previous hook is handed back so that a caller can put it back later.
    EscapedErrorHook prev = std::move(escapedHook());
    escapedHook() = std::move(hook);
    return prev;
}

QString escapedErrorText(const std::exception *e)
{
    // A null e makes dynamic_cast give null, so it gets the general text.
    if (const auto *db = dynamic_cast<const pf::db::DbError *>(e))
        return db->message() + QStringLiteral("\nعمليات انجام نشد");
    return QStringLiteral("خطاي پيش بيني نشده اي رخ داد؛ عمليات انجام نشد");
}

} // namespace pf::ui
