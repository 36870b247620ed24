/*
 * Hands out the first unused "<prefix><n>" name, remembering per prefix and start number where the
 * last search stopped.
 */
#include "editor/document/CNameIndex.h"

#include <algorithm>

namespace {

std::u16string numbered(std::u16string_view prefix, int n)
{
    std::u16string text(prefix);
    for (const char ch : std::to_string(n))
        text += char16_t(ch);
    return text;
}

} // namespace

std::u16string CNameIndex::FirstFree(std::u16string_view prefix, int first)
{
    // With "Btn1" and "Btn2" held, FirstFree(u"Btn", 1) returns "Btn3" and stores 3 for that key.
    int& next = m_next.try_emplace({std::u16string(prefix), first}, first).first->second;
    for (int n = std::max(next, first);; ++n) {
        std::u16string candidate = numbered(prefix, n);
        if (m_names.find(candidate) == m_names.end()) {
            // Not past n: the caller may not take it.
            next = n;
            return candidate;
        }
    }
}
