#pragma once
// The property a ribbon edit or editable combo carries while it holds a text typed since
// its command last ran: the command stores it when the edit loses the focus, and until
// then no update puts another text over it.

inline constexpr const char* kRibbonEditedProperty = "ribbonEdited";
