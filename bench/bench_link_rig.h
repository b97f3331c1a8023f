#pragma once
// What the benchmarks against the board emulator share: the application, a
// home signed in with its main board linked to an emulator on loopback, an
// item on that board, the rig made once per process, a wait for a reply, a
// short settling of the event loop and main(). Only the benchmarks include it
// (one executable each, so the names do not collide).
//
//   struct Rig { BoardEmulatorProcess emulator; Home home; ... Rig() {
//       ok = startLinkedHome(emulator, home, emulatedBuilding(files), kMainHost) && bindBoardLink(); } };
//   Rig &rig() { return bench_link::sharedRig<Rig>(); }
//   int main(int argc, char **argv) { return bench_link::run<Rig>("bench_name", argc, argv); }

#include "core/models/communications/link_fixture.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "models/item_factory.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <memory>
#include "services/session.h"
#include "support/test_session.h"

namespace bench_link {

// The process's application, made on first use under the benchmark's name.
inline QCoreApplication *app(const char *benchName)
{
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(benchName), nullptr};
    static QCoreApplication *a = new QCoreApplication(argc, argv);
    return a;
}

// The emulator started with `building` (logging nowhere: only its ready
// line is read), the board link pointed at it and the account signed in with
// the main board at `mainHost`, linked. False, said on stderr, when the
// emulator did not start.
inline bool startLinkedHome(BoardEmulatorProcess &emulator, link_fixture::Home &home,
                            const Json &building, const QString &mainHost)
{
    if (!emulator.start(building, {QStringLiteral("--log"), QStringLiteral("/dev/null")}, mainHost)) {
        std::fprintf(stderr, "emulator: %s\n", qPrintable(emulator.errorString()));
        return false;
    }
    link_fixture::configureLoopback(emulator.port());
    home = link_fixture::signIn();
    home.main->setIp(QHostAddress(mainHost));
    home.main->setNetworkConnected(true);
    return true;
}

// An item of `kind` (whose class is T) with `id` on the home's main board,
// of the home's building (which finds its board), for the caller to put
// among the building's items. Built as the building builds its items.
template<typename T>
std::shared_ptr<T> boardItem(const link_fixture::Home &home, ItemTypes kind, int id)
{
    Item plain;
    plain.id = id;
    plain.building_id = home.building->id;
    plain.device_id = home.main->id;
    auto item = std::dynamic_pointer_cast<T>(ItemFactories::build(kind, plain));
    if (item)
        item->setBuilding(home.building);
    return item;
}

// The client's board link listening; false when it could not bind.
inline bool bindBoardLink()
{
    currentSession().links().initReceiver();
    return currentSession().links().localUDP().isBound();
}

// Runs the event loop until finish() (or a minute has passed).
struct Waiter
{
    QEventLoop loop;
    bool done = false;
    void finish()
    {
        done = true;
        loop.quit();
    }
    void wait()
    {
        if (done)
            return;
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

// Exchanges with the board timed one by one, for their mean: `begin(finish)`
// starts one, which ends when finish(ok) is called; its time from the start
// is the iteration's. A failed one stops the benchmark with `failure`.
//   bench_link::Timed timed;
//   for (auto _ : state)
//       if (!timed.run(state, "upload failed", [&](auto finish) { send(file, [finish](int r) { finish(r == 0); }); }))
//           return;
struct Timed
{
    double total = 0; // seconds
    int count = 0;

    double mean() const { return count > 0 ? total / count : 0; }

    template<typename Begin>
    bool run(benchmark::State &state, const char *failure, Begin begin)
    {
        Waiter w;
        bool ok = false;
        QElapsedTimer t;
        t.start();
        begin([&](bool done) {
            ok = done;
            w.finish();
        });
        w.wait();
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (!ok) {
            state.SkipWithError(failure);
            return false;
        }
        total += s;
        ++count;
        state.SetIterationTime(s);
        return true;
    }
};

// When the chunks of one upload left, against the start of the transfer:
// what the protocol makes a hard wait is the board's answer to the start
// (before the first chunk) and its completion message (after the last one).
//   bench_link::UploadWatch watch;          // before the transfer starts
//   ... ; watch.finish();                   // when the board's result is in
//   watch.startWaitMs(), watch.doneWaitMs(), watch.chunkSpanMs(), watch.chunks
struct UploadWatch
{
    QElapsedTimer clock;
    int chunks = 0;
    qint64 first = -1, last = -1, end = -1; // ns from the start
    QMetaObject::Connection link;

    UploadWatch()
    {
        clock.start();
        link = QObject::connect(&currentSession().links().localUDP(), &Communication::uploadChunkSent,
                                [this] {
                                    const qint64 now = clock.nsecsElapsed();
                                    if (chunks++ == 0)
                                        first = now;
                                    last = now;
                                });
    }
    ~UploadWatch() { QObject::disconnect(link); }
    void finish()
    {
        if (end < 0)
            end = clock.nsecsElapsed();
    }
    double startWaitMs() const { return first < 0 ? 0 : double(first) / 1e6; }
    double doneWaitMs() const { return last < 0 || end < 0 ? 0 : double(end - last) / 1e6; }
    double chunkSpanMs() const { return last < 0 ? 0 : double(last - first) / 1e6; }
};

// Lets the board's answers arrive and be handled, outside the timing.
inline void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// The benchmark's rig (a type with an `emulator`), made on first use and
// kept to the end of the process: the singletons it signs in outlive every
// benchmark. run() stops its emulator.
template<typename Rig>
Rig *&rigSlot()
{
    static Rig *made = nullptr;
    return made;
}

template<typename Rig>
Rig &sharedRig()
{
    Rig *&made = rigSlot<Rig>();
    if (!made)
        made = new Rig;
    return *made;
}

// The benchmark's main(): the application under its name, the benchmarks the
// command line asks for, then the rig's emulator stopped, since a child
// process must not outlive the run.
template<typename Rig>
int run(const char *benchName, int argc, char **argv)
{
    app(benchName);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (Rig *made = rigSlot<Rig>())
        made->emulator.stop();
    return 0;
}

} // namespace bench_link
