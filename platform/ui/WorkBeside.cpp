#include "platform/ui/WorkBeside.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <mutex>

namespace pf::ui {

namespace {

// The jobs' own threads: as many as the machine has cores, and some more on
// a small machine, so that a long print leaves room for a page.
QThreadPool &pool()
{
    static QThreadPool threads;
    static const bool sized = [] {
        threads.setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
        return true;
    }();
    (void)sized;
    return threads;
}

} // namespace

void waitForWorkBeside() { pool().waitForDone(); }

// What a job keeps of its asker: the asker while it is there. A job hands
// its result over under the lock, and the asker leaves under it, so a
// result is posted to an asker that is there; one posted and not yet taken
// when the asker goes is dropped with the asker's events.
struct WorkBeside::Link {
    std::mutex mutex;
    WorkBeside *asker = nullptr;
};

WorkBeside::WorkBeside(QObject *parent) : QObject(parent), m_link(std::make_shared<Link>())
{
    m_link->asker = this;
}

WorkBeside::~WorkBeside()
{
    {
        std::lock_guard<std::mutex> lock(m_link->mutex);
        m_link->asker = nullptr;
    }
    for (const auto &sign : m_signs)
        sign->store(true, std::memory_order_relaxed);
}

std::shared_ptr<StopSign> WorkBeside::launch(std::function<std::function<void()>(const StopSign &)> job)
{
    auto sign = std::make_shared<StopSign>(false);
    m_signs.push_back(sign);
    pool().start([link = m_link, sign, job = std::move(job)] {
        std::function<void()> done = job(*sign);
        std::lock_guard<std::mutex> lock(link->mutex);
        if (WorkBeside *asker = link->asker)
            QMetaObject::invokeMethod(
                asker,
                [asker, sign, done = std::move(done)] {
                    asker->ended(sign);
                    done();
                },
                Qt::QueuedConnection);
    });
    return sign;
}

void WorkBeside::ended(const std::shared_ptr<StopSign> &sign)
{
    m_signs.erase(std::remove(m_signs.begin(), m_signs.end(), sign), m_signs.end());
}

} // namespace pf::ui
