#pragma once
// The sizes the page-size box offers, in its order. The build reads this list too: it
// writes one project preset per size into the presets folder.

inline constexpr const char16_t* kRibbonPageSizes[] = {u"240x320", u"480x272", u"480x320", u"640x480",
                                                       u"800x480", u"800x600", u"1024x768"};
