// The program editor words every trigger, condition and action anew on each
// redraw. Here: the demo home's three programs (tests/data/board_description.json,
// 20 lines) on the demo account's building grown to 250 items, in Persian.
//   BM_ProgramTexts          ProgramTexts for every line (table look-ups,
//                            item and user searches, durations, templates).
//   BM_ProgramTextsByHand    the same sentences built by hand: each line's
//                            fixed words (taken once) glued around the names
//                            of the items it names, each name found anew by a
//                            search of the item list. Checked once to give
//                            exactly the sentences of ProgramTexts.
//   BM_ProgramTextsSideBySide the two in turn, blocks of rounds at a time, each
//                            going first every other block; counters
//                            ours_ns, hand_ns (per round, medians) and ratio,
//                            printed again at the end.
// Counter lines_per_s.
//   bench_program_texts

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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <variant>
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

// Every line of the programs, as ProgramTexts words it.
void ourLines(const Fixture &f, std::vector<QString> *out)
{
    const Building &home = *f.home;
    const auto put = [out](QString text) {
        if (out)
            out->push_back(std::move(text));
        else
            benchmark::DoNotOptimize(text);
    };
    for (const auto &p : f.programs) {
        put(ProgramTexts::statusString(p->active, Language::fa));
        for (const auto &c : p->triggers)
            put(ProgramTexts::conditionString(*c, true, home, Language::fa));
        for (const auto &c : p->conditions)
            put(ProgramTexts::conditionString(*c, false, home, Language::fa));
        for (const auto &t : p->thenList)
            put(ProgramTexts::delayString(*t, Language::fa) + ProgramTexts::thenString(*t, home, Language::fa));
        put(ProgramTexts::repeatInDayString(p->repeat, Language::fa));
        put(ProgramTexts::repeatCustomView(p->repeat, kYear, Language::fa).text);
    }
}

// One line made by hand: fixed words, and item ids whose names stand there.
using Fragment = std::variant<QString, int>;
using Recipe = std::vector<Fragment>;

// The recipe of `sentence`: cut around every building item name in it (the
// longest first, so that a name inside another is not taken alone).
Recipe recipeOf(const QString &sentence, const Building &home)
{
    std::vector<std::pair<QString, int>> names;
    for (const auto &item : home.items)
        if (item && !item->name().isEmpty())
            names.emplace_back(item->name(), item->id);
    std::sort(names.begin(), names.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    Recipe recipe;
    QString rest = sentence;
    while (!rest.isEmpty()) {
        qsizetype best = -1;
        const std::pair<QString, int> *found = nullptr;
        for (const auto &n : names) {
            const qsizetype at = rest.indexOf(n.first);
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                found = &n;
            }
        }
        if (!found) {
            recipe.emplace_back(rest);
            break;
        }
        if (best > 0)
            recipe.emplace_back(rest.left(best));
        recipe.emplace_back(found->second);
        rest = rest.mid(best + found->first.size());
    }
    return recipe;
}

QString byHand(const Recipe &recipe, const Building &home)
{
    QString line;
    for (const Fragment &fragment : recipe) {
        if (const QString *text = std::get_if<QString>(&fragment)) {
            line += *text;
            continue;
        }
        const int id = std::get<int>(fragment);
        for (const auto &item : home.items)
            if (item && item->id == id) {
                line += item->name();
                break;
            }
    }
    return line;
}

struct HandLines
{
    std::vector<Recipe> recipes;
    bool same = true;
};

// The recipes, checked to give exactly our sentences.
const HandLines &handLines()
{
    static const HandLines lines = [] {
        const Fixture &f = fixture();
        std::vector<QString> ours;
        ourLines(f, &ours);
        HandLines made;
        for (const QString &sentence : ours) {
            made.recipes.push_back(recipeOf(sentence, *f.home));
            if (byHand(made.recipes.back(), *f.home) != sentence) {
                std::fprintf(stderr, "hand-made line differs: %s\n", qPrintable(sentence));
                made.same = false;
            }
        }
        return made;
    }();
    return lines;
}

void allByHand(const Fixture &f, const HandLines &hand)
{
    for (const Recipe &recipe : hand.recipes)
        benchmark::DoNotOptimize(byHand(recipe, *f.home));
}

void BM_ProgramTexts(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state)
        ourLines(f, nullptr);
    state.counters["lines_per_s"] = benchmark::Counter(double(f.lines), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ProgramTextsByHand(benchmark::State &state)
{
    const Fixture &f = fixture();
    const HandLines &hand = handLines();
    if (!hand.same) {
        state.SkipWithError("the hand-made sentences differ");
        return;
    }
    for (auto _ : state)
        allByHand(f, hand);
    state.counters["lines_per_s"] = benchmark::Counter(double(f.lines), benchmark::Counter::kIsIterationInvariantRate);
}

double g_oursNs = 0, g_handNs = 0;

void BM_ProgramTextsSideBySide(benchmark::State &state)
{
    const Fixture &f = fixture();
    const HandLines &hand = handLines();
    if (!hand.same) {
        state.SkipWithError("the hand-made sentences differ");
        return;
    }
    constexpr int kBlock = 50;
    using Clock = std::chrono::steady_clock;
    const auto block = [&](auto &&round) {
        const auto start = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            round();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kBlock;
    };
    std::vector<double> ours, byHandNs;
    bool handFirst = false;
    for (auto _ : state) {
        if (handFirst)
            byHandNs.push_back(block([&] { allByHand(f, hand); }));
        ours.push_back(block([&] { ourLines(f, nullptr); }));
        if (!handFirst)
            byHandNs.push_back(block([&] { allByHand(f, hand); }));
        handFirst = !handFirst;
        state.SetIterationTime(ours.back() / 1e9);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    g_oursNs = median(ours);
    g_handNs = median(byHandNs);
    state.counters["ours_ns"] = g_oursNs;
    state.counters["hand_ns"] = g_handNs;
    state.counters["ratio"] = g_oursNs / g_handNs;
}

} // namespace

BENCHMARK(BM_ProgramTexts);
BENCHMARK(BM_ProgramTextsByHand);
BENCHMARK(BM_ProgramTextsSideBySide)->UseManualTime()->Iterations(200);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_handNs > 0)
        std::printf("\nprogram texts / the same sentences by hand, in turn: %.0f ns / %.0f ns = %.2fx\n",
                    g_oursNs, g_handNs, g_oursNs / g_handNs);
    return 0;
}
