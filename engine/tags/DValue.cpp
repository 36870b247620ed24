/*
 * Holds one tag's value. Numbers live in m_number, and a short's meaning is in its low 16 bits.
 * Strings live in a heap buffer of m_size bytes followed by kSpareBytes, all zeroed at init. init
 * must come before other use; it frees any earlier buffer and fixes the type. assign and append
 * copy between values, converting between character sets where the types differ. compare orders a
 * value against a reference, and contentBytes finds where a string's text ends.
 */
#include "engine/tags/DValue.h"

#include <algorithm>
#include <cstring>

#include "foundation/DMemory.h"

namespace {

template <typename T>
int sign(T a, T b)
{
    // Uses only operator<, so any ordered type works.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

DValue::~DValue()
{
    releaseBuffer();
}

void DValue::releaseBuffer()
{
    dFree(m_buffer);
    m_buffer = nullptr;
}

void DValue::init(DItem* owner, uint16_t size, uint32_t type)
{
    // Frees the old buffer so re-initialising to another type does not leak it.
    releaseBuffer();
    m_owner = owner;
    m_type = type;
    m_number = 0;
    m_written = 0;
    m_size = size;
    // The numbers' sizes are fixed whatever size is passed.
    if (type == kShort)
        m_size = 2;
    else if (type == kInteger)
        m_size = 4;
    else if (isStringType(type)) {
        // setBytes and putString write only within m_size, so the spare bytes past it stay zero.
        const std::size_t bytes = std::size_t(size) + kSpareBytes;
        m_buffer = static_cast<uint8_t*>(dAlloc(bytes));
        if (m_buffer)
            std::memset(m_buffer, 0, bytes);
        else
            m_size = 0; // no room: an empty string rather than a dangling size
    }
}

void DValue::setBytes(std::span<const uint8_t> bytes)
{
    if (!m_buffer)
        return;
    // A longer input is cut at m_size and a shorter one is zero-padded. For example, size 8 with 3
    // bytes copies 3 and zeroes 5.
    const std::size_t copied = std::min<std::size_t>(bytes.size(), m_size);
    if (copied)
        std::memcpy(m_buffer, bytes.data(), copied);
    std::memset(m_buffer + copied, 0, m_size - copied);
}

int32_t DValue::shownNumber() const
{
    if (m_type == kShort)
        return int32_t(uint16_t(m_number));
    // Strings and other types show 0.
    return m_type == kInteger ? m_number : 0;
}

bool DValue::equals(const DValue& other) const
{
    if (m_type != other.m_type)
        return false;
    if (m_type == kShort)
        return uint16_t(m_number) == uint16_t(other.m_number);
    if (m_type == kInteger)
        return m_number == other.m_number;
    if (isString())
        return m_size == other.m_size && (m_size == 0 || std::memcmp(m_buffer, other.m_buffer, m_size) == 0);
    return true;
}

void DValue::assign(const DValue& source)
{
    if (this == &source)
        return;
    // Any source type up to 8 counts as a number. A short keeps the source's low 16 bits
    // sign-extended, so 65535 becomes -1. Every other pairing leaves this value as it was.
    if (m_type == kShort && source.m_type <= 8)
        m_number = int16_t(uint16_t(source.m_number));
    else if (m_type == kInteger && source.m_type <= 8)
        m_number = source.m_number;
    else if (isString() && source.isString())
        putString(source, 0);
}

void DValue::append(const DValue& source)
{
    if (this == &source)
        return;
    if (isNumber() && source.isNumber())
        m_number = int32_t(uint32_t(m_number) + uint32_t(source.m_number)); // wraps, never overflows
    else if (isString() && source.isString()) {
        // Appends at the first zero unit; a full buffer takes nothing.
        const uint32_t used = contentBytes();
        if (used < m_size)
            putString(source, used);
    }
}

void DValue::putString(const DValue& source, uint32_t offset)
{
    if (!m_buffer || !source.m_buffer || offset >= m_size)
        return;
    const uint32_t room = m_size - offset;
    // The same set copies raw bytes, cut at the room left.
    if (source.m_type == m_type) {
        // Bytes past the source's keep what they held.
        std::memcpy(m_buffer + offset, source.m_buffer, std::min<uint32_t>(source.m_size, room));
        return;
    }
    // A pair that cannot be opened leaves the buffer as it was.
    (void)convertCharset(m_type, source.m_buffer, source.m_type, m_buffer + offset, source.m_size, room);
}

uint32_t DValue::contentBytes() const
{
    const uint32_t width = DCharsetTable::unitBytes(m_type);
    uint32_t offset = 0;
    // Scans whole units only. Without a zero unit the result is the last whole-unit boundary:
    // UTF-16 with size 5 gives 4.
    for (; offset + width <= m_size; offset += width) {
        bool zero = true;
        for (uint32_t i = 0; i < width; ++i)
            zero = zero && m_buffer[offset + i] == 0;
        if (zero)
            break;
    }
    return offset;
}

int DValue::compare(const DValue& reference) const
{
    // Compared signed: 0xFFFF sorts below 1 here, although shownNumber shows it as 65535.
    if (m_type == kShort)
        return sign(int16_t(uint16_t(m_number)), int16_t(uint16_t(reference.m_number)));
    if (m_type == kInteger)
        return sign(m_number, reference.m_number);
    if (!isString() || !reference.isString())
        return 0;
    // Over the reference's size; bytes a value does not hold count as zero.
    const auto mine = bytes();
    const auto theirs = reference.bytes();
    // Runs over the reference's size, so bytes of this value past it do not count.
    for (std::size_t i = 0; i < reference.m_size; ++i) {
        const uint8_t a = i < mine.size() ? mine[i] : 0;
        const uint8_t b = i < theirs.size() ? theirs[i] : 0;
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}
