#pragma once
// Work beside the window's thread (a report file read, a page painted into
// a picture, pages printed), so that the window never waits on it.
//
// The rule: the window's thread hands a job what the job works on (shared
// and never changed while it runs, or the job's alone) and goes on
// answering. The job runs on a thread of a pool of its own (not Qt's
// shared pool, on which Qt's painting itself waits), asks between items
// whether it is still wanted (and whether it is still within its time,
// where it has a budget), and hands its result back to the one that asked
// for it, on that one's thread, as an event; a result no longer wanted is
// dropped there, and one whose asker has gone is never handed over.
// Whatever a job lays out it lays out, uses and drops on its own thread
// (Qt keeps fonts per thread). Painting beside the window keeps to what Qt
// allows there: QImage and QPainter, fonts and text layouts, the printer;
// no pixmap and no widget. The application waits for the jobs still
// running before it ends (waitForWorkBeside).
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace pf::ui {

// Set by the asker when the job is no longer wanted; the job stops at the
// next item it asks.
using StopSign = std::atomic<bool>;

// Runs jobs for one asker (a window): each job on the pool above, its result
// handed to `done` on the asker's thread. Going away stops every job it
// started, and their results are never handed over.
class WorkBeside : public QObject {
    Q_OBJECT
public:
    explicit WorkBeside(QObject *parent = nullptr);
    ~WorkBeside() override;

    // `job` must not throw: it answers its own failures in its result.
    template <class Result>
    std::shared_ptr<StopSign> start(std::function<Result(const StopSign &)> job, std::function<void(Result &)> done)
    {
        return launch([job = std::move(job), done = std::move(done)](const StopSign &stop) {
            auto result = std::make_shared<Result>(job(stop));
            return std::function<void()>([done, result] { done(*result); });
        });
    }

    // Jobs started whose results have not come back.
    int running() const { return int(m_signs.size()); }

private:
    struct Link;
    std::shared_ptr<StopSign> launch(std::function<std::function<void()>(const StopSign &)> job);
    void ended(const std::shared_ptr<StopSign> &sign);

    std::shared_ptr<Link> m_link;
    std::vector<std::shared_ptr<StopSign>> m_signs;
};

// Waits until every job started beside the window has ended.
void waitForWorkBeside();

} // namespace pf::ui
