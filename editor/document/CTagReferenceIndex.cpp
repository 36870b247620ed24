/*
 * Maps each tag row's original name to the reference compiled code uses to reach it. The mapping
 * is built once from the rows and the native string encoding. Storage rows take system storage
 * items until those run out and then fall back to local slots. Fixed and memory rows point into
 * tag memory, and local rows number local slots in row order. Lookups then go by original name,
 * and system tag names never resolve.
 */
#include "editor/document/CTagReferenceIndex.h"

#include "editor/document/CSysTag.h"
#include "editor/document/CTagType.h"
#include "foundation/target/TargetTagTypes.h"

using target::Controller;
using target::TagReference;

namespace {

// A local slot number a reference cannot hold resolves to no tag rather than to a wrapped slot.
TagReference localReference(uint32_t index, uint32_t type, uint32_t size)
{
    return TagReference::holdsAddress(index) ? TagReference::make(Controller::Local, index, type, size)
                                             : TagReference::none();
}

} // namespace

// The storage and local counters advance in row order, so reordering rows renumbers storage items
// and local slots.
CTagReferenceIndex::CTagReferenceIndex(std::span<const CTagRow> rows, uint32_t nativeEncoding)
{
    uint32_t storage = 0;
    uint32_t local = 0;
    for (const CTagRow& row : rows) {
        const int32_t slot = CTagType::Slot(row.type);
        // An unknown type name (slot below zero) is treated as the native encoding, which is then
        // replaced by the encoding this index was built with.
        uint32_t type = slot < 0 ? target::TagTypes::kNativeEncoding : uint32_t(slot);
        if (type == target::TagTypes::kNativeEncoding)
            type = nativeEncoding;
        const uint32_t size = uint32_t(row.size);
        TagReference reference;
        switch (row.address.kind) {
        case CTagAddress::Kind::Storage:
            // Storage items are integers whatever the row's type; once the kStorageItems items are
            // used, further storage rows take local slots.
            if (storage < kStorageItems) {
                reference = TagReference::make(Controller::System, kFirstStorageItem + storage++,
                                               target::TagTypes::kInteger, size);
                break;
            }
            reference = localReference(local++, type, size);
            break;
        case CTagAddress::Kind::Fixed:
            // An address the reference cannot hold names no tag: cut, it would be another tag's.
            if (TagReference::holdsAddress(row.address.start))
                reference = TagReference::make(Controller::Memory, row.address.start, type, size);
            break;
        case CTagAddress::Kind::Memory:
            // A "memory" row that found no place names no tag.
            if (row.allocated)
                reference = TagReference::make(Controller::Memory, *row.allocated, type, size);
            break;
        case CTagAddress::Kind::Local:
            reference = localReference(local++, type, size);
            break;
        }
        // The first row with a given original name wins, and rows with no original name are not
        // mapped but still use up counters.
        if (!row.originalName.empty())
            m_references.try_emplace(row.originalName, reference);
    }
}

// A system tag name gives no reference even when a row with that original name is mapped.
TagReference CTagReferenceIndex::Find(std::u16string_view originalName) const
{
    if (CSysTag::IsSystemTagName(originalName))
        return TagReference::none();
    const auto found = m_references.find(std::u16string(originalName));
    return found == m_references.end() ? TagReference::none() : found->second;
}

// Unlike Find, a system tag name counts when a row maps it.
bool CTagReferenceIndex::Contains(std::u16string_view originalName) const
{
    return m_references.contains(std::u16string(originalName));
}
