// Per-frame costs of a file transfer: AES-ECB over a 1040-byte frame and the
// board CRC over a 1024-byte chunk, with a plain byte-wise 256-entry-table CRC
// of the same checksum (written here, one byte fed per step) as the reference. BM_CrcSideBySide1024 runs the two
// CRCs in turn, blocks of chunks at a time, and gives crc_ns, reference_ns
// (per chunk, medians of the blocks) and the ratio, printed again at the end.

#include "classes/cipher.h"
#include "classes/stm32_crc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Times AES and CRC work on buffers of repeatable pseudo-random bytes that _frame builds before
// the timed loops. The CRC benchmarks first ask _referenceAgrees, which compares STM32CRC with the
// table-driven reference once, and skip themselves with an error on a mismatch. The side-by-side
// benchmark leaves its two medians and their ratio in namespace variables, so main can print them
// only after the benchmarks have run.
QByteArray _frame(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    std::mt19937 random(1234);
    // The fixed seed gives the same bytes on each call, so a shorter frame is a prefix of a longer
    // one. The loop writes every byte, which is why the buffer may start uninitialized.
    for (auto &b : bytes)
        b = char(random() & 0xFF);
    return bytes;
}

const QString _key = QStringLiteral("000102030405060708090a0b0c0d0e0f");

// Byte-wise form of the same CRC: the little-endian word is fed MSB-first,
// so its bytes go in from the last to the first.
std::array<std::uint32_t, 256> _makeByteTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        // Entry i is the register left after shifting byte i out of the top. For i = 1, seven
        // shifts turn 0x01000000 into 0x80000000 and the eighth drops that bit and XORs the
        // polynomial in, so table[1] equals kPolynomial.
        std::uint32_t reg = i << 24;
        for (int step = 0; step < 8; ++step)
            reg = (reg & 0x80000000u) ? (reg << 1) ^ STM32CRC::kPolynomial : (reg << 1);
        table[i] = reg;
    }
    return table;
}

const std::array<std::uint32_t, 256> _byteTable = _makeByteTable();

inline std::uint32_t _byteStep(std::uint32_t reg, std::uint8_t byte)
{
    // Both operands of the index are at most 255, so it stays inside the table. With reg
    // 0xFFFFFFFF and byte 0xFF the index is 0, and the result is 0xFFFFFF00.
    return (reg << 8) ^ _byteTable[(reg >> 24) ^ byte];
}

// Bytes 01 02 03 04 are fed as 04, 03, 02, 01. An empty input returns reg unchanged. Input may be
// split over several calls only at multiples of four, because each call pads its own tail.
std::uint32_t _referenceCrc(std::uint32_t reg, const std::uint8_t *data, std::size_t size)
{
    std::size_t pos = 0;
    for (; pos + 4 <= size; pos += 4) {
        reg = _byteStep(reg, data[pos + 3]);
        reg = _byteStep(reg, data[pos + 2]);
        reg = _byteStep(reg, data[pos + 1]);
        reg = _byteStep(reg, data[pos]);
    }
    if (pos < size) {
        // One to three leftover bytes become a zero-padded word: a lone AA is fed as 00, 00, 00,
        // AA. The recursive call gets exactly four bytes, so it goes no deeper.
        std::uint8_t word[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; pos < size; ++pos, ++i)
            word[i] = data[pos];
        reg = _referenceCrc(reg, word, 4);
    }
    return reg;
}

// Checked once, before the first CRC measurement: the reference must give
// exactly the checksum under test, for every length (partial words included).
bool _referenceAgrees()
{
    // The static keeps the verdict, so later benchmarks reuse it, a failure included.
    static const bool agrees = [] {
        // 1031 is 257 words plus 3 bytes, so the lengths cover the benchmarked 1024 and every tail
        // size.
        const QByteArray data = _frame(1031);
        const auto *bytes = reinterpret_cast<const std::uint8_t *>(data.constData());
        for (std::size_t size = 0; size <= std::size_t(data.size()); ++size) {
            STM32CRC crc;
            crc.update(bytes, size);
            // At length 0 this compares only the starting values, a fresh STM32CRC against
            // 0xFFFFFFFF.
            if (crc.value() != _referenceCrc(0xFFFFFFFFu, bytes, size)) {
                std::fprintf(stderr, "reference CRC differs at length %zu\n", size);
                return false;
            }
        }
        std::fprintf(stderr, "reference CRC agrees with STM32CRC for lengths 0..%lld\n",
                     static_cast<long long>(data.size()));
        return true;
    }();
    return agrees;
}

void BM_CipherEncrypt1040(benchmark::State &state)
{
    const Cipher cipher(_key);
    const QByteArray frame = _frame(1040);
    for (auto _ : state) {
        // The result is created and destroyed inside the loop, so its memory handling counts in
        // the time.
        QByteArray out = cipher.encrypt(frame);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * frame.size());
}
BENCHMARK(BM_CipherEncrypt1040);

void BM_CipherDecrypt1040(benchmark::State &state)
{
    const Cipher cipher(_key);
    const QByteArray frame = cipher.encrypt(_frame(1024)); // 1040 bytes, whole blocks
    for (auto _ : state) {
        QByteArray out = cipher.decryptBytes(frame);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * frame.size());
}
BENCHMARK(BM_CipherDecrypt1040);

void BM_Stm32CrcUpdate1024(benchmark::State &state)
{
    if (!_referenceAgrees()) {
        state.SkipWithError("reference CRC disagrees");
        return;
    }
    const QByteArray chunk = _frame(1024);
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(chunk.constData());
    for (auto _ : state) {
        STM32CRC crc;
        // Makes the compiler treat the input as unknown in each pass, so it cannot compute the
        // checksum once and reuse it.
        benchmark::DoNotOptimize(bytes);
        crc.update(bytes, std::size_t(chunk.size()));
        benchmark::DoNotOptimize(crc.value());
    }
    state.SetBytesProcessed(state.iterations() * chunk.size());
}
BENCHMARK(BM_Stm32CrcUpdate1024);

void BM_ReferenceByteTableCrc1024(benchmark::State &state)
{
    if (!_referenceAgrees()) {
        state.SkipWithError("reference CRC disagrees");
        return;
    }
    const QByteArray chunk = _frame(1024);
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(chunk.constData());
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes);
        std::uint32_t value = _referenceCrc(0xFFFFFFFFu, bytes, std::size_t(chunk.size()));
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * chunk.size());
}
BENCHMARK(BM_ReferenceByteTableCrc1024);

// These stay 0 when a filter leaves the side-by-side benchmark out or it is skipped, and main then
// prints no summary.
double _crcRatio = 0, _crcNs = 0, _referenceNs = 0;

void BM_CrcSideBySide1024(benchmark::State &state)
{
    if (!_referenceAgrees()) {
        state.SkipWithError("reference CRC disagrees");
        return;
    }
    // Two clock reads are spread over 200 chunks: a block of 20000 ns counts as 100 ns per chunk.
    constexpr int kBlock = 200;
    const QByteArray chunk = _frame(1024);
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(chunk.constData());
    using Clock = std::chrono::steady_clock;
    const auto crcBlock = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            STM32CRC crc;
            benchmark::DoNotOptimize(bytes);
            crc.update(bytes, std::size_t(chunk.size()));
            benchmark::DoNotOptimize(crc.value());
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kBlock;
    };
    const auto referenceBlock = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            benchmark::DoNotOptimize(bytes);
            std::uint32_t value = _referenceCrc(0xFFFFFFFFu, bytes, std::size_t(chunk.size()));
            benchmark::DoNotOptimize(value);
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kBlock;
    };
    std::vector<double> ours, reference;
    bool referenceFirst = false;
    for (auto _ : state) {
        // The order flips on every iteration, so neither CRC always gains or suffers from running
        // second.
        if (referenceFirst)
            reference.push_back(referenceBlock());
        ours.push_back(crcBlock());
        if (!referenceFirst)
            reference.push_back(referenceBlock());
        referenceFirst = !referenceFirst;
        // Manual time takes seconds. Only the CRC under test is reported, per chunk, although the
        // iteration also runs the reference block.
        state.SetIterationTime(ours.back() / 1e9);
    }
    // Takes a copy, so sorting leaves the samples in order. It needs at least one sample; with 500
    // it picks index 250, the upper of the two middle values.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    _crcNs = median(ours);
    _referenceNs = median(reference);
    // Below 1 means STM32CRC is the faster one.
    _crcRatio = _crcNs / _referenceNs;
    state.counters["crc_ns"] = _crcNs;
    state.counters["reference_ns"] = _referenceNs;
    state.counters["ratio"] = _crcRatio;
}
BENCHMARK(BM_CrcSideBySide1024)->UseManualTime()->Iterations(500);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so anything left over stops the run
    // before a measurement.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (_crcRatio > 0)
        std::printf("\nCRC of a 1024-byte chunk / the byte-table reference, in turn: %.1f ns / %.1f ns = %.2fx\n",
                    _crcNs, _referenceNs, _crcRatio);
    return 0;
}
