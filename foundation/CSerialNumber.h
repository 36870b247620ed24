#pragma once
// A number given to an item at its creation that no other item gets while the program
// runs: panes and commands that must find an item again after a change which may free
// it (undo, cut, a project's close) hold this number, never the item's address, which
// the allocator hands out again.

#include <cstdint>

class CSerialNumber {
public:
    CSerialNumber();
    // A copy is a new item: it gets a number of its own.
    CSerialNumber(const CSerialNumber&);
    CSerialNumber& operator=(const CSerialNumber&) { return *this; }

    uint64_t Get() const { return m_value; }

private:
    uint64_t m_value;
};
