#pragma once
// What the benchmarks against the board emulator share: the application, a
// home signed in with its main board linked to an emulator on loopback, a
// wait for a reply and a short settling of the event loop. Only the
// benchmarks include it (one executable each, so the names do not collide).
//
//   BoardEmulatorProcess emulator; Home home;
//   bool ok = startLinkedHome(emulator, home, emulatedBuilding(files), kMainHost) && bindBoardLink();

#include "core/models/communications/link_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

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

// The client's board link listening; false when it could not bind.
inline bool bindBoardLink()
{
    CommunicationManager::instance().initReceiver();
    return CommunicationManager::instance().localUDP().isBound();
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

// Lets the board's answers arrive and be handled, outside the timing.
inline void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

} // namespace bench_link
