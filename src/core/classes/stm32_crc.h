#pragma once
// The checksum the boards' microcontrollers compute in hardware: CRC-32,
// polynomial 0x04C11DB7, initial 0xFFFFFFFF, no reflection, no final XOR,
// over 32-bit little-endian words (the last word zero-filled).

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>

class STM32CRC
{
public:
    static constexpr std::uint32_t kPolynomial = 0x04C11DB7u;

    // Entry i: the register after four MSB-first shift steps starting from i
    // in the top nibble of a zero register. Eight lookups replace the 32 bit
    // steps of one word.
    using NibbleTable = std::array<std::uint32_t, 16>;
    static const NibbleTable &table();
    // Entry i: the register after eight MSB-first shift steps starting from
    // i in the top byte of a zero register. Four lookups make one word; this
    // is what update() uses, the nibble table being its definition.
    using ByteTable = std::array<std::uint32_t, 256>;
    static const ByteTable &byteTable();

    STM32CRC() = default;
    void reset() { m_register = 0xFFFFFFFFu; }
    // Each call zero-fills its own last partial word, so splitting one input
    // over several calls gives the same value only at multiples of 4 bytes.
    void update(const std::uint8_t *data, std::size_t size);
    void update(const QByteArray &data)
    {
        update(reinterpret_cast<const std::uint8_t *>(data.constData()),
               static_cast<std::size_t>(data.size()));
    }
    std::uint32_t value() const { return m_register; }

private:
    std::uint32_t m_register = 0xFFFFFFFFu;
};
