#pragma once
// The checksum the boards' microcontrollers compute in hardware: CRC-32,
// polynomial 0x04C11DB7, initial 0xFFFFFFFF, no reflection, no final XOR,
// over 32-bit little-endian words (the last word zero-filled).

#include <cstddef>
#include <cstdint>

class STM32CRC
{
public:
    STM32CRC() = default;
    void reset() { m_register = 0xFFFFFFFFu; }
    void update(const std::uint8_t *data, std::size_t size);
    std::uint32_t value() const { return m_register; }

private:
    std::uint32_t m_register = 0xFFFFFFFFu;
};
