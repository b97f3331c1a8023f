// The pacing of file-data frames (one per millisecond) on the system's clock,
// beside a bare loop that sends one frame per wake-up on absolute deadlines
// (start + n ms) and makes up any lateness, in the same run and interleaved:
// each iteration paces 2,000 frames through Communication::sendPaced and
// through the bare loop, with the same load on the event loop.
//
//   BM_UploadPacing/0   the event loop does nothing else
//   BM_UploadPacing/1   the event loop is loaded: every 3 ms a handler holds
//                       it for 0.2 to 2.6 ms (a page being drawn, a report
//                       read), and the machine's own load comes on top
//
// The three sides take turns going first, iteration by iteration.
//
// Counters: share (the frames' rate over the limit: (n - 1) ms over the time
// from the first frame to the last), bare_share (the same for the bare loop),
// ratio (share / bare_share), worst_share (the lowest iteration's share),
// one_frame_share (the bare loop under the rule the pacing had before: a
// frame over one interval late moves the schedule to itself). Sends cost
// nothing here: only the schedule is measured.
//
//   bench_upload_pacing

#include "classes/clock.h"
#include "models/communications/communication.h"
#include "models/knx_device.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kFrames = 2000;
constexpr int kLoadPeriodMs = 3;

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_upload_pacing";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// A transport whose sends only note the time.
class PacedLink final : public Communication
{
public:
    using Communication::sendPaced;
    PacedLink(Clock &clock, const QElapsedTimer &steady) : Communication(clock), m_steady(steady) {}
    void stopListening() override {}
    void send(const Command &, KnxDevice &) override {}
    bool sendDirectly(const QByteArray &, KnxDevice &) override
    {
        const qint64 now = m_steady.nsecsElapsed();
        if (sent == 0)
            first = now;
        last = now;
        ++sent;
        return true;
    }
    int sent = 0;
    qint64 first = 0;
    qint64 last = 0;

private:
    const QElapsedTimer &m_steady;
};

// The yardstick: frame n is due at start + n ms; each wake-up sends one
// frame and asks to be woken at the next deadline (at once when it passed).
// With `madeUp` set, a frame later than that many intervals moves the
// schedule instead (1: the rule that moves it to any frame over one
// interval late, as the pacing did before it kept absolute deadlines).
class BareLoop
{
public:
    BareLoop(Clock &clock, const QElapsedTimer &steady, int madeUp = 0)
        : m_clock(clock), m_steady(steady), m_madeUp(madeUp)
    {
    }
    void run(int frames, QEventLoop &loop)
    {
        m_left = frames;
        m_loop = &loop;
        m_due = m_clock.monotonicUs();
        wake();
    }
    int sent = 0;
    qint64 first = 0;
    qint64 last = 0;

private:
    void wake()
    {
        const qint64 now = m_steady.nsecsElapsed();
        if (sent == 0)
            first = now;
        last = now;
        ++sent;
        if (--m_left == 0) {
            m_loop->quit();
            return;
        }
        const qint64 sentAt = m_clock.monotonicUs();
        m_due += 1000;
        if (m_madeUp > 0)
            m_due = std::max(m_due, sentAt - 1000 * qint64(m_madeUp - 1));
        const qint64 wait = m_due - m_clock.monotonicUs();
        m_clock.after(wait <= 0 ? 0 : int((wait + 999) / 1000), &m_anchor, [this] { wake(); });
    }
    Clock &m_clock;
    const QElapsedTimer &m_steady;
    QObject m_anchor;
    QEventLoop *m_loop = nullptr;
    const int m_madeUp;
    int m_left = 0;
    qint64 m_due = 0;
};

// Holds the event loop for a while every few milliseconds, the lengths
// varying over 0.2 to 2.6 ms.
class LoopLoad
{
public:
    explicit LoopLoad(bool on)
    {
        if (!on)
            return;
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kLoadPeriodMs);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            m_seed = m_seed * 1103515245u + 12345u;
            const qint64 holdNs = 200'000 + qint64((m_seed >> 8) % 2'400'000u);
            QElapsedTimer t;
            t.start();
            while (t.nsecsElapsed() < holdNs) {
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    unsigned m_seed = 7;
};

double share(int frames, qint64 firstNs, qint64 lastNs)
{
    return lastNs > firstNs ? double(frames - 1) * 1e6 / double(lastNs - firstNs) : 0;
}

void BM_UploadPacing(benchmark::State &state)
{
    ensureApplication();
    SystemClock clock;
    const auto board = std::make_shared<KnxDevice>(0x1101, 1, QStringLiteral("B1"));
    const QByteArray frame(Communication::kMaxDataFrame, 'x');
    double ours = 0, bare = 0, oneFrameMadeUp = 0, worstOurs = 1e9;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer steady;
        steady.start();
        double paced = 0, yardstick = 0, carried = 0;
        const auto runOurs = [&] {
            LoopLoad load(state.range(0) != 0);
            PacedLink link(clock, steady);
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (link.sent >= kFrames)
                    loop.quit();
            });
            poll.start(5);
            for (int i = 0; i < kFrames; ++i)
                link.sendPaced(frame, board, 1);
            loop.exec();
            paced = share(link.sent, link.first, link.last);
        };
        const auto runBare = [&] {
            LoopLoad load(state.range(0) != 0);
            BareLoop loopAlone(clock, steady);
            QEventLoop loop;
            loopAlone.run(kFrames, loop);
            loop.exec();
            yardstick = share(loopAlone.sent, loopAlone.first, loopAlone.last);
        };
        const auto runOneFrame = [&] {
            LoopLoad load(state.range(0) != 0);
            BareLoop oneFrame(clock, steady, 1);
            QEventLoop loop;
            oneFrame.run(kFrames, loop);
            loop.exec();
            carried = share(oneFrame.sent, oneFrame.first, oneFrame.last);
        };
        // Each side goes first in its turn.
        const std::function<void()> sides[3] = {runOurs, runBare, runOneFrame};
        for (int k = 0; k < 3; ++k)
            sides[(n + k) % 3]();
        ours += paced;
        bare += yardstick;
        oneFrameMadeUp += carried;
        worstOurs = std::min(worstOurs, paced);
        ++n;
        state.SetIterationTime(double(kFrames) / 1000.0);
    }
    if (n == 0)
        return;
    state.counters["share"] = ours / n;
    state.counters["worst_share"] = worstOurs;
    state.counters["bare_share"] = bare / n;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    state.counters["one_frame_share"] = oneFrameMadeUp / n;
}
BENCHMARK(BM_UploadPacing)->Arg(0)->Arg(1)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace
