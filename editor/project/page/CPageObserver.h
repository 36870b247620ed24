#pragma once
// The page editor a page is open in hears of background changes through this, so it
// repaints or reloads its background, and of a new page size, which its paper takes.

#include <cstdint>

class CPage;

class CPageObserver {
public:
    virtual ~CPageObserver() = default;
    virtual void OnBackgroundChanged(const CPage& page) = 0;
    virtual void OnPageSizeChanged(int32_t /*width*/, int32_t /*height*/) {}
};
