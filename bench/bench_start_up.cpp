// Start to first frame and resident memory: the client (signed out; its
// window is drawn first, in the pages' colour, while its page stack and the
// sign-in page load behind it) against a minimal Qt Quick program (one
// window, one text; the target minimal_quick_app), each started afresh, the
// two in turn. "Resident, settled" is taken once the sign-in page is up.
//
// Each start runs with this run's own settings profile and data folder (every
// host, broker and board address on 127.0.0.1 at a port nobody listens on,
// QUORVEL_LOOPBACK_ONLY=1), offscreen unless QT_QPA_PLATFORM says otherwise.
// The first frame is the first "Frame rendered" line of the scene graph's
// render loop (the logging category qt.scenegraph.time.renderloop, enabled
// for both programs alike): the loop prints it once the frame is swapped,
// where QQuickWindow::frameSwapped is emitted, so neither program carries
// anything for this benchmark. The first round of each is untimed (it fills
// the page cache and the client's data folder, as any later start finds them).
//
//   BM_StartToFirstFrameSideBySide
//     app_ms, bare_ms, time_ratio   from the start of the process until that
//                                   line reached this program (medians)
//     app_cpu_ms, bare_cpu_ms,      processor time of all the process's
//     cpu_ratio                     threads until then (steadier on a busy
//                                   machine)
//     app_peak_MB, bare_peak_MB,    the resident high-water mark (VmHWM) at
//     peak_ratio                    the first frame
//     app_rss_MB, bare_rss_MB,      the resident size (VmRSS) two seconds
//     rss_ratio                     after the first frame, once started up
//
//   bench_start_up                  (about a minute; the figures and ratios
//                                    are printed at the end)
//   BENCH_START_PROFILE=FILE        start the client with this settings
//                                   profile instead (it must keep to loopback)
//   BENCH_START_CLIENT=FILE         start this client program instead (another
//                                   build's, to compare two builds each against
//                                   the same yardstick)

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kSettleMs = 2000;
constexpr int kStartTimeoutMs = 60000;

// Every address the client could reach, on loopback at the discard port.
const char kProfile[] = R"({
  "mainServer": "https://127.0.0.1:9",
  "secondServer": "https://127.0.0.1:9",
  "extraTrustedAuthorities": "",
  "brokers": [
    {"name": "Brennow", "address": "127.0.0.1", "port": 9, "username": "bench", "password": ""},
    {"name": "Quorvel", "address": "127.0.0.1", "port": 9, "username": "bench", "password": ""}
  ],
  "mqttTrustStore": "",
  "makerSite": "https://127.0.0.1:9/",
  "vendorWebSite": "https://127.0.0.1:9/",
  "downloadPage": "https://127.0.0.1:9/download",
  "webApplication": "https://127.0.0.1:9/app/",
  "boardBindAddress": "127.0.0.1",
  "boardListenPort": 0,
  "boardPort": 9,
  "boardMulticastAddress": "127.0.0.3",
  "boardAccessPointAddress": "127.0.0.4",
  "boardBroadcastAddress": "127.0.0.5",
  "boardLinkLoopbackOnly": true
}
)";

struct Start
{
    double ms = 0;     // start to first frame, wall
    double cpuMs = 0;  // all threads' processor time until then
    double peakMB = 0; // VmHWM at the first frame
    double rssMB = 0;  // VmRSS once settled
};

struct Summary
{
    double appMs = 0, bareMs = 0, appCpuMs = 0, bareCpuMs = 0;
    double appPeakMB = 0, barePeakMB = 0, appRssMB = 0, bareRssMB = 0;
} summary;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double statusMB(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The processor time of every thread of `pid` so far (ns resolution).
double cpuMs(qint64 pid)
{
    double ns = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task) + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

class Programs
{
public:
    Programs()
    {
        if (!m_dir.isValid())
            return;
        m_client = qEnvironmentVariable("BENCH_START_CLIENT", QStringLiteral(QUORVEL_APP_PATH));
        m_profile = qEnvironmentVariable("BENCH_START_PROFILE");
        if (m_profile.isEmpty()) {
            m_profile = m_dir.filePath(QStringLiteral("profile.json"));
            QFile file(m_profile);
            if (!file.open(QIODevice::WriteOnly) || file.write(kProfile) != qint64(sizeof kProfile - 1))
                return;
        }
        ok = QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    }

    // One start of the client (or the minimal program) to its first frame and
    // two seconds on; nothing when it failed.
    std::optional<Start> start(bool client)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUORVEL_LOOPBACK_ONLY"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop=true"));
        env.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setReadChannel(QProcess::StandardError);
        QStringList arguments;
        if (client)
            arguments = {QStringLiteral("--config"), m_profile, QStringLiteral("--data-dir"),
                         m_dir.filePath(QStringLiteral("data"))};
        QElapsedTimer clock;
        clock.start();
        child.start(client ? m_client : QStringLiteral(QUORVEL_MINIMAL_APP_PATH), arguments);
        if (!child.waitForStarted(kStartTimeoutMs))
            return std::nullopt;
        const qint64 pid = child.processId();
        std::optional<Start> result;
        QByteArray seen;
        while (!result && child.state() == QProcess::Running && clock.elapsed() < kStartTimeoutMs) {
            if (!child.waitForReadyRead(int(kStartTimeoutMs - clock.elapsed())))
                break;
            seen += child.readAllStandardError();
            if (seen.contains("Frame rendered with")) {
                const double ms = double(clock.nsecsElapsed()) / 1e6;
                result = Start{ms, cpuMs(pid), statusMB(pid, "VmHWM:"), 0};
            }
        }
        if (result) {
            // Started up: what it keeps once its first page has settled.
            QElapsedTimer settle;
            settle.start();
            while (child.state() == QProcess::Running && settle.elapsed() < kSettleMs) {
                child.waitForReadyRead(int(kSettleMs - settle.elapsed()));
                child.readAllStandardError();
            }
            result->rssMB = child.state() == QProcess::Running ? statusMB(pid, "VmRSS:") : 0;
            if (result->rssMB <= 0)
                result.reset();
        }
        if (!result)
            std::fprintf(stderr, "%s did not draw a frame:\n%s\n", client ? "the client" : "the minimal program",
                         seen.right(2000).constData());
        child.kill();
        child.waitForFinished(5000);
        return result;
    }

    bool ok = false;

private:
    QTemporaryDir m_dir;
    QString m_client;
    QString m_profile;
};

void BM_StartToFirstFrameSideBySide(benchmark::State &state)
{
    Programs programs;
    if (!programs.ok) {
        state.SkipWithError("cannot write this run's profile and data folder");
        return;
    }
    if (!programs.start(false) || !programs.start(true)) {
        state.SkipWithError("a program did not start");
        return;
    }
    std::vector<Start> app, bare;
    bool bareFirst = true;
    for (auto _ : state) {
        std::optional<Start> b, a;
        if (bareFirst) {
            b = programs.start(false);
            a = programs.start(true);
        } else {
            a = programs.start(true);
            b = programs.start(false);
        }
        bareFirst = !bareFirst;
        if (!a || !b) {
            state.SkipWithError("a program did not start");
            return;
        }
        app.push_back(*a);
        bare.push_back(*b);
        state.SetIterationTime(a->ms / 1000.0);
    }
    auto med = [](const std::vector<Start> &v, double Start::*field) {
        std::vector<double> values;
        for (const Start &s : v)
            values.push_back(s.*field);
        return median(values);
    };
    summary = {med(app, &Start::ms),     med(bare, &Start::ms),     med(app, &Start::cpuMs), med(bare, &Start::cpuMs),
               med(app, &Start::peakMB), med(bare, &Start::peakMB), med(app, &Start::rssMB), med(bare, &Start::rssMB)};
    state.counters["app_ms"] = summary.appMs;
    state.counters["bare_ms"] = summary.bareMs;
    state.counters["time_ratio"] = summary.appMs / summary.bareMs;
    state.counters["app_cpu_ms"] = summary.appCpuMs;
    state.counters["bare_cpu_ms"] = summary.bareCpuMs;
    state.counters["cpu_ratio"] = summary.appCpuMs / summary.bareCpuMs;
    state.counters["app_peak_MB"] = summary.appPeakMB;
    state.counters["bare_peak_MB"] = summary.barePeakMB;
    state.counters["peak_ratio"] = summary.appPeakMB / summary.barePeakMB;
    state.counters["app_rss_MB"] = summary.appRssMB;
    state.counters["bare_rss_MB"] = summary.bareRssMB;
    state.counters["rss_ratio"] = summary.appRssMB / summary.bareRssMB;
}
BENCHMARK(BM_StartToFirstFrameSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("\nclient / minimal Qt Quick program (targets: 1.5x)\n"
                "  start to first frame  %8.1f ms / %8.1f ms = %.2fx\n"
                "  processor time        %8.1f ms / %8.1f ms = %.2fx\n"
                "  peak at first frame   %8.1f MB / %8.1f MB = %.2fx\n"
                "  resident, settled     %8.1f MB / %8.1f MB = %.2fx\n",
                summary.appMs, summary.bareMs, ratio(summary.appMs, summary.bareMs), summary.appCpuMs,
                summary.bareCpuMs, ratio(summary.appCpuMs, summary.bareCpuMs), summary.appPeakMB,
                summary.barePeakMB, ratio(summary.appPeakMB, summary.barePeakMB), summary.appRssMB,
                summary.bareRssMB, ratio(summary.appRssMB, summary.bareRssMB));
    return 0;
}
