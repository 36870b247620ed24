#pragma once
// The names a set of things holds, for making a new one that none holds: "<prefix><n>"
// with the first free n. Built once for an operation that only adds names (a paste, a
// read), so each new name costs a few look-ups instead of a walk over all the others.

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

class CNameIndex {
public:
    void Add(std::u16string_view name) { m_names.emplace(name); }
    bool Contains(std::u16string_view name) const { return m_names.find(std::u16string(name)) != m_names.end(); }
    // prefix followed by the first number from first that no name held has. Names are
    // only added, so the numbers below the last one found stay taken and the next search
    // for the same prefix and first number goes on from there.
    std::u16string FirstFree(std::u16string_view prefix, int first);

private:
    std::unordered_set<std::u16string> m_names;
    std::map<std::pair<std::u16string, int>, int, std::less<>> m_next;
};
