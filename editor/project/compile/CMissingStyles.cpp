/*
 * Collects the style names that objects give without a resolved theme, counting the objects under
 * each name and keeping the first object and its page. It then turns each name into one
 * StyleNotInstalled diagnostic. Report calls Find itself, so it reads the pages as they stand at
 * that moment.
 */
#include "editor/project/compile/CMissingStyles.h"

#include <algorithm>
#include <string>

#include "editor/document/CCompileReport.h"
#include "editor/document/CPropertyBase.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectTheme.h"
#include "editor/project/document/CProject.h"
#include "editor/project/page/CPage.h"
#include "foundation/TextHelpers.h"

std::vector<CMissingStyles::Name> CMissingStyles::Find(const CProject& project)
{
    std::vector<Name> names;
    for (int32_t i = 0; i < project.GetPageCount(); ++i) {
        const CPage& page = project.GetPage(i);
        for (const std::unique_ptr<CEditorObject>& object : page.GetObjects()) {
            const std::u16string style = object->GetStyleName();
            // An object whose theme resolved is skipped even when it names a style. An empty name
            // asks for no theme at all.
            if (style.empty() || object->GetTheme())
                continue;
            auto known =
                std::find_if(names.begin(), names.end(), [&](const Name& name) { return name.style == style; });
            // New names go to the end, so the order is that of first appearance. The stored
            // pointers point into the project, which must outlive the returned names.
            if (known == names.end())
                known = names.insert(names.end(), Name{style, 0, object.get(), &page});
            ++known->objects;
        }
    }
    return names;
}

void CMissingStyles::Report(const CProject& project, CCompileReport& report)
{
    for (const Name& name : Find(project)) {
        const CPropertyBase* objectName = name.first->FindProperty(u"none", u"Name");
        // With three objects giving the style and a first object whose Name is Knob1, this reads
        // "3 objects, first Knob1". Without a Name property the text ends at "first ".
        const std::u16string detail = utf8ToWide(std::to_string(name.objects))
            + (name.objects == 1 ? u" object, first " : u" objects, first ")
            + (objectName ? objectName->GetValueText() : std::u16string());
        (void)report.ReportCompileSubject(CompileDiagnostic::StyleNotInstalled, *name.first, name.firstPage, name.style,
                                          detail);
    }
}
