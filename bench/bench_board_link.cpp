// The local board link against the board emulator on loopback.
//
// (a) Latency, client side only, each against the same work done by hand
//   (OpenSSL and a POSIX socket, no application code), the two in turn:
//   BM_TelegramToSocket   Item.sendCommand of a switched light's telegram until
//                         the enciphered datagram has left the socket. By
//                         hand: the same JSON text (a copy of the telegram's
//                         tree, dumped), AES-ECB under the board's key and
//                         one sendto() to the same address.
//   BM_ReportToView       a board's enciphered state report handed to the
//                         receiver until the light's view callback runs
//                         (in_process: the receiver's work on the datagram;
//                         via_socket: sent by a stand-in at the board's address,
//                         so the kernel and the event loop's wake-up count too).
//                         By hand (in_process): decipher, parse, find the
//                         item by id in a hash of the building's items, call
//                         its callback.
//   Counters median_us and p99_us over the iterations, hand_median_us,
//   hand_p99_us and hand_ratio (median over median); the same in processor
//   time where measured. The ratios are printed again after the run.
// (b) Throughput of a 1 MiB file (1024 frames of 1024 bytes), with a board
//   that asks for windows of 8 frames and one that asks for 32 (the argument):
//   BM_Upload1MiB, BM_Download1MiB. Counters MiB_per_s and pacing_fraction:
//   the pacing limit of the client (one 1024-byte frame per millisecond,
//   1.024 s for the file) divided by the time taken. The upload shows apart
//   the waits the protocol makes hard: start_wait_ms (the board's answer to
//   the start, before the first chunk), done_wait_ms (the last chunk to the
//   board's result), allowed_fraction (the fraction those two leave at most)
//   and chunk_fraction (the chunks alone, first to last, the board's
//   turnarounds between windows included).
//
//   bench_board_link --benchmark_filter=BM_Upload

#include "bench_link_rig.h"

#include "classes/cipher.h"

#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/ftp/ftp.h"
#include "models/ftp/ftp_data.h"
#include "models/items/send_telegram.h"
#include "models/items/swl/swl.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "services/session.h"
#include "support/test_session.h"

using namespace link_fixture;

namespace {

constexpr int kMiB = 1024 * 1024;

QCoreApplication *app() { return bench_link::app("bench_board_link"); }

QByteArray pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char(1 + (i * 13) % 251);
    return data;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double p99(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

void percentiles(benchmark::State &state, std::vector<double> &us)
{
    if (us.empty())
        return;
    state.counters["median_us"] = median(us);
    state.counters["p99_us"] = p99(us);
}

// The ratios of the run, printed together at its end.
std::vector<std::string> &ratioLines()
{
    static std::vector<std::string> lines;
    return lines;
}

// Ours against the same work by hand: counters and a line for the end.
void handCounters(benchmark::State &state, const std::string &name, const std::vector<double> &ours,
                  const std::vector<double> &hand, const char *unit = "us")
{
    if (ours.empty() || hand.empty())
        return;
    const std::string u(unit);
    state.counters["hand_median_" + u] = median(hand);
    state.counters["hand_p99_" + u] = p99(hand);
    state.counters[u == "us" ? "hand_ratio" : "hand_" + u + "_ratio"] = median(ours) / median(hand);
    char line[200];
    std::snprintf(line, sizeof line, "  %-38s %9.2f %s / %9.2f %s by hand = %.2fx", name.c_str(),
                  median(ours), unit, median(hand), unit, median(ours) / median(hand));
    ratioLines().push_back(line);
}

// The key a board's frames are enciphered with, as bytes.
QByteArray keyBytes(const QString &keyText) { return Cipher(keyText).key(); }

const EVP_CIPHER *ecbFor(const QByteArray &key)
{
    return key.size() == 32 ? EVP_aes_256_ecb() : key.size() == 24 ? EVP_aes_192_ecb() : EVP_aes_128_ecb();
}

// A telegram's datagram made and sent by hand: the JSON tree copied and
// dumped, enciphered (PKCS#7) behind the frame's three header bytes, and
// written with sendto() from a socket of its own.
class HandTelegram
{
public:
    ~HandTelegram()
    {
        EVP_CIPHER_CTX_free(m_ctx);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // From the two frames the client sent (states 0 and 1), deciphered here.
    bool prepare(const QByteArray (&frames)[2], const QString &keyText)
    {
        m_key = keyBytes(keyText);
        for (int i = 0; i < 2; ++i) {
            if (frames[i].size() < 19 || frames[i].at(0) != 1)
                return false;
            m_header[i] = frames[i].left(3);
            const QByteArray plain = Cipher(keyText).decryptBytes(frames[i].sliced(3));
            const std::optional<Json> body = json::parse(plain.left(plain.lastIndexOf('}') + 1).toStdString());
            if (!body)
                return false;
            m_body[i] = *body;
        }
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return m_ctx && m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0;
    }
    void aim(const QHostAddress &host, quint16 port)
    {
        m_to = {};
        m_to.sin_family = AF_INET;
        m_to.sin_port = htons(port);
        m_to.sin_addr.s_addr = htonl(host.toIPv4Address());
    }
    bool send(int st)
    {
        const std::string text = Json(m_body[st]).dump();
        m_out.resize(3 + text.size() + 16);
        std::memcpy(m_out.data(), m_header[st].constData(), 3);
        int n = 0, tail = 0;
        auto *out = reinterpret_cast<unsigned char *>(m_out.data()) + 3;
        if (EVP_EncryptInit_ex(m_ctx, ecbFor(m_key), nullptr, reinterpret_cast<const unsigned char *>(m_key.constData()),
                               nullptr) != 1
            || EVP_EncryptUpdate(m_ctx, out, &n, reinterpret_cast<const unsigned char *>(text.data()), int(text.size())) != 1
            || EVP_EncryptFinal_ex(m_ctx, out + n, &tail) != 1)
            return false;
        const std::size_t size = 3 + std::size_t(n + tail);
        return ::sendto(m_fd, m_out.data(), size, 0, reinterpret_cast<const sockaddr *>(&m_to), sizeof m_to)
            == ssize_t(size);
    }
    // Whatever a board answered to it.
    void drain()
    {
        char sink[2048];
        while (::recv(m_fd, sink, sizeof sink, MSG_DONTWAIT) > 0) {
        }
    }
    QByteArray plainText(int st) const { return QByteArray::fromStdString(m_body[st].dump()); }

private:
    EVP_CIPHER_CTX *m_ctx = EVP_CIPHER_CTX_new();
    QByteArray m_key;
    QByteArray m_header[2];
    Json m_body[2];
    std::string m_out;
    int m_fd = -1;
    sockaddr_in m_to{};
};

// A report read by hand: deciphered, parsed, each packet's item found by id
// and its callback called with the new state.
class HandReceiver
{
public:
    struct View
    {
        int st = -1;
        void (*changed)(View &, void *) = nullptr;
        void *context = nullptr;
    };
    explicit HandReceiver(const QString &keyText) : m_key(keyBytes(keyText)) {}
    ~HandReceiver() { EVP_CIPHER_CTX_free(m_ctx); }
    std::unordered_map<int, View> views;

    bool read(const QByteArray &frame)
    {
        if (frame.size() < 19 || frame.at(0) != 1 || (frame.size() - 3) % 16 != 0)
            return false;
        m_plain.resize(std::size_t(frame.size()));
        int n = 0, tail = 0;
        auto *plain = reinterpret_cast<unsigned char *>(m_plain.data());
        if (EVP_DecryptInit_ex(m_ctx, ecbFor(m_key), nullptr, reinterpret_cast<const unsigned char *>(m_key.constData()),
                               nullptr) != 1
            || EVP_CIPHER_CTX_set_padding(m_ctx, 0) != 1
            || EVP_DecryptUpdate(m_ctx, plain, &n, reinterpret_cast<const unsigned char *>(frame.constData()) + 3,
                                 int(frame.size()) - 3) != 1
            || EVP_DecryptFinal_ex(m_ctx, plain + n, &tail) != 1)
            return false;
        const std::size_t end = m_plain.find_last_of('}', std::size_t(n + tail));
        if (end == std::string::npos)
            return false;
        const Json body = Json::parse(m_plain.data(), m_plain.data() + end + 1, nullptr, false);
        const auto packets = body.is_object() ? body.find("packets") : body.end();
        if (packets == body.end() || !packets->is_array())
            return false;
        for (const Json &packet : *packets) {
            const auto view = views.find(packet.value("id", -1));
            if (view == views.end())
                continue;
            view->second.st = packet.value("st", -1);
            view->second.changed(view->second, view->second.context);
        }
        return true;
    }

private:
    QByteArray m_key;
    EVP_CIPHER_CTX *m_ctx = EVP_CIPHER_CTX_new();
    std::string m_plain;
};

// A board that asks for windows of 32 frames instead of 8.
const QString kWideUid = QStringLiteral("0f1e2d3c4b5a69788796a5b4");
const QString kWideHost = QStringLiteral("127.0.0.8");

struct Rig
{
    BoardEmulatorProcess emulator;
    Home home;
    std::shared_ptr<KnxDevice> wide;
    std::shared_ptr<Swl> light;
    bool ok = false;

    Rig()
    {
        app();
        const Json files{{"/0:/big.bin", Json{{"base64", pattern(kMiB - 1).toBase64().toStdString()}}}};
        Json building = emulatedBuilding(files);
        building["boards"].push_back(Json{{"uid", kWideUid.toStdString()}, {"id", 14},
                                          {"host", kWideHost.toStdString()}, {"main", false},
                                          {"ftpWindow", 32}, {"files", files}});
        if (!bench_link::startLinkedHome(emulator, home, building, kMainHost))
            return;
        wide = addBoard(*home.building, home.building, 14, kWideUid);
        wide->setIp(QHostAddress(kWideHost));
        wide->setNetworkConnected(true);
        light = bench_link::boardItem<Swl>(home, ItemTypes::SW_LIGHT, 101);
        home.building->items[0] = light;
        ok = bench_link::bindBoardLink();
    }
};

Rig &rig() { return bench_link::sharedRig<Rig>(); }

using bench_link::Waiter;

// Lets the answers of the board arrive and be handled, outside the timing.
void settle(int ms = 2) { bench_link::settle(ms); }

qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The two datagrams the client sends for the light's telegram (states 0 and
// 1), caught at a socket of this process: what the hand-made one copies.
bool catchTelegrams(Rig &r, QByteArray (&frames)[2])
{
    QUdpSocket catcher;
    if (!catcher.bind(QHostAddress(QStringLiteral("127.0.0.9")), 0))
        return false;
    const int port = currentSession().settings().boardPort;
    const std::optional<QHostAddress> ip = r.home.main->ip();
    r.home.main->setIp(QHostAddress(QStringLiteral("127.0.0.9")));
    currentSession().settings().boardPort = int(catcher.localPort());
    bool caught = true;
    for (int st = 0; st < 2 && caught; ++st) {
        sendTelegram(*r.light, SWC_UPDATE_OUTPUT(101, st));
        caught = catcher.waitForReadyRead(2000);
        if (caught)
            frames[st] = catcher.receiveDatagram().data();
    }
    currentSession().settings().boardPort = port;
    r.home.main->setIp(ip.value_or(QHostAddress(kMainHost)));
    return caught;
}

// Arg 0: the light's board is the emulator. Arg 1: the board's address is a
// socket of this process that nobody waits on, which leaves out the wake-up
// of the receiving process (on a busy machine the kernel may switch to the
// woken emulator inside the send). The hand-made datagram goes to the same
// address; the two take turns, each starting first every other time.
void BM_TelegramToSocket(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    QByteArray frames[2];
    HandTelegram hand;
    if (!catchTelegrams(r, frames) || !hand.prepare(frames, keyOf(kMainUid))) {
        state.SkipWithError("the client's telegram could not be caught and read");
        return;
    }
    QUdpSocket quiet;
    const bool toQuiet = state.range(0) == 1;
    if (toQuiet) {
        if (!quiet.bind(QHostAddress(QStringLiteral("127.0.0.7")), 0)) {
            state.SkipWithError("no quiet socket");
            return;
        }
        r.home.main->setIp(QHostAddress(QStringLiteral("127.0.0.7")));
        currentSession().settings().boardPort = int(quiet.localPort());
        hand.aim(QHostAddress(QStringLiteral("127.0.0.7")), quiet.localPort());
    } else {
        hand.aim(QHostAddress(kMainHost), quint16(r.emulator.port()));
    }
    std::vector<double> us, cpu, handUs, handCpu;
    int st = 0;
    bool handFirst = false;
    for (auto _ : state) {
        st ^= 1;
        double elapsed = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool byHand = (turn == 0) == handFirst;
            const qint64 cpu0 = threadCpuNs();
            QElapsedTimer t;
            t.start();
            if (byHand) {
                if (!hand.send(st)) {
                    state.SkipWithError("the hand-made datagram was not sent");
                    return;
                }
            } else {
                sendTelegram(*r.light, SWC_UPDATE_OUTPUT(101, st));
            }
            const double took = double(t.nsecsElapsed()) / 1000.0;
            (byHand ? handCpu : cpu).push_back(double(threadCpuNs() - cpu0) / 1000.0);
            (byHand ? handUs : us).push_back(took);
            if (!byHand)
                elapsed = took;
        }
        handFirst = !handFirst;
        state.SetIterationTime(elapsed / 1e6);
        state.PauseTiming();
        if (toQuiet)
            while (quiet.hasPendingDatagrams())
                quiet.receiveDatagram();
        else
            settle(1);
        hand.drain();
        state.ResumeTiming();
    }
    if (toQuiet) {
        r.home.main->setIp(QHostAddress(kMainHost));
        currentSession().settings().boardPort = int(r.emulator.port());
    }
    percentiles(state, us);
    state.counters["median_cpu_us"] = median(cpu);
    state.counters["p99_cpu_us"] = p99(cpu);
    const std::string name = toQuiet ? "BM_TelegramToSocket/1 (quiet socket)" : "BM_TelegramToSocket/0 (emulator)";
    handCounters(state, name, us, handUs);
    handCounters(state, name, cpu, handCpu, "cpu_us");
}
BENCHMARK(BM_TelegramToSocket)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

QByteArray reportDatagram(int st)
{
    struct Report : Command
    {
        int st = 0;
        CommandTypes commandType() const override { return CommandTypes::COMM_BR_UPDATE_ITEM; }
        Json toJson() const override
        {
            return Json{{"packets", Json::array({Json{{"id", 101}, {"st", st}}})}, {"r", 0},
                        {"tick", 12345}};
        }
    } report;
    report.st = st;
    return Communication::prepareMessage(report, 0, keyOf(kMainUid), true);
}

void BM_ReportToView_in_process(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    QElapsedTimer clock;
    qint64 seen = -1;
    QObject view; // the view: its end ends the redraws
    QObject::connect(&*r.light, &Item::stateChanged, &view, [&] { seen = clock.nsecsElapsed(); });
    // The same by hand: a view per item of the building, the light's
    // noting the time as the client's does.
    HandReceiver hand(keyOf(kMainUid));
    for (const std::shared_ptr<Item> &item : r.home.building->items)
        hand.views[item->id] = HandReceiver::View{};
    struct Seen
    {
        QElapsedTimer *clock;
        qint64 *at;
    } handSeen{&clock, &seen};
    hand.views[101] = HandReceiver::View{-1, [](HandReceiver::View &, void *c) {
                                             auto *s = static_cast<Seen *>(c);
                                             *s->at = s->clock->nsecsElapsed();
                                         },
                                         &handSeen};
    const QByteArray reports[2] = {reportDatagram(0), reportDatagram(1)};
    const QHostAddress board(kMainHost);
    std::vector<double> us, handUs;
    int i = 0;
    bool handFirst = false;
    for (auto _ : state) {
        ++i;
        double elapsed = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool byHand = (turn == 0) == handFirst;
            seen = -1;
            clock.start();
            if (byHand) {
                if (!hand.read(reports[i & 1])) {
                    state.SkipWithError("the report could not be read by hand");
                    return;
                }
            } else {
                currentSession().links().localUDP().handleDatagram(reports[i & 1], board);
            }
            const double took = double(seen < 0 ? clock.nsecsElapsed() : seen) / 1000.0;
            (byHand ? handUs : us).push_back(took);
            if (!byHand)
                elapsed = took;
        }
        handFirst = !handFirst;
        state.SetIterationTime(elapsed / 1e6);
    }
    percentiles(state, us);
    handCounters(state, "BM_ReportToView_in_process", us, handUs);
}
BENCHMARK(BM_ReportToView_in_process)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_ReportToView_via_socket(benchmark::State &state)
{
    Rig &r = rig();
    QUdpSocket standIn; // speaks from the board's address
    if (!r.ok || !standIn.bind(QHostAddress(kMainHost), 0)) {
        state.SkipWithError("no emulator or no stand-in socket");
        return;
    }
    const quint16 clientPort = currentSession().links().localUDP().localPort();
    QElapsedTimer clock;
    qint64 seen = -1;
    Waiter *waiter = nullptr;
    QObject view; // the view: its end ends the redraws
    QObject::connect(&*r.light, &Item::stateChanged, &view, [&] {
        seen = clock.nsecsElapsed();
        if (waiter)
            waiter->finish();
    });
    const QByteArray reports[2] = {reportDatagram(0), reportDatagram(1)};
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        Waiter w;
        waiter = &w;
        seen = -1;
        clock.start();
        standIn.writeDatagram(reports[++i & 1], QHostAddress(QStringLiteral("127.0.0.1")), clientPort);
        w.wait();
        waiter = nullptr;
        const double elapsed = double(seen < 0 ? clock.nsecsElapsed() : seen) / 1000.0;
        state.SetIterationTime(elapsed / 1e6);
        us.push_back(elapsed);
    }
    percentiles(state, us);
}
BENCHMARK(BM_ReportToView_via_socket)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The counters of a mean transfer time.
void throughput(benchmark::State &state, double seconds, double bytes)
{
    state.counters["MiB_per_s"] = bytes / kMiB / seconds;
    state.counters["pacing_fraction"] = 1.024 / seconds;
}

void BM_Upload1MiB(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    const QByteArray file = pattern(kMiB - 1); // the closing zero makes it 1 MiB
    {
        // One upload untimed: the first transfer with a board pays for
        // what is made once (the board's first answer takes far longer).
        bench_link::Waiter w;
        auto ftp = std::make_shared<FTP>(state.range(0) == 32 ? r.wide : r.home.main);
        QObject::connect(ftp.get(), &FTP::sent, [&w](int) { w.finish(); });
        ftp->send(true, QStringLiteral("/0:/upload.bin"), file, true, true);
        w.wait();
    }
    bench_link::Timed timed;
    double startWait = 0, doneWait = 0, span = 0;
    for (auto _ : state) {
        std::shared_ptr<FTP> ftp;
        bench_link::UploadWatch watch;
        if (!timed.run(state, "upload failed", [&](auto finish) {
                ftp = std::make_shared<FTP>(state.range(0) == 32 ? r.wide : r.home.main);
                QObject::connect(ftp.get(), &FTP::sent, [finish, &watch](int rr) {
                    watch.finish();
                    finish(rr == 0);
                });
                ftp->send(true, QStringLiteral("/0:/upload.bin"), file, true, true);
            }))
            return;
        startWait += watch.startWaitMs();
        doneWait += watch.doneWaitMs();
        span += watch.chunkSpanMs();
    }
    throughput(state, timed.mean(), kMiB);
    // The waits the protocol makes hard (the board's answer to the start and
    // its result after the last chunk), and the share they leave at most;
    // the board's turnaround between windows is made up by the pacing.
    const int n = std::max(timed.count, 1);
    const double frames = double(kMiB / 1024);
    state.counters["start_wait_ms"] = startWait / n;
    state.counters["done_wait_ms"] = doneWait / n;
    state.counters["allowed_fraction"] = frames / (frames - 1 + (startWait + doneWait) / n);
    state.counters["chunk_fraction"] = span > 0 ? (frames - 1) / (span / n) : 0;
}
BENCHMARK(BM_Upload1MiB)->Arg(8)->Arg(32)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The client's pacing alone: 1 MiB written as one window of 1024 chunks to a
// socket of this process (no board turnaround between windows).
void BM_PacingAlone1MiB(benchmark::State &state)
{
    Rig &r = rig();
    QUdpSocket quiet;
    if (!r.ok || !quiet.bind(QHostAddress(QStringLiteral("127.0.0.7")), 0)) {
        state.SkipWithError("no emulator or no quiet socket");
        return;
    }
    auto board = addBoard(*r.home.building, r.home.building, 15, kThirdUid);
    board->setIp(QHostAddress(QStringLiteral("127.0.0.7")));
    currentSession().settings().boardPort = int(quiet.localPort());
    LocalUDP &udp = currentSession().links().localUDP();
    const QByteArray file = pattern(kMiB);
    // One send of the whole file as a single window.
    FtpData transfer(currentSession(), nullptr, 1, 1, board, true, true, file);
    transfer.buff = 1024;
    double total = 0;
    int n = 0;
    const int frames = Communication::uploadChunkCount(file.size(), 0, 1024);
    for (auto _ : state) {
        // Ends when the last frame has arrived (loopback drops nothing at
        // this rate), not at the next look of a poll.
        int received = 0;
        qint64 lastArrival = 0;
        QElapsedTimer t;
        Waiter w;
        QObject::connect(&quiet, &QUdpSocket::readyRead, &quiet, [&] {
            while (quiet.hasPendingDatagrams()) {
                quiet.receiveDatagram();
                ++received;
            }
            lastArrival = t.nsecsElapsed();
            if (received >= frames)
                w.finish();
        });
        t.start();
        udp.writeData(0, 1, transfer, true);
        w.wait();
        quiet.disconnect();
        if (received < frames) {
            state.SkipWithError("frames were lost");
            break;
        }
        const double s = double(lastArrival) / 1e9;
        total += s;
        ++n;
        state.SetIterationTime(s);
    }
    if (n > 0)
        throughput(state, total / n, kMiB);
    currentSession().settings().boardPort = int(r.emulator.port());
    r.home.building->devices.pop_back();
}
BENCHMARK(BM_PacingAlone1MiB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Download1MiB(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    bench_link::Timed timed;
    for (auto _ : state) {
        std::shared_ptr<FTP> ftp;
        if (!timed.run(state, "download failed", [&](auto finish) {
                ftp = std::make_shared<FTP>(state.range(0) == 32 ? r.wide : r.home.main);
                QObject::connect(ftp.get(), &FTP::received,
                                 [finish](const QByteArray &b) { finish(b.size() == kMiB - 1); });
                QObject::connect(ftp.get(), &FTP::failed, [finish](int) { finish(false); });
                ftp->receive(QStringLiteral("/0:/big.bin"));
            }))
            return;
    }
    throughput(state, timed.mean(), kMiB);
}
BENCHMARK(BM_Download1MiB)->Arg(8)->Arg(32)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const int result = bench_link::run<Rig>("bench_board_link", argc, argv);
    if (!ratioLines().empty()) {
        std::printf("\nthe client / the same work by hand (medians)\n");
        for (const std::string &line : ratioLines())
            std::printf("%s\n", line.c_str());
    }
    return result;
}
