#pragma once
// The in-memory file a target binary is assembled in before it is saved or sent.

#include <cstdint>
#include <span>

#include "foundation/DByteBuffer.h"
#include "foundation/DSeekableStream.h"

class DMemoryStream : public DSeekableStream {
public:
    DMemoryStream() = default;
    explicit DMemoryStream(DByteBuffer bytes) : m_bytes(std::move(bytes)) {}

    [[nodiscard]] bool write(const void* data, std::size_t length) override;
    [[nodiscard]] std::size_t read(void* data, std::size_t length) override;
    [[nodiscard]] bool seek(uint64_t position) override;
    [[nodiscard]] uint64_t tell() const override { return m_position; }

    [[nodiscard]] std::span<const uint8_t> bytes() const { return m_bytes; }
    [[nodiscard]] std::size_t size() const { return m_bytes.size(); }
    // Hands the bytes over and leaves the stream empty.
    [[nodiscard]] DByteBuffer take();

private:
    DByteBuffer m_bytes;
    std::size_t m_position = 0;
};
