/*
 * Computes the CRC one 32-bit word at a time by table lookup. Both tables are built at compile
 * time, the nibble table from the polynomial and the byte table from the nibble table, with known
 * entries checked by static_assert. update() packs bytes into words, runs them through _feedWord()
 * and keeps the register for the next call.
 */
#include "classes/stm32_crc.h"

namespace {

constexpr STM32CRC::NibbleTable _makeTable()
{
    STM32CRC::NibbleTable table{};
    for (std::uint32_t i = 0; i < 16; ++i) {
        std::uint32_t reg = i << 28;
        // For i = 1 three shifts only move the bit up to 0x80000000; the fourth shifts it out and
        // leaves the polynomial, hence entry 1.
        for (int step = 0; step < 4; ++step)
            reg = (reg & 0x80000000u) ? (reg << 1) ^ STM32CRC::kPolynomial : (reg << 1);
        table[i] = reg;
    }
    return table;
}

constexpr STM32CRC::NibbleTable _table = _makeTable();
static_assert(_table[1] == 0x04C11DB7u);
static_assert(_table[2] == 0x09823B6Eu);
static_assert(_table[15] == 0x384FBDBDu);

// Two nibble steps make one byte step.
constexpr STM32CRC::ByteTable _makeByteTable()
{
    STM32CRC::ByteTable table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t reg = i << 24;
        reg = (reg << 4) ^ _table[reg >> 28];
        reg = (reg << 4) ^ _table[reg >> 28];
        table[i] = reg;
    }
    return table;
}

constexpr STM32CRC::ByteTable _byteTable = _makeByteTable();
static_assert(_byteTable[1] == 0x04C11DB7u);
static_assert(_byteTable[0x80] == 0x690CE0EEu);
static_assert(_byteTable[255] == 0xB1F740B4u);

// The word goes in MSB first: its top byte (the last in memory) leads.
inline std::uint32_t _feedWord(std::uint32_t reg, std::uint32_t word)
{
    reg ^= word;
    reg = (reg << 8) ^ _byteTable[reg >> 24];
    reg = (reg << 8) ^ _byteTable[reg >> 24];
    reg = (reg << 8) ^ _byteTable[reg >> 24];
    reg = (reg << 8) ^ _byteTable[reg >> 24];
    return reg;
}

} // namespace

const STM32CRC::NibbleTable &STM32CRC::table()
{
    return _table;
}

const STM32CRC::ByteTable &STM32CRC::byteTable()
{
    return _byteTable;
}

void STM32CRC::update(const std::uint8_t *data, std::size_t size)
{
    std::uint32_t reg = m_register;
    std::size_t pos = 0;
    // Assembled byte by byte: independent of host byte order and alignment.
    for (; pos + 4 <= size; pos += 4) {
        // Widened before shifting: a plain uint8_t promotes to int, where 0x80 << 24 would reach
        // the sign bit.
        const std::uint32_t word = std::uint32_t(data[pos]) | (std::uint32_t(data[pos + 1]) << 8)
            | (std::uint32_t(data[pos + 2]) << 16) | (std::uint32_t(data[pos + 3]) << 24);
        reg = _feedWord(reg, word);
    }
    if (pos < size) {
        // One to three bytes are left; a lone 0xAB becomes the word 0x000000AB.
        std::uint32_t word = 0;
        for (unsigned shift = 0; pos < size; ++pos, shift += 8)
            word |= std::uint32_t(data[pos]) << shift;
        reg = _feedWord(reg, word);
    }
    m_register = reg;
}
