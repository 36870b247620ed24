/*
 * Tag rows behind the tags pane, with their edits: add, delete, duplicate, merge, move, rename and
 * changes of type, size or address. Fixed addresses are checked into a per-row warning, and memory
 * rows are allocated. A change to rows or values resets the cached reference index, which Index
 * rebuilds on the next lookup, and then notifies the listeners. Structural changes go through
 * RowsReset and cell edits through ValuesChanged.
 */
#include "editor/document/CTagsModel.h"

#include <algorithm>
#include <set>

#include "editor/document/CSysTag.h"
#include "editor/document/CTagAllocation.h"
#include "editor/document/CTagReferenceIndex.h"
#include "editor/document/CTagType.h"
#include "foundation/TextHelpers.h"
#include "foundation/target/TargetTag.h"
#include "foundation/target/TargetTagTypes.h"

namespace {

constexpr std::u16string_view kObjectTag = u"<objectTag>";

// Any column other than original name and fix name compares the display name.
const std::u16string& columnText(const CTagRow& row, TagColumn column)
{
    switch (column) {
    case TagColumn::OriginalName:
        return row.originalName;
    case TagColumn::FixName:
        return row.fixName;
    default:
        return row.name;
    }
}

// Only the first unit of a name is checked with this.
bool isLetter(char16_t unit)
{
    // Letters of the Latin-1 supplement and beyond count too, but not its signs.
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
           (unit >= 0xC0 && unit != 0xD7 && unit != 0xF7);
}

// A size below 1 (only a damaged file gives one) still occupies its start byte.
uint64_t occupiedBytes(const CTagRow& row)
{
    // Widened to 64 bits so a start near the top of the 32-bit range cannot wrap when the size is
    // added.
    return uint64_t(std::max(row.size, 1));
}

// A fixed row whose bytes do not all lie in the tag memory: the tags pane's "out of memory".
bool endsPastTagMemory(const CTagRow& row, uint32_t tagMemorySize)
{
    // For example, start 252, size 8 and memory 256 give 260 > 256, so the row is out of memory.
    return uint64_t(row.address.start) + occupiedBytes(row) > tagMemorySize;
}

} // namespace

// New string tags use UTF-8 until SetNativeEncoding says otherwise.
CTagsModel::CTagsModel() : m_nativeEncoding(target::TagTypes::kUtf8) {}

CTagsModel::~CTagsModel() = default;

// Neither revalidates warnings nor resets the index; warnings follow on the next
// ValidateAddresses.
void CTagsModel::SetTagMemorySize(uint32_t bytes)
{
    m_tagMemorySize = bytes;
}

void CTagsModel::SetNativeEncoding(uint32_t slot)
{
    m_nativeEncoding = slot;
    // References of native-encoded strings depend on the encoding, so the index is rebuilt.
    m_index.reset();
}

void CTagsModel::AddListener(CTagsModelListener& listener)
{
    m_listeners.push_back(&listener);
}

void CTagsModel::RemoveListener(CTagsModelListener& listener)
{
    std::erase(m_listeners, &listener);
}

// Calls one listener member on each registered listener, for example OnTagsEdited.
void CTagsModel::Notify(void (CTagsModelListener::*change)())
{
    // A copy, so a listener may come or go while it is told.
    for (CTagsModelListener* listener : std::vector(m_listeners))
        (listener->*change)();
}

// The index is dropped before listeners are told, so a listener that resolves tags sees the new
// rows.
void CTagsModel::RowsReset()
{
    m_index.reset();
    Notify(&CTagsModelListener::OnTagsEdited);
    Notify(&CTagsModelListener::OnTagRowsReset);
}

void CTagsModel::ValuesChanged()
{
    m_index.reset();
    Notify(&CTagsModelListener::OnTagsEdited);
    Notify(&CTagsModelListener::OnTagValuesChanged);
}

// Returns the new row's index, always the last.
int CTagsModel::AddNumericTag()
{
    m_rows.push_back(CTagRow{});
    RowsReset();
    return RowCount() - 1;
}

int CTagsModel::AddStringTag()
{
    CTagRow row;
    // The type names the native-encoding slot, so the string follows whatever encoding is set.
    row.type = CTagType::Name(target::TagTypes::kNativeEncoding);
    row.size = CTagType::kNewStringSize;
    m_rows.push_back(std::move(row));
    RowsReset();
    return RowCount() - 1;
}

// With Merge, a row with the same name that is identical is returned as it stands, and nothing is
// added or notified.
int CTagsModel::AddTag(CTagRow row, IdenticalTags identical)
{
    if (identical == IdenticalTags::Merge) {
        for (int i = 0; i < RowCount(); ++i)
            if (m_rows[std::size_t(i)].name == row.name && m_rows[std::size_t(i)].IsIdenticalTo(row))
                return i;
    }
    // An incoming row without an original name takes its display name.
    if (row.originalName.empty())
        row.originalName = row.name;
    m_rows.push_back(std::move(row));
    RowsReset();
    return RowCount() - 1;
}

// Rows are erased from the highest index down, so each erasure leaves the lower indices still
// valid. For example, {1, 3, 3} erases row 3 once and then row 1; out-of-range indices are
// ignored.
void CTagsModel::DeleteTags(std::span<const int> rows)
{
    const std::set<int, std::greater<>> doomed(rows.begin(), rows.end());
    bool removed = false;
    for (const int row : doomed) {
        if (row >= 0 && row < RowCount()) {
            m_rows.erase(m_rows.begin() + row);
            removed = true;
        }
    }
    if (removed)
        RowsReset();
}

// Each copy goes to the end, and its index is returned in the order of the request.
std::vector<int> CTagsModel::DuplicateTags(std::span<const int> rows)
{
    std::vector<int> copies;
    for (const int row : rows) {
        if (row < 0 || row >= RowCount())
            continue;
        CTagRow copy = m_rows[std::size_t(row)];
        // Uniqueness is checked against every row, source and earlier copies included, so "Tag"
        // becomes "Tag:2" and a second copy becomes "Tag:3".
        copy.name = MakeUnique(copy.name, TagColumn::Name, -1);
        copy.originalName = MakeUnique(copy.originalName, TagColumn::OriginalName, -1);
        // A copy starts without fix name or allocation, so it needs its own place in memory.
        copy.fixName.clear();
        copy.allocated.reset();
        m_rows.push_back(std::move(copy));
        copies.push_back(RowCount() - 1);
    }
    if (!copies.empty())
        RowsReset();
    return copies;
}

// True when at least one other selected row is identical to the current row.
bool CTagsModel::CanMerge(std::span<const int> selected, int current) const
{
    if (selected.size() < 2 || current < 0 || current >= RowCount())
        return false;
    const CTagRow& target = m_rows[std::size_t(current)];
    return std::any_of(selected.begin(), selected.end(), [&](int row) {
        return row != current && row >= 0 && row < RowCount() && m_rows[std::size_t(row)].IsIdenticalTo(target);
    });
}

void CTagsModel::MergeIdenticalTags(std::span<const int> selected, int current)
{
    if (!CanMerge(selected, current))
        return;
    // Copied because DeleteTags shifts the rows, which would leave a reference pointing at another
    // row.
    const CTagRow target = m_rows[std::size_t(current)];
    std::vector<CTagMerge> merges;
    std::vector<int> joined;
    for (const int row : selected) {
        if (row == current || row < 0 || row >= RowCount())
            continue;
        CTagRow& other = m_rows[std::size_t(row)];
        if (!other.IsIdenticalTo(target))
            continue;
        // Each joined row takes the target's name, and its fix name points to the target's
        // original name before the row is erased.
        other.name = target.name;
        other.fixName = target.originalName;
        merges.push_back({other.originalName, target.originalName});
        joined.push_back(row);
    }
    // DeleteTags resets rows and notifies first; then listeners get the pairs of old and surviving
    // original names for renaming references.
    DeleteTags(joined);
    for (CTagsModelListener* listener : std::vector(m_listeners))
        listener->OnTagsMerged(merges);
}

// Moves are only for a single selected row in an unsorted grid, and not past either end.
bool CTagsModel::CanMove(int row, TagMove move, GridSorting sorting, int selectedCount) const
{
    if (sorting == GridSorting::Sorted || selectedCount > 1 || row < 0 || row >= RowCount())
        return false;
    const bool towardsTop = move == TagMove::ToTop || move == TagMove::Up;
    return towardsTop ? row > 0 : row < RowCount() - 1;
}

// Returns the row's new index, or the same index when the move is refused.
int CTagsModel::Move(int row, TagMove move)
{
    if (!CanMove(row, move, GridSorting::Unsorted, 1))
        return row;
    int to = row;
    switch (move) {
    case TagMove::ToTop:
        to = 0;
        break;
    case TagMove::Up:
        to = row - 1;
        break;
    case TagMove::Down:
        to = row + 1;
        break;
    case TagMove::ToBottom:
        to = RowCount() - 1;
        break;
    }
    // Erasing first and then inserting at the target is correct both ways. For example, with 5
    // rows, moving row 1 to the bottom gives 4; after the erase 4 rows remain, so inserting at 4
    // appends.
    CTagRow moved = std::move(m_rows[std::size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    m_rows.insert(m_rows.begin() + to, std::move(moved));
    RowsReset();
    return to;
}

void CTagsModel::Clear()
{
    m_rows.clear();
    RowsReset();
}

// exceptRow lets a row keep its own text; -1 checks every row.
bool CTagsModel::IsTaken(std::u16string_view text, TagColumn column, int exceptRow) const
{
    for (int i = 0; i < RowCount(); ++i)
        if (i != exceptRow && columnText(m_rows[std::size_t(i)], column) == text)
            return true;
    return false;
}

// Appends ":2", or raises the number after the last colon, until the text is free. For example,
// "Tag:9" taken gives "Tag:10".
std::u16string CTagsModel::MakeUnique(std::u16string_view text, TagColumn column, int exceptRow) const
{
    std::u16string unique(text);
    while (IsTaken(unique, column, exceptRow)) {
        // The search starts at index 2, so a colon in the first two units does not count as a
        // suffix: "A:b" becomes "A:b:2".
        if (unique.find(u':', 2) == std::u16string::npos) {
            unique += u":2";
            continue;
        }
        const std::size_t colon = unique.rfind(u':');
        uint64_t number = 0;
        // Parsing stops at the first non-digit, so "Abc:x" counts as 0 and becomes "Abc:1". The
        // value is capped at UINT32_MAX so long digit runs cannot overflow.
        for (std::size_t i = colon + 1; i < unique.size() && unique[i] >= u'0' && unique[i] <= u'9'; ++i)
            number = std::min<uint64_t>(number * 10 + uint64_t(unique[i] - u'0'), UINT32_MAX);
        const std::string digits = std::to_string(number + 1);
        unique.resize(colon + 1);
        unique.append(digits.begin(), digits.end());
    }
    return unique;
}

bool CTagsModel::SetName(int row, std::u16string_view name)
{
    if (row < 0 || row >= RowCount())
        return false;
    // Refused when empty, not starting with a letter, taken by another row, a system tag name or
    // the object tag placeholder.
    if (name.empty() || !isLetter(name.front()) || IsTaken(name, TagColumn::Name, row) ||
        CSysTag::IsSystemTagName(name) || name == kObjectTag)
        return false;
    CTagRow& tag = m_rows[std::size_t(row)];
    // Renaming to the same name succeeds without notifying.
    if (tag.name == name)
        return true;
    tag.name = name;
    // The original name is set only once, from the first name given. Spaces become underscores, so
    // "Motor speed" gives "Motor_speed", and the result is made unique.
    if (tag.originalName.empty()) {
        std::u16string original(name);
        std::replace(original.begin(), original.end(), u' ', u'_');
        tag.originalName = MakeUnique(original, TagColumn::OriginalName, row);
    }
    ValuesChanged();
    return true;
}

void CTagsModel::SetType(int row, std::u16string_view type)
{
    if (row < 0 || row >= RowCount())
        return;
    CTagRow& tag = m_rows[std::size_t(row)];
    tag.type = type;
    // The new size is derived from the type, with the current size passed along.
    tag.size = CTagType::SizeForType(type, tag.size);
    ValidateAddresses(row);
    ValuesChanged();
}

// Numeric tags keep the size their type gives; string sizes are clamped.
void CTagsModel::SetSize(int row, int32_t size)
{
    if (row < 0 || row >= RowCount() || CTagType::IsNumeric(m_rows[std::size_t(row)].type))
        return;
    m_rows[std::size_t(row)].size = CTagType::ClampStringSize(size);
    ValidateAddresses(row);
    ValuesChanged();
}

void CTagsModel::SetAddress(int row, std::u16string_view text)
{
    if (row < 0 || row >= RowCount())
        return;
    CTagRow& tag = m_rows[std::size_t(row)];
    tag.address = CTagAddress::FromText(text);
    // A new address drops the old allocation; memory rows get a place again only through
    // AllocateMemoryTags.
    tag.allocated.reset();
    ValidateAddresses(row);
    ValuesChanged();
}

// Only fixed rows can warn. The checks run in order: out of memory first, then alignment, then
// overlap, and the first that fails sets the warning.
void CTagsModel::ValidateRow(int row)
{
    CTagRow& tag = m_rows[std::size_t(row)];
    if (tag.address.kind != CTagAddress::Kind::Fixed) {
        tag.warning.clear();
        return;
    }
    const uint64_t a = tag.address.start;
    const uint64_t s = occupiedBytes(tag);
    const uint64_t u = uint64_t(CTagType::Alignment(tag.type, tag.size));
    if (endsPastTagMemory(tag, m_tagMemorySize)) {
        tag.warning = kOutOfMemoryWarning;
        return;
    }
    // For example, start 6 with alignment 4 leaves 2, so the row is unaligned.
    if (a % u != 0) {
        tag.warning = u"nonalignment";
        return;
    }
    for (int i = 0; i < RowCount(); ++i) {
        const CTagRow& other = m_rows[std::size_t(i)];
        // Rows that already carry a warning are not used as partners, so two clashing rows do not
        // both warn.
        if (i == row || !other.warning.empty() || other.address.kind != CTagAddress::Kind::Fixed)
            continue;
        const uint64_t b = other.address.start;
        const uint64_t t = occupiedBytes(other);
        // End bytes are inclusive. For example, 4..7 against 6..7 gives 7 >= 6 and 7 >= 4, so the
        // rows overlap; 4..7 against 8..9 fails the first test.
        if (a + s - 1 >= b && b + t - 1 >= a) {
            tag.warning = u"overlapping";
            return;
        }
    }
    tag.warning.clear();
}

// The edited row is checked first. Then only rows that already warn are checked again, so a
// warning the edit resolved goes away while other rows stay as they are.
void CTagsModel::ValidateAddresses(int editedRow)
{
    if (editedRow >= 0 && editedRow < RowCount())
        ValidateRow(editedRow);
    for (int i = 0; i < RowCount(); ++i)
        if (i != editedRow && !m_rows[std::size_t(i)].warning.empty())
            ValidateRow(i);
    // Tells listeners about values only; callers follow with ValuesChanged, which resets the
    // index.
    Notify(&CTagsModelListener::OnTagValuesChanged);
}

// The allocation changes the rows' places in memory and returns its listing; the index is dropped
// because memory references come from those places.
std::u16string CTagsModel::AllocateMemoryTags()
{
    std::u16string listing = CTagAllocation::Run(m_rows, m_tagMemorySize);
    m_index.reset();
    Notify(&CTagsModelListener::OnTagValuesChanged);
    return listing;
}

int CTagsModel::FindByOriginalName(std::u16string_view name) const
{
    for (int i = 0; i < RowCount(); ++i)
        if (m_rows[std::size_t(i)].originalName == name)
            return i;
    return -1;
}

// Built on first use after any reset.
const CTagReferenceIndex& CTagsModel::Index() const
{
    if (!m_index)
        m_index = std::make_unique<CTagReferenceIndex>(m_rows, m_nativeEncoding);
    return *m_index;
}

target::TagReference CTagsModel::Resolve(std::u16string_view originalName) const
{
    return Index().Find(originalName);
}

bool CTagsModel::HasTag(std::u16string_view originalName) const
{
    return Index().Contains(originalName);
}

// An unknown original name is shown as it stands.
std::u16string CTagsModel::DisplayName(std::u16string_view originalName) const
{
    const int row = FindByOriginalName(originalName);
    return row < 0 ? std::u16string(originalName) : m_rows[std::size_t(row)].name;
}

// Empty unless the row lacks room. A memory row needs no allocation and the out-of-memory warning.
// A fixed row needs an address the reference cannot hold or bytes past tag memory.
std::u16string CTagsModel::TagMemoryShortage(std::u16string_view originalName) const
{
    const int index = FindByOriginalName(originalName);
    if (index < 0)
        return {};
    const CTagRow& row = m_rows[std::size_t(index)];
    // Carries the closing parenthesis, for example "4 bytes, tag memory 1024 bytes)", and each
    // case puts the opening one before it.
    const std::u16string sizes = utf8ToWide(std::to_string(row.size)) + u" bytes, tag memory "
        + utf8ToWide(std::to_string(m_tagMemorySize)) + u" bytes)";
    switch (row.address.kind) {
    case CTagAddress::Kind::Memory:
        if (row.allocated || row.warning != kOutOfMemoryWarning)
            return {};
        return row.name + u" (" + sizes;
    case CTagAddress::Kind::Fixed:
        if (target::TagReference::holdsAddress(row.address.start) && !endsPastTagMemory(row, m_tagMemorySize))
            return {};
        // The grid's hexadecimal digits; in a sentence the prefix says what they are.
        return row.name + u" (address 0x" + FormatHex(row.address.start, 0) + u", " + sizes;
    default:
        return {};
    }
}
