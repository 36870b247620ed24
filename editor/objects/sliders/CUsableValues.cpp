/*
 * Brings compile values into a range the panel can use. Each correction warns through the record
 * writer as ValueClamped.
 */
#include "editor/objects/sliders/CUsableValues.h"

#include <algorithm>
#include <climits>

#include "editor/objects/shared/CObjectRecordWriter.h"

uint32_t CUsableValues::AtLeastOne(const CEditorObject& object, std::u16string_view caption, int64_t value,
                                   CObjectCompileContext& context)
{
    // Values above UINT32_MAX are capped without a warning.
    if (value >= 1)
        return uint32_t(std::min<int64_t>(value, UINT32_MAX));
    Warn(object, caption, context);
    return 1;
}

void CUsableValues::Range(const CEditorObject& object, int32_t& minimum, int32_t& maximum, CObjectCompileContext& context)
{
    // A maximum below the minimum runs the other way; only no range at all cannot be used.
    if (maximum != minimum)
        return;
    Warn(object, u"Maximum value", context);
    // Equal bounds of 5 become 5 and 6. At INT32_MAX the minimum moves down to INT32_MAX − 1
    // instead, so nothing overflows.
    if (minimum < INT32_MAX)
        maximum = minimum + 1;
    else
        minimum = maximum - 1;
}

void CUsableValues::Warn(const CEditorObject& object, std::u16string_view caption, CObjectCompileContext& context)
{
    CObjectRecordWriter::Warn(object, CompileDiagnostic::ValueClamped, u"object property", caption, context);
}
