// Reading and writing the stored account: an account of 20 buildings with
// 5,000 items in all, grown from the test fixture (every item kind, boards,
// regions, groups, cameras). Load = parse the text + User::fromJson (which
// casts every item to its kind); save = User::toJson + compact text.
// The benchmarks run one after the other in one process without an event
// loop, so nothing a read arms may outlive its account: the counter
// stray_timers (armed objects left on the event loop) must stay 0.
// Peak memory: run one benchmark alone and read the VmHWM_kB counter, e.g.
//   bench_account --benchmark_filter=BM_LoadAccount$

#include "constants/json.h"
#include "models/building.h"
#include "models/item.h"
#include "models/user.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr int kBuildings = 20;
constexpr int kItemsPerBuilding = 250;

Json fixture()
{
    // The sources sit next to the tests: bench/ and tests/data/ share a parent.
    QFile file(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../tests/data/account.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "account fixture missing\n");
        std::abort();
    }
    return *json::parse(file.readAll().toStdString());
}

// 20 copies of the fixture's first building, each with 250 items: the
// fixture's items first (their cross references stay valid), then copies
// of them with fresh ids.
std::string bigAccountText()
{
    Json account = fixture();
    const Json home = account["buildings"][0];
    const Json &rows = home["items"];
    Json buildings = Json::array();
    for (int b = 1; b <= kBuildings; ++b) {
        Json building = home;
        building["id"] = b;
        building["name"] = "Building " + std::to_string(b);
        Json items = Json::array();
        for (int i = 0; i < kItemsPerBuilding; ++i) {
            Json row = rows[std::size_t(i) % rows.size()];
            // The deprecated panel would be dropped: keep the count exact.
            if (row["item_type_id"] == 514)
                row["item_type_id"] = 501;
            if (i >= int(rows.size()))
                row["id"] = 10000 + i;
            row["building_id"] = b;
            items.push_back(std::move(row));
        }
        building["items"] = std::move(items);
        buildings.push_back(std::move(building));
    }
    account["buildings"] = std::move(buildings);
    return json::dump(account);
}

// Boards and some kinds arm timers, which need the application object the
// client always has.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_account";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

const std::string &accountText()
{
    ensureApplication();
    static const std::string text = bigAccountText();
    return text;
}

long vmHwmKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// What a benchmark leaves armed on the event loop (detached single shots
// are the dispatcher's children until they fire, which never happens here).
double strayTimers()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher ? double(dispatcher->children().size()) : 0;
}

std::size_t itemCount(const User &user)
{
    std::size_t n = 0;
    for (const auto &b : user.buildings)
        n += b ? b->items.size() : 0;
    return n;
}

void BM_LoadAccount(benchmark::State &state)
{
    const std::string &text = accountText();
    std::size_t items = 0;
    for (auto _ : state) {
        std::shared_ptr<User> user = User::fromJson(*json::parse(text));
        items = itemCount(*user);
        benchmark::DoNotOptimize(user);
    }
    state.counters["items"] = double(items);
    state.counters["bytes"] = double(text.size());
    state.counters["VmHWM_kB"] = double(vmHwmKb());
    state.counters["stray_timers"] = strayTimers();
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(items));
}
BENCHMARK(BM_LoadAccount)->Unit(benchmark::kMillisecond);

void BM_SaveAccount(benchmark::State &state)
{
    std::shared_ptr<User> user = User::fromJson(*json::parse(accountText()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = json::dump(user->toJson());
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["items"] = double(itemCount(*user));
    state.counters["bytes"] = double(bytes);
    state.counters["VmHWM_kB"] = double(vmHwmKb());
    state.counters["stray_timers"] = strayTimers();
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(itemCount(*user)));
}
BENCHMARK(BM_SaveAccount)->Unit(benchmark::kMillisecond);

// The reader alone, on an already parsed document.
void BM_ReadParsedAccount(benchmark::State &state)
{
    const Json parsed = *json::parse(accountText());
    for (auto _ : state) {
        std::shared_ptr<User> user = User::fromJson(parsed);
        benchmark::DoNotOptimize(user);
    }
    state.counters["stray_timers"] = strayTimers();
}
BENCHMARK(BM_ReadParsedAccount)->Unit(benchmark::kMillisecond);

} // namespace
// The JSON text alone (parse and free), the floor under BM_LoadAccount.
namespace {
void BM_ParseOnly(benchmark::State &state)
{
    const std::string &text = accountText();
    for (auto _ : state) {
        std::optional<Json> j = json::parse(text);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
} // namespace
