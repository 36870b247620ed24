/*
 * Base of every page and page object that the editor selects and edits. It parses definition text
 * into two record lists and builds the "Properties" and "Format" containers from them, and it
 * reads and writes those containers as XML children in record order. On a read, a child that is
 * missing falls back to an older default or a copied name. It also has colour helpers and the
 * image and font collectors used while compiling. The collectors either append a resource index
 * entry at once or, while the index defers, queue work and an append for the index's flush.
 */
#include "editor/document/CSelectable.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "editor/document/CActionCompiler.h"
#include "editor/document/CDocumentHost.h"
#include "editor/document/CObjectTypeTable.h"
#include "editor/document/CResourceIndex.h"
#include "editor/document/PropertyDefinitionParser.h"
#include "editor/document/PropertyDefinitions.h"
#include "editor/document/resources/CPreparedPicture.h"
#include "foundation/DCRC32.h"
#include "foundation/TextHelpers.h"
#include "foundation/image/CWinFreeImage.h"
#include "foundation/target/TargetImage.h"
#include "foundation/text/DFontFileDescriptor.h"
#include "foundation/xml/DXMLElement.h"
#include "platform/sys/RegularFile.h"

namespace {

// Older documents lack some children; their missing values keep the behaviour those
// documents had before the defaults changed.
struct FormerDefault {
    // The first option a definition's default text names.
    std::u16string_view declared;
    // The value an older document meant when it left that child out.
    std::u16string_view former;
};

// Checked by exact match against the first option only; a default not listed here is used as
// declared.
constexpr FormerDefault kFormerDefaults[] = {
    {u"Show", u"Hide"},
    {u"By visible items", u"By item height"},
    {u"By percentage", u"By constant value"},
};

// The value a property takes when a document has no child for it: the text of its default up to
// the first list separator, swapped for the former default when listed. For example, a default
// opening with "Show" gives "Hide".
std::u16string missingValue(const CPropertyDefinition& record)
{
    // Without a separator, find returns npos and substr keeps the whole default.
    std::u16string value = record.defaultText.substr(0, record.defaultText.find(kListSeparator));
    for (const FormerDefault& former : kFormerDefaults)
        if (value == former.declared)
            return std::u16string(former.former);
    return value;
}

// Font files beyond this are refused rather than read whole into memory; no real face
// comes near it.
constexpr std::uintmax_t kMaxFontFileBytes = 256u << 20;

// The whole file, or nothing when it cannot be read.
std::vector<uint8_t> readFontFile(const std::filesystem::path& path)
{
    return RegularFile(path).ReadAll(kMaxFontFileBytes);
}

// Appends exactly one index entry for a prepared picture and returns it. An empty picture still
// appends the no-resource entry, so the index keeps one entry per collector call.
uint32_t appendPicture(DRIFFFile& target, CResourceIndex& resources, std::shared_ptr<const CPreparedPicture> picture)
{
    if (picture->empty()) {
        resources.Append(target::kNoResource);
        return target::kNoResource;
    }
    // The CRC and content let the index match equal pictures. The picture pointer goes along as
    // owner of that content, and the lambda writes the image chunk into target.
    return resources.AppendContent(CResourceIndex::Content::Image, picture->Crc(), picture, picture->Content(), [&] {
        return target::writeImageChunk(target, picture->View(), picture->Planes());
    });
}

// The font counterpart of appendPicture. A file that read as no bytes appends and returns the
// no-resource entry.
uint32_t appendFont(DRIFFFile& target, CResourceIndex& resources, std::shared_ptr<const CConversionCache::FontFile> font)
{
    if (font->bytes.empty()) {
        resources.Append(target::kNoResource);
        return target::kNoResource;
    }
    return resources.AppendContent(CResourceIndex::Content::Font, font->crc, font, font->bytes,
                                   [&] { return target::writeFontChunk(target, font->bytes); });
}

// False for a type with no row in the definition table, so unknown types get no scaling, focus or
// invisibility.
bool hasTrait(int32_t typeIndex, PropertyClassTrait trait)
{
    const CTypePropertyDefinitions* row = PropertyDefinitions::ForType(typeIndex);
    return row && (row->traits & trait) != 0;
}

} // namespace

CSelectable::CSelectable(int32_t objectTypeIndex) : m_objectTypeIndex(objectTypeIndex) {}

CSelectable::~CSelectable() = default;

void CSelectable::OnStyleChanged(std::u16string_view) {}

void CSelectable::Invalidate() {}

bool CSelectable::HasScaling() const
{
    return hasTrait(m_objectTypeIndex, TRAIT_SCALING);
}

bool CSelectable::IsFocusable() const
{
    return hasTrait(m_objectTypeIndex, TRAIT_FOCUSABLE);
}

bool CSelectable::IsInvisible() const
{
    return hasTrait(m_objectTypeIndex, TRAIT_INVISIBLE);
}

CDiagramEntityContainer* CSelectable::GetOwnerEditor() const
{
    return nullptr;
}

bool CSelectable::IsPage() const
{
    return m_objectTypeIndex == kPageObjectType;
}

// Records are appended and never cleared here, so calling this twice for a list doubles its
// records; ReplaceStyleDefinitions clears the second list first.
void CSelectable::ParsePropertyDefinitions(std::u16string_view text, DefinitionList list)
{
    if (list == DefinitionList::Second) {
        ParsePropertyDefinitionText(text, m_formatDefinitions);
        return;
    }
    // Pages get only their own text: no common part, no "Scaling" and no "Navigation".
    const bool object = !IsPage();
    if (object)
        ParsePropertyDefinitionText(PropertyDefinitions::Common(), m_definitions);
    ParsePropertyDefinitionText(text, m_definitions);
    if (object && HasScaling())
        ParsePropertyDefinitionText(PropertyDefinitions::Scaling(), m_definitions);
    if (object && IsFocusable())
        ParsePropertyDefinitionText(PropertyDefinitions::Navigation(), m_definitions);
}

// A group record opens the category that later records go into. A repeated group caption reuses
// the existing category, so its properties gather there.
void CSelectable::BuildProperties(DefinitionList list)
{
    CPropertyContainer& container = GetContainer(list);
    CPropertyCategory* category = nullptr;
    for (const CPropertyDefinition& record : GetDefinitions(list)) {
        if (record.kind == PropertyKind::Group) {
            category = container.FindCategory(record.caption);
            if (!category)
                category = container.AddCategory(CPropertyCategory::Create(record.caption));
            continue;
        }
        if (!category) // text that does not open with a group still gets a home
            category = container.AddCategory(CPropertyCategory::Create(u""));
        category->Add(std::make_unique<CPropertyBase>(this, record.kind, record.caption, record.defaultText,
                                                      record.description));
    }
    // Only a visible non-page object's first list gets the position category, and it is added
    // after the defined categories.
    if (list != DefinitionList::First || IsPage() || IsInvisible())
        return;
    // X, Y, Width and Height are integers defaulting to "0". They have no definition records, so
    // WritePropertiesXml and ReadPropertyList never touch them.
    CPropertyCategory* position = container.AddCategory(CPropertyCategory::Create(u"Position & Size"));
    const std::u16string_view captions[][2] = {
        {u"X", u"Horizontal position"}, {u"Y", u"Vertical position"}, {u"Width", u"Width"}, {u"Height", u"Height"}};
    for (const auto& caption : captions)
        position->Add(std::make_unique<CPropertyBase>(this, PropertyKind::Int, caption[0], u"0", caption[1]));
}

// A type with no table row is left with empty lists and containers. Both lists are parsed before
// either container is built.
void CSelectable::InitDefinedProperties()
{
    const CTypePropertyDefinitions* row = PropertyDefinitions::ForType(m_objectTypeIndex);
    if (!row)
        return;
    ParsePropertyDefinitions(row->classText, DefinitionList::First);
    ParsePropertyDefinitions(row->styleText, DefinitionList::Second);
    BuildProperties(DefinitionList::First);
    BuildProperties(DefinitionList::Second);
}

// The old style is taken out of the container and its records dropped before parsing. Parsing
// appends, so without the clear the old records would stay in the list.
void CSelectable::ReplaceStyleDefinitions(std::u16string_view text)
{
    m_format.RemoveStyle();
    m_formatDefinitions.clear();
    ParsePropertyDefinitions(text, DefinitionList::Second);
    BuildProperties(DefinitionList::Second);
}

CPropertyBase* CSelectable::FindProperty(std::u16string_view category, std::u16string_view caption) const
{
    return m_properties.FindProperty(category, caption);
}

// Records are walked in order while the caption of the last group is tracked, which rebuilds each
// property's category and caption. Records whose property is not in the container write no child.
void CSelectable::WritePropertiesXml(DXMLElement& element) const
{
    for (const DefinitionList list : {DefinitionList::First, DefinitionList::Second}) {
        const CPropertyContainer& container = list == DefinitionList::First ? m_properties : m_format;
        std::u16string_view category;
        for (const CPropertyDefinition& record : GetDefinitions(list)) {
            if (record.kind == PropertyKind::Group) {
                category = record.caption;
                continue;
            }
            if (const CPropertyBase* property = container.FindProperty(category, record.caption))
                element.addChild(record.key)->setText(property->GetValueText());
        }
    }
}

void CSelectable::ReadPropertiesXml(const DXMLElement& element)
{
    ReadPropertyList(element, DefinitionList::First);
    ReadPropertyList(element, DefinitionList::Second);
}

// Fills each defined property of one container from the element, matched by category and caption
// as in WritePropertiesXml. A record without a property is skipped.
void CSelectable::ReadPropertyList(const DXMLElement& element, DefinitionList list)
{
    CPropertyContainer& container = GetContainer(list);
    std::u16string_view category;
    for (const CPropertyDefinition& record : GetDefinitions(list)) {
        if (record.kind == PropertyKind::Group) {
            category = record.caption;
            continue;
        }
        CPropertyBase* property = container.FindProperty(category, record.caption);
        if (!property)
            continue;
        // Children are looked up by key alone, so the category only matters for finding the
        // property.
        const DXMLElement* child = element.getChild(record.key);
        // A page's "transparency" in the "Page" group falls back to a child named "int" when its
        // own key is absent.
        if (!child && IsPage() && record.key == u"transparency" && category == u"Page")
            child = element.getChild(u"int"); // older documents
        // The hook may rewrite text before it is stored, for example renaming imported tags inside
        // a "Data" value.
        if (child) {
            std::u16string text = child->getText();
            ApplyPropertyChangeHook(category, record.caption, text);
            property->SetValue(CPropertyValue(std::move(text)));
        } else if (record.caption == u"_Original name") {
            const CPropertyBase* name = container.FindProperty(category, u"Name");
            property->SetValue(CPropertyValue(name ? name->GetValueText() : std::u16string()));
        } else {
            // Any other missing child falls back to missingValue, so older documents keep their
            // former behaviour.
            property->SetValue(CPropertyValue(missingValue(record)));
        }
    }
}

void CSelectable::MergeProperty(std::u16string_view containerName, std::u16string_view category,
                                std::u16string_view caption, CPropertySelectedList& merged) const
{
    const CPropertyContainer* container = nullptr;
    // Any other container name leaves the pointer null and passes it to Merge.
    if (containerName == u"Properties")
        container = &m_properties;
    else if (containerName == u"Format")
        container = &m_format;
    merged.Merge(container, category, caption);
}

// A missing or empty property gives 0; stored values are clamped, so 300 gives 255 and -5 gives 0.
int32_t CSelectable::GetAppearanceInt(std::u16string_view caption) const
{
    const CPropertyBase* property = m_properties.FindProperty(u"Appearance", caption);
    if (!property || property->IsEmpty())
        return 0;
    return std::clamp(property->GetInt(), 0, 255);
}

uint32_t CSelectable::GetTargetColor(uint32_t storedColor) const
{
    return ColorToTarget(storedColor, GetAppearanceInt(u"Transparency"));
}

// Moves the stored red, green and blue bytes into ARGB order and turns transparency into alpha.
// For example, 0x00112233 with transparency 55 gives red 0x33, green 0x22, blue 0x11 and alpha
// 200, so the result is 0xC8332211. A transparency of 0 or less is opaque (255), and 255 or more
// gives alpha 0.
uint32_t CSelectable::ColorToTarget(uint32_t storedColor, int32_t transparency)
{
    // std::min keeps 255 minus the value from going negative.
    const uint32_t alpha = transparency <= 0 ? 255u : uint32_t(255 - std::min(transparency, 255));
    const uint32_t red = storedColor & 0xFF;
    const uint32_t green = (storedColor >> 8) & 0xFF;
    const uint32_t blue = (storedColor >> 16) & 0xFF;
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// A null image captures nothing, and the picture built from it is empty, so one no-resource entry
// is appended.
uint32_t CSelectable::CollectImage(DRIFFFile& target, CResourceIndex& resources, const CWinFreeImage* image)
{
    const int depth = resources.ColorDepth();
    const uint32_t flags = resources.TargetFlags();
    // Without deferring, the picture is converted and appended now and its real offset returned.
    if (!resources.Deferring())
        return appendPicture(target, resources, std::make_shared<const CPreparedPicture>(image, depth, flags));
    // The pixels are taken now, while the image lives; the rest waits for the flush,
    // unless the same pixels were drawn before in this compile.
    using DrawnPicture = CConversionCache::DrawnPicture;
    // Shared between the conversion cache, the prepare step and the append step, so it lives until
    // the last of them is done.
    auto drawn = std::make_shared<DrawnPicture>();
    if (image)
        drawn->captured = TargetPicture::Capture(*image, depth);
    CConversionCache& conversions = resources.Conversions();
    // Only a non-empty capture in a cache that reuses is kept; the CRC over its pixels is the
    // lookup key.
    const bool keep = conversions.Reuses() && !drawn->captured.empty();
    const uint32_t crc = keep ? DCRC32::ofBlock(drawn->captured.pixels) : 0;
    if (keep) {
        // Equal pixels were drawn before in this compile, so only an append is queued. Its picture
        // is the earlier capture's, already prepared or prepared by that capture's own queued
        // step.
        if (std::shared_ptr<const DrawnPicture> found = conversions.FindDrawn(drawn->captured, crc)) {
            // This aliasing pointer keeps the whole DrawnPicture alive while pointing at its
            // prepared member.
            std::shared_ptr<const CPreparedPicture> prepared(found, &found->prepared);
            resources.Defer({}, [&target, &resources, prepared] { (void)appendPicture(target, resources, prepared); });
            return target::kNoResource;
        }
        // Registered before the prepare step runs, so a later call with the same pixels finds it
        // in the lookup above.
        conversions.KeepDrawn(crc, drawn);
    }
    std::shared_ptr<const CPreparedPicture> prepared(drawn, &drawn->prepared);
    // The first lambda prepares and the second appends. Both run at the flush, and target and
    // resources are captured by reference, so both must outlive it.
    resources.Defer(
        [drawn, depth, flags, keep] {
            try {
                // A kept capture stays to be compared with later ones.
                drawn->prepared = CPreparedPicture(keep ? TargetPicture::Converted(drawn->captured)
                                                        : std::move(drawn->captured),
                                                   depth, flags);
            } catch (...) {
                // Marks the capture failed for others that share it, then rethrows so the flush
                // sees the error.
                drawn->failed = true;
                throw;
            }
        },
        [&target, &resources, prepared] { (void)appendPicture(target, resources, prepared); });
    return target::kNoResource;
}

// The picture is shared into the queued append, so it stays alive until the flush.
uint32_t CSelectable::CollectImage(DRIFFFile& target, CResourceIndex& resources,
                                   std::shared_ptr<const CPreparedPicture> picture)
{
    if (!resources.Deferring())
        return appendPicture(target, resources, std::move(picture));
    resources.Defer({}, [&target, &resources, picture] { (void)appendPicture(target, resources, picture); });
    return target::kNoResource;
}

// A missing face or an empty path appends the no-resource entry, keeping one entry per call.
uint32_t CSelectable::CollectFont(DRIFFFile& target, CResourceIndex& resources, const DFontFileDescriptor* face)
{
    if (!face || face->absPath.isEmpty()) {
        resources.Append(target::kNoResource);
        return target::kNoResource;
    }
    // The descriptor's wide path goes through UTF-8 to form the filesystem path.
    return CollectFont(target, resources, std::filesystem::path(wideToUtf8(face->absPath.view())));
}

// The file is read and its CRC taken once per path per conversion cache. Later calls with the same
// path reuse the bytes, and appendFont lets equal content share one chunk.
uint32_t CSelectable::CollectFont(DRIFFFile& target, CResourceIndex& resources, const std::filesystem::path& fontFile)
{
    CConversionCache& conversions = resources.Conversions();
    std::shared_ptr<const CConversionCache::FontFile> font = conversions.FindFont(fontFile);
    // A file that cannot be read is cached too, as empty bytes, so it is not read again and
    // appendFont appends 0 for it.
    if (!font) {
        CConversionCache::FontFile read;
        read.bytes = readFontFile(fontFile);
        read.crc = target::fontContentCrc(read.bytes);
        font = std::make_shared<const CConversionCache::FontFile>(std::move(read));
        conversions.KeepFont(fontFile, font);
    }
    // As with images, the append is queued while deferring and 0 is returned; the flush appends
    // the real entry.
    if (!resources.Deferring())
        return appendFont(target, resources, std::move(font));
    resources.Defer({}, [&target, &resources, font] { (void)appendFont(target, resources, font); });
    return target::kNoResource;
}

// Both renames may apply to one value. The script rename is called before "|| changed", so it runs
// even when the tag rename already changed the text.
bool CSelectable::ApplyPropertyChangeHook(std::u16string_view category, std::u16string_view caption,
                                          std::u16string& text)
{
    CDocumentHost& host = CDocumentHost::Get();
    bool changed = false;
    // Tag names in "Data" values are only renamed while the host is importing.
    if (category == u"Data" && host.IsImporting())
        changed = host.RenameImportedTags(text);
    if (caption == u"_Action script")
        changed = host.RenameScriptReferences(text) || changed;
    return changed;
}

// The compiler gets this object whole and reads its "_Action script" itself.
int CSelectable::CompileActions(DRIFFFile& target, CActionCompileContext& context) const
{
    return CActionCompiler(context).CompileActions(target, *this);
}
