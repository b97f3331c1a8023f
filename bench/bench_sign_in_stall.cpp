// The event loop after sign-in: the account fixture grown to 1,000 items, ten
// of them wall touch panels of an administered building, is read and signed
// in at a session of its own (the system's clock, loopback only, any free
// port); then the loop runs for 10 s with a 1 ms timer and the longest gap
// between two of its ticks is the longest stall anything the account armed
// caused (the panels' start after 2 s, their liveness, the boards).
//
//   BM_SignInStall   counters max_stall_ms (must stay under 50), stall_at_ms
//                    (when it ended, from the sign-in), ticks,
//                    idle_max_stall_ms (the same 10 s with nobody signed in,
//                    right after: the machine's own share), read_ms (reading
//                    and signing the account in, before the 10 s begin).
//   BM_PanelsAsk     the ten panels' databases taken after one change of the
//                    account: first_ms (the one that writes the account),
//                    others_ms (the nine after it, in all), each_alone_ms (what
//                    writing the whole account for one panel costs, as every
//                    panel did on its own before) and panels_times (what the
//                    ten cost alone divided by what they cost together).
//
//   bench_sign_in_stall --benchmark_filter=BM_SignInStall

#include "../tests/core/models/model_fixture.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "support/test_session.h"

namespace {

constexpr int kFloors = 10;
constexpr int kRegionsPerFloor = 10;
constexpr int kItemsPerRegion = 10;
constexpr int kPanels = 10;
constexpr int kWallPanelType = 536;
constexpr int kDeprecatedPanelType = 514;
constexpr int kSwitchedLightType = 501;
constexpr int kWatchMs = 10000;

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_sign_in_stall";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// The fixture's first building grown to 1,000 items over 10 floors of 10
// regions, one item of each kind in turn; exactly ten wall panels, one on
// every tenth region, and the building administered (the panels serve).
std::string accountText()
{
    Json account = model_fixture::account();
    Json &b = account["buildings"][0];
    Json kinds = Json::array();
    for (const Json &item : b["items"]) {
        const int type = item["item_type_id"].get<int>();
        if (type != kDeprecatedPanelType && type != kWallPanelType)
            kinds.push_back(item);
    }
    Json panel;
    for (const Json &item : b["items"])
        if (item["item_type_id"] == kWallPanelType)
            panel = item;
    if (panel.is_null()) {
        panel = kinds[0];
        panel["item_type_id"] = kWallPanelType;
    }
    Json floors = Json::array(), regions = Json::array(), items = Json::array();
    int k = 0;
    for (int f = 0; f < kFloors; ++f) {
        const int floorId = 1000 + f;
        floors.push_back(Json{{"id", floorId}, {"building_id", b["id"]}, {"name", "Floor " + std::to_string(f + 1)},
                              {"image", ""}});
        for (int r = 0; r < kRegionsPerFloor; ++r) {
            const int regionId = 10000 + f * 100 + r;
            regions.push_back(Json{{"id", regionId}, {"floor_id", floorId},
                                   {"name", "Room " + std::to_string(f + 1) + "." + std::to_string(r + 1)},
                                   {"x", 0.05 + 0.09 * r}, {"y", 0.1 + 0.08 * r}});
            for (int i = 0; i < kItemsPerRegion; ++i) {
                Json item = (r == 0 && i == 0) ? panel : kinds[std::size_t(k++ % int(kinds.size()))];
                item["id"] = 100001 + int(items.size());
                item["region_id"] = regionId;
                item["name"] = "Item " + std::to_string(items.size() + 1);
                items.push_back(std::move(item));
            }
        }
    }
    b["floors"] = floors;
    b["regions"] = regions;
    b["items"] = items;
    b["itemGroups"] = Json::array();
    b["itemGroupItems"] = Json::array();
    b["selectedFloor"] = nullptr;
    b["isAdmin"] = true;
    account["regions"] = nullptr;
    return json::dump(account);
}

const std::string &fixtureText()
{
    static const std::string text = accountText();
    return text;
}

// A session of the bench's own over a private folder, loopback only, every
// panel's server on any free port.
struct SignedIn
{
    QTemporaryDir dir;
    std::unique_ptr<Session> session = std::make_unique<TestSession>();
    std::shared_ptr<User> user;
    double readMs = 0;

    SignedIn()
    {
        AppConfig &settings = session->settings();
        settings.dataDir = dir.path();
        settings.boardLinkLoopbackOnly = true;
        settings.tpFirstPort = 0;
        settings.tpServerBindAddress = QStringLiteral("127.0.0.1");
        settings.tpBroadcastAddress = QStringLiteral("127.0.0.1");
        QElapsedTimer t;
        t.start();
        user = User::fromJson(*json::parse(fixtureText()));
        session->auth().setUser(user);
        readMs = double(t.nsecsElapsed()) / 1e6;
    }
    ~SignedIn()
    {
        session->auth().setUser(nullptr);
        user.reset();
        session.reset();
    }

    std::vector<std::shared_ptr<TouchPanel>> panels() const
    {
        std::vector<std::shared_ptr<TouchPanel>> found;
        for (const auto &b : user->buildings) {
            if (!b)
                continue;
            for (const auto &item : b->items)
                if (auto p = std::dynamic_pointer_cast<TouchPanel>(item))
                    found.push_back(p);
        }
        return found;
    }
};

// The event loop watched for `ms` with a 1 ms timer on the steady clock.
struct Watched
{
    double longestMs = 0; // the longest gap between two ticks
    double atMs = 0;      // when that gap ended
    int ticks = 0;
};

Watched watch(int ms)
{
    Watched w;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    qint64 at = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (now - last > longest) {
            longest = now - last;
            at = now;
        }
        last = now;
        ++w.ticks;
    });
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    tick.start();
    loop.exec();
    tick.stop();
    w.longestMs = double(longest) / 1e6;
    w.atMs = double(at) / 1e6;
    return w;
}

void BM_SignInStall(benchmark::State &state)
{
    ensureApplication();
    fixtureText();
    Watched worst, worstIdle;
    double readMs = 0;
    std::size_t panels = 0;
    for (auto _ : state) {
        {
            SignedIn in;
            panels = in.panels().size();
            readMs = in.readMs;
            const Watched w = watch(kWatchMs);
            if (w.longestMs >= worst.longestMs)
                worst = w;
        }
        // The same loop with nobody signed in: what the machine itself costs.
        const Watched idle = watch(kWatchMs);
        if (idle.longestMs >= worstIdle.longestMs)
            worstIdle = idle;
        state.SetIterationTime(kWatchMs / 1000.0);
    }
    state.counters["max_stall_ms"] = worst.longestMs;
    state.counters["stall_at_ms"] = worst.atMs;
    state.counters["ticks"] = worst.ticks;
    state.counters["idle_max_stall_ms"] = worstIdle.longestMs;
    state.counters["read_ms"] = readMs;
    state.counters["panels"] = double(panels);
    if (panels != std::size_t(kPanels))
        state.SkipWithError("the account does not hold ten wall panels");
}
BENCHMARK(BM_SignInStall)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_PanelsAsk(benchmark::State &state)
{
    ensureApplication();
    fixtureText();
    SignedIn in;
    const auto panels = in.panels();
    if (panels.size() != std::size_t(kPanels)) {
        state.SkipWithError("the account does not hold ten wall panels");
        return;
    }
    double first = 0, others = 0, alone = 0;
    for (auto _ : state) {
        // One change of the account, then every panel asks.
        in.session->saveAccount();
        QElapsedTimer t;
        t.start();
        bool ok = panels.front()->prepareConfiguration();
        first = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        for (std::size_t i = 1; i < panels.size(); ++i)
            ok = panels[i]->prepareConfiguration() && ok;
        others = double(t.nsecsElapsed()) / 1e6;
        // The whole account written for one panel on its own.
        t.restart();
        const QByteArray own = panels.back()->generateTPDatabase().toUtf8();
        alone = double(t.nsecsElapsed()) / 1e6;
        if (!ok || own != *panels.back()->database) {
            state.SkipWithError("a panel's database differs from the account written for it");
            return;
        }
        state.SetIterationTime((first + others) / 1e3);
    }
    state.counters["first_ms"] = first;
    state.counters["others_ms"] = others;
    state.counters["each_alone_ms"] = alone;
    state.counters["panels_times"] = alone * kPanels / std::max(first + others, 1e-9);
}
BENCHMARK(BM_PanelsAsk)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
