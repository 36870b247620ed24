/*
 * Compiles and previews list boxes and dynamic list boxes. CollectImages must run before Compile.
 * It adds three item-frame entries in state order, then for a list box one picture per item title,
 * and for a dynamic list box the font. Compile takes the three frames as the row, selected and
 * focused backgrounds, then as many row pictures as were collected. The preview and the compiled
 * pictures share one item height from ItemHeight.
 */
#include "editor/objects/lists/CObjListBox.h"

#include <algorithm>

#include "editor/objects/CObjectCompileContext.h"
#include "editor/objects/CObjectFonts.h"
#include "editor/objects/shared/CItemFrames.h"
#include "editor/objects/shared/CObjectPicture.h"
#include "editor/objects/shared/CObjectProperty.h"
#include "editor/objects/shared/CObjectRecordWriter.h"
#include "editor/objects/shared/CStyledObjectXml.h"
#include "foundation/DRIFFFile.h"
#include "foundation/TextHelpers.h"
#include "foundation/target/TargetClassData.h"
#include "foundation/target/TargetListBoxWords.h"
#include "foundation/target/TargetPage.h"
#include "foundation/text/DRendererBitmap.h"
#include "platform/gfx/DeviceContext.h"

namespace {

constexpr int32_t kListBox = int32_t(target::WidgetType::Listbox);
constexpr int32_t kDynamicListBox = int32_t(target::WidgetType::DynamicListbox);
// The row the page view shows as selected.
constexpr int32_t kPreviewSelectedRow = 1;

} // namespace

bool CObjListBox::HasMultiLineText() const
{
    // Only the list box with fixed titles edits multi-line text.
    return GetObjectTypeIndex() == kListBox;
}

bool CObjListBox::IsStringTagProperty(std::u16string_view caption) const
{
    // Only the dynamic list box reads its items from a string tag.
    return GetObjectTypeIndex() == kDynamicListBox && caption == u"Text list tag";
}

bool CObjListBox::IsWritableTagProperty(std::u16string_view caption) const
{
    // Both types write the selected index to "Value tag".
    return caption == u"Value tag";
}

int32_t CObjListBox::ItemHeight(int32_t objectHeight) const
{
    const CPropertyBase* form = FindProperty(u"Appearance", u"Item size form");
    const std::u16string choice = form ? form->GetListValue() : std::u16string();
    int64_t height = 0;
    // A form whose fourth unit is 'v' divides the object among the "Visible items". For example,
    // an object 100 high with 3 visible items gives rows 33 high, and 0 visible items counts as 1,
    // giving 100. Any other form uses "Item height".
    if (choice.size() > 3 && choice[3] == u'v') {
        const CPropertyBase* visible = FindProperty(u"Appearance", u"Visible items");
        const int32_t items = visible ? visible->GetInt() : 0;
        height = objectHeight / std::max(items, 1);
    } else if (const CPropertyBase* item = FindProperty(u"Appearance", u"Item height")) {
        height = item->GetInt();
    }
    // At most the object, but never below the smallest item, even in a smaller object.
    height = std::min<int64_t>(height, objectHeight);
    // For example, an "Item height" of 200 in an object 60 high gives 60, and an object 3 high
    // gives 5.
    return int32_t(std::max<int64_t>(height, kMinimumItemHeight));
}

int32_t CObjListBox::GetListItemHeight() const
{
    return ItemHeight(GetWorkSize().height);
}

uint32_t CObjListBox::SeparatorWord() const
{
    const CPropertyBase* separator = FindProperty(u"Behavior", u"Text list separator");
    const std::u16string text = separator ? separator->GetValueText() : std::u16string();
    // The first UTF-16 unit becomes the word; for example, ";" gives 59.
    return text.empty() ? kEmptySeparator : uint32_t(text.front());
}

gfx::Surface CObjListBox::RenderPreview()
{
    const DSize size = GetWorkSize();
    CObjectPicture preview(size, PictureAlpha::Premultiplied);
    if (!preview.IsValid())
        return {};
    gfx::Surface& picture = preview.Surface();
    const int32_t itemHeight = ItemHeight(size.height);
    (void)CItemFrames::DrawRows(*this, picture.pixels(), itemHeight, [](int32_t row) {
        // Row 1 is drawn with the selected state bit set, and every other row in the plain state.
        return CItemFrames::kItemPart | (row == kPreviewSelectedRow ? 1 : 0);
    });
    const std::vector<std::u16string> titles =
        GetObjectTypeIndex() == kListBox ? ItemTitles() : std::vector<std::u16string>{};
    // The row's top is computed in 64 bits, and rows are drawn while their top lies inside the
    // object, so the last row may be cut off.
    for (int32_t index = 0; index * int64_t(itemHeight) < size.height; ++index) {
        const gfx::Rect row = gfx::Rect::fromSize(0, index * itemHeight, size.width, itemHeight);
        std::u16string text;
        if (GetObjectTypeIndex() == kListBox) {
            if (std::size_t(index) < titles.size())
                text = titles[std::size_t(index)];
        } else {
            // Placeholder labels are numbered from 1.
            text = u"Dynamic text " + utf8ToWide(std::to_string(index + 1));
        }
        const gfx::Surface label = RenderTextPreview(text, {size.width, itemHeight});
        // A label that cannot be rendered leaves the row's frame alone.
        if (!label.isValid())
            continue;
        // The label is blended over the frame so the frame shows through its clear parts.
        gfx::DeviceContext dc(picture);
        (void)dc.alphaBlend(row, label.pixels(), gfx::Rect::fromSize(0, 0, size.width, itemHeight));
    }
    return preview.TakeSurface();
}

bool CObjListBox::ReadXml(const DXMLElement& element)
{
    return CStyledObjectXml::Read(*this, element);
}

void CObjListBox::WriteXml(DXMLElement& parent) const
{
    CStyledObjectXml::Write(*this, parent, FontChildren::BeforeStyle);
}

std::vector<std::u16string> CObjListBox::ItemTitles() const
{
    const CPropertyBase* titles = FindProperty(u"Behavior", u"Item titles");
    // An empty or missing "Maximum items" counts as 0.
    const int64_t wanted = CObjectProperty::Count(*this, u"Appearance", u"Maximum items", 0, 0);
    return CObjectProperty::Tokens(titles ? titles->GetValueText() : std::u16string(), ListTokens::EndedBy,
                                   std::size_t(wanted));
}

void CObjListBox::CollectImages(DRIFFFile& target, CResourceIndex& resources, const CFileFolders&)
{
    const DSize item{GetWorkSize().width, GetListItemHeight()};
    const PictureAlpha alpha = CObjectPicture::AlphaOf(resources.TargetFlags());
    // States are collected 0, 1, 2, in the order Compile takes them as row, selected and
    // focused-selected backgrounds.
    for (int32_t state = 0; state < kFrameStates; ++state) {
        CObjectPicture frame(item, alpha);
        const gfx::Rect whole = gfx::Rect::fromSize(0, 0, item.width, item.height);
        // A frame the theme does not draw is an empty entry.
        if (CItemFrames::DrawFrame(*this, frame.Surface().pixels(), whole, CItemFrames::kShapeFrame,
                                   CItemFrames::kItemPart | state))
            frame.Collect(target, resources);
        else
            CollectImage(target, resources, nullptr);
    }
    if (GetObjectTypeIndex() == kListBox) {
        // Reset on each collection, and every title adds one entry, even a blank one, so Compile
        // takes exactly this many rows.
        m_collectedItems = 0;
        for (const std::u16string& title : ItemTitles()) {
            CObjectPicture picture(item, alpha);
            // A title without text, or without fonts, is a clear row.
            if (gfx::Surface text = RenderTextPreview(title, item); text.isValid() && picture.IsValid()) {
                gfx::DeviceContext dc(picture.Surface());
                (void)dc.bitBlt({0, 0}, text.pixels(), gfx::Rect::fromSize(0, 0, item.width, item.height));
            }
            picture.Collect(target, resources);
            ++m_collectedItems;
        }
        // A list box returns here because its titles are already pictures, so only a dynamic list
        // box collects a font.
        return;
    }
    CollectFont(target, resources, CObjectFonts::FindFace(GetTextDescriptor()));
}

int CObjListBox::Compile(DRIFFFile& target, CObjectCompileContext& context)
{
    CObjectRecordWriter::WriteHeader(target, *this, target::WidgetType(GetObjectTypeIndex()), context);
    // Items are never lower than the smallest item, so only a list of no width has no pictures.
    if (!CObjectPicture::IsDrawable({GetWorkSize().width, GetListItemHeight()}))
        CObjectRecordWriter::Warn(*this, CompileDiagnostic::EmptyPicture, u"object property", u"Width", context);
    target::ListboxBackgroundWords backgrounds;
    // These three reads must stay before the rows, matching the order the frames were collected.
    backgrounds.row = context.resources.TakeNext();
    backgrounds.selected = context.resources.TakeNext();
    backgrounds.focusedSelected = context.resources.TakeNext();
    if (GetObjectTypeIndex() == kListBox) {
        target::ListboxClassData data;
        data.backgrounds = backgrounds;
        data.head.count = m_collectedItems;
        for (uint32_t i = 0; i < m_collectedItems; ++i)
            data.rows.push_back(context.resources.TakeNext());
        data.selectionTag = CObjectRecordWriter::ResolveTag(*this, u"Value tag", context);
        target::writeClassData(target, data);
    } else {
        target::DynamicListboxClassData data;
        data.backgrounds = backgrounds;
        data.words.separator = SeparatorWord();
        data.words.itemsTag = CObjectRecordWriter::ResolveTag(*this, u"Text list tag", context);
        data.words.selectionTag = CObjectRecordWriter::ResolveTag(*this, u"Value tag", context);
        target::writeClassData(target, data);
    }
    const CDiagramRect area = GetRect();
    const gfx::Rect rect{area.left, area.top, area.right, area.bottom};
    CompileElement(target, target::ElementKind::ScrollingList, rect, context);
    if (GetObjectTypeIndex() == kDynamicListBox) {
        // The items' text template: the panel copies its font into the list and never draws it.
        CompileElement(target, target::ElementKind::Text, rect, context);
        // The template element is counted separately, apart from the page's other elements.
        ++context.uncountedElements;
    }
    // A dynamic list draws its items on the panel, with the font collected for it.
    if (GetObjectTypeIndex() != kListBox
        || std::ranges::any_of(ItemTitles(), [](const std::u16string& title) { return !title.empty(); }))
        CObjectFonts::WarnUnloadable(*this, context);
    return 0;
}
