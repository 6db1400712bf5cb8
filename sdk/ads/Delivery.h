#pragma once
// How the simulated SDK's answers reach the game: each answer is a report that runs on a
// thread the delivery chooses, after a delay on the simulation's clock. The program uses
// ClockDelivery; tests choose inline, worker or manual delivery.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace sdk::ads {

class Delivery {
public:
    virtual ~Delivery() = default;
    // delay: seconds of the simulation's clock (the test deliveries ignore it).
    virtual void post(double delay, std::function<void()> report) = 0;
    // Stops the delivery's threads and waits for them; reports not yet run are dropped.
    virtual void stop() = 0;
};

// Each report runs inside the call that posts it, on the caller's thread.
class InlineDelivery : public Delivery {
public:
    void post(double delay, std::function<void()> report) override;
    void stop() override {}
};

// Reports wait until the test releases them.
class ManualDelivery : public Delivery {
public:
    void post(double delay, std::function<void()> report) override;
    void stop() override;
    std::size_t pending() const;
    // Runs the oldest waiting report on the calling thread; false when none waits.
    bool releaseOne();
    // Runs reports on the calling thread until none waits (those they post included).
    void releaseAll();
    // Runs every report waiting now, each on a thread of its own, all started at once; returns
    // when all have run.
    void releaseTogether();

private:
    mutable std::mutex m_lock;
    std::deque<std::function<void()>> m_reports;
    bool m_stopped = false;
};

// One worker runs each report once the clock has passed its due time. The program's frame
// clock drives it: advanceTo releases the reports posted before it and due by then, and
// returns once they have run; a report posted later, by the game or by a report, waits for
// the next advance. So a run is the same every time, at any frame rate.
class ClockDelivery : public Delivery {
public:
    ClockDelivery() : ClockDelivery(false) {}
    ~ClockDelivery() override { stop(); }
    void post(double delay, std::function<void()> report) override;
    void stop() override;
    void advanceTo(double seconds);

protected:
    // Free running: every report is due as soon as it is posted, whatever its delay.
    explicit ClockDelivery(bool freeRunning);

private:
    void run();
    struct Report {
        long number; // in posting order
        std::function<void()> run;
    };
    bool dueLocked() const;

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::multimap<double, Report> m_reports; // by due time; equal times keep their order
    double m_now = 0.0;
    long m_posted = 0;
    long m_released = 0; // reports numbered below it may run
    bool m_freeRunning = false;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_worker;
};

// One worker thread runs the reports as they come, in order.
class WorkerDelivery : public ClockDelivery {
public:
    WorkerDelivery() : ClockDelivery(true) {}
    // Returns once every report posted so far (and those they posted) has run.
    void drain() { advanceTo(0.0); }
};

} // namespace sdk::ads
