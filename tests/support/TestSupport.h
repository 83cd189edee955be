#pragma once
// Shared helpers of the test programs.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

namespace testsupport {

// Called once by the test main: points the settings store at a private
// place and routes message boxes to the recorder below.
void installTestEnvironment();

// Puts what every test shares back as the test main left it: the private
// settings store, the message and exit recorders (emptied), no modal hook,
// no table passwords. Every fixture's SetUp calls it first.
void resetSharedState();

// Messages shown through the message hook since the last take.
QStringList takeMessages();

// Exit codes the program asked for (through the exit hook) since the last
// take.
QList<int> takeExits();

// While it lives, the test runs as an ordinary user also where the tests
// run as root (where every file can be read and every folder written): the
// folders given, with all they hold, are handed to that user and the
// effective ids taken; the saved ones stay, so root comes back after. As
// any other user it does nothing.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const QStringList &folders);
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    bool m_wasRoot = false;
};

// While it lives (one at a time), a CUPS scheduler of the test's own, its
// settings and spool in a temporary folder, answers at the test programs'
// CUPS_SERVER (a socket in their private folder) and nowhere else: the tests
// see its queues alone and the machine's printing is untouched. Each driver,
// a PPD file of CUPS's samples ("generic.ppd"), becomes a queue named as the
// file without its extension, printing to /dev/null. error() tells what kept
// it from running with every queue (empty: it runs).
class PrintServer {
public:
    explicit PrintServer(const QStringList &drivers);
    ~PrintServer();
    PrintServer(const PrintServer &) = delete;
    PrintServer &operator=(const PrintServer &) = delete;
    QString error() const { return m_error; }

private:
    QString start(const QStringList &drivers);
    QTemporaryDir m_dir;
    QProcess m_scheduler;
    QString m_error;
};

// The characters the widget paints as they stand from the left: each run
// in its own direction, the runs by where they were painted, without the
// marks that only steer the order.
QString shownFromLeft(QWidget *widget);

// A component of a form by its designer name (the form keeps its generated
// Ui object to itself).
template <class W = QWidget> W *part(const QObject *form, const char *name)
{
    return form ? form->findChild<W *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace testsupport
