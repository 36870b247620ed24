/*
 * Numbers come from one shared atomic counter, so the first item gets 1 and each copy draws a
 * fresh number.
 */
#include "foundation/CSerialNumber.h"

#include <atomic>

namespace {

// 0 stays free for "none".
std::atomic<uint64_t> lastSerial{0};

} // namespace

CSerialNumber::CSerialNumber() : m_value(lastSerial.fetch_add(1, std::memory_order_relaxed) + 1) {}

CSerialNumber::CSerialNumber(const CSerialNumber&) : CSerialNumber() {}
