// The program editor words every trigger, condition and action anew on each
// redraw. Here: the demo home's three programs (tests/data/board_description.json,
// 20 lines) on the demo account's building grown to 250 items, in Persian.
//   BM_ProgramTexts          ProgramTexts for every line (table look-ups,
//                            item and user searches, durations, templates).
//   BM_ProgramTextsBaseline  the same number of lines glued from fixed words
//                            with one search of the item list each: the
//                            least any wording must do.
// Counter lines_per_s. Run both interleaved in one process so that machine
// noise falls on both alike:
//   bench_program_texts --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true

#include "constants/json.h"
#include "models/building.h"
#include "models/item.h"
#include "models/scenario/smart_scenario.h"
#include "models/scenario/smart_scenario/program_texts.h"
#include "models/scenario/smart_scenario/smart_scenario_condition.h"
#include "models/scenario/smart_scenario/then.h"
#include "models/user.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kItems = 250;
constexpr int kYear = 2024;

Json readFixture(const char *name)
{
    // The sources sit next to the tests: bench/ and tests/data/ share a parent.
    QFile file(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../tests/data/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fixture %s missing\n", name);
        std::abort();
    }
    return json::parse(file.readAll().toStdString()).value_or(Json());
}

struct Fixture
{
    std::shared_ptr<User> account;
    std::shared_ptr<Building> home;
    std::vector<std::shared_ptr<SmartScenario>> programs;
    int lines = 0;

    Fixture()
    {
        // Reading the account arms timers, which want an application.
        static int argc = 1;
        static char name[] = "bench_program_texts";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        account = User::fromJson(readFixture("account.json"));
        for (const auto &b : account->buildings)
            if (b && b->id == 1)
                home = b;
        if (!home)
            std::abort();
        // Grown at the front, so that every search passes the extra items.
        std::vector<std::shared_ptr<Item>> extra;
        for (int i = int(home->items.size()); i < kItems; ++i) {
            auto item = std::make_shared<Item>();
            item->id = 100000 + i;
            item->setName(QStringLiteral("Extra %1").arg(i));
            extra.push_back(item);
        }
        home->items.insert(home->items.begin(), extra.begin(), extra.end());
        const Json boards = readFixture("board_description.json");
        for (const Json &board : boards.at("boards"))
            if (board.value("buildingId", 0) == 1 && board.value("main", false) && board.contains("programs"))
                for (const Json &entry : board.at("programs"))
                    programs.push_back(SmartScenario::fromJson(entry));
        for (const auto &p : programs)
            lines += 3 + int(p->triggers.size() + p->conditions.size() + p->thenList.size());
    }
};

const Fixture &fixture()
{
    static const Fixture f;
    return f;
}

void BM_ProgramTexts(benchmark::State &state)
{
    const Fixture &f = fixture();
    const Building &home = *f.home;
    for (auto _ : state) {
        for (const auto &p : f.programs) {
            benchmark::DoNotOptimize(ProgramTexts::statusString(p->active, Language::fa));
            for (const auto &c : p->triggers)
                benchmark::DoNotOptimize(ProgramTexts::conditionString(*c, true, home, Language::fa));
            for (const auto &c : p->conditions)
                benchmark::DoNotOptimize(ProgramTexts::conditionString(*c, false, home, Language::fa));
            for (const auto &t : p->thenList)
                benchmark::DoNotOptimize(ProgramTexts::delayString(*t, Language::fa)
                                         + ProgramTexts::thenString(*t, home, Language::fa));
            benchmark::DoNotOptimize(ProgramTexts::repeatInDayString(p->repeat, Language::fa));
            benchmark::DoNotOptimize(ProgramTexts::repeatCustomView(p->repeat, kYear, Language::fa).text);
        }
    }
    state.counters["lines_per_s"] = benchmark::Counter(double(f.lines), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ProgramTextsBaseline(benchmark::State &state)
{
    const Fixture &f = fixture();
    const Building &home = *f.home;
    const QString before = QStringLiteral("  ");
    const QString word = QStringLiteral(" وصل باشد ");
    const int lookFor = home.items.back()->id;
    for (auto _ : state) {
        for (int i = 0; i < f.lines; ++i) {
            QString name;
            for (const auto &item : home.items)
                if (item->id == lookFor) {
                    name = item->storedName();
                    break;
                }
            benchmark::DoNotOptimize(before + name + word);
        }
    }
    state.counters["lines_per_s"] = benchmark::Counter(double(f.lines), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_ProgramTexts);
BENCHMARK(BM_ProgramTextsBaseline);
