#pragma once
// The style names a project's objects give that no installed theme answers: such objects
// keep their name and draw without a theme (a slider or knob then has no travel). Each
// name is one compile warning, on the first object that gives it.

#include <cstdint>
#include <string>
#include <vector>

class CCompileReport;
class CEditorObject;
class CPage;
class CProject;

class CMissingStyles {
public:
    struct Name {
        std::u16string style;
        int32_t objects = 0;
        const CEditorObject* first = nullptr;
        const CPage* firstPage = nullptr;
    };

    // The names in the order their first objects come, page by page.
    static std::vector<Name> Find(const CProject& project);
    // "Style is not installed: <name> (N objects, first <object>)", once per name.
    static void Report(const CProject& project, CCompileReport& report);
};
