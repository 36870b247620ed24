/*
 * Holds the bytes in a DByteBuffer plus one position. Writes past the end grow the buffer, writes
 * before it overwrite, and seek keeps the position within the bytes held.
 */
#include "foundation/DMemoryStream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

bool DMemoryStream::write(const void* data, std::size_t length)
{
    if (length == 0)
        return true;
    const std::size_t end = m_position + length;
    // A length that wraps the end past SIZE_MAX fails instead of writing.
    if (end < m_position)
        return false;
    // Out of memory is thrown as any container would, so the compile reports it as such.
    if (end > m_bytes.size() && !m_bytes.resize(end))
        throw std::bad_alloc();
    std::memcpy(m_bytes.data() + m_position, data, length);
    m_position = end;
    return true;
}

std::size_t DMemoryStream::read(void* data, std::size_t length)
{
    // This cannot underflow, because seek and write keep m_position at most the size.
    const std::size_t count = std::min(length, m_bytes.size() - m_position);
    if (count != 0)
        std::memcpy(data, m_bytes.data() + m_position, count);
    m_position += count;
    return count;
}

bool DMemoryStream::seek(uint64_t position)
{
    if (position > m_bytes.size())
        return false;
    m_position = std::size_t(position);
    return true;
}

DByteBuffer DMemoryStream::take()
{
    m_position = 0;
    return std::exchange(m_bytes, {});
}
