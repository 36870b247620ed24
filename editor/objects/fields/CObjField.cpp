/*
 * Turns value fields into previews and compiled records. The type index picks one of three kinds.
 * Numeric fields put their digit counts, flags, scaling and access into NumericFieldWords. The
 * date-time field puts its format code and separator into DateTimeFieldWords, and text fields
 * carry only the value tag. The preview renders a sample through the same target formatting
 * routines and frames it with a hatch. Fields collect only their font and compile a text element
 * plus a placeholder.
 */
#include "editor/objects/fields/CObjField.h"

#include <algorithm>
#include <mutex>

#include "editor/objects/CObjectFonts.h"
#include "editor/objects/fields/CDateTimeFormats.h"
#include "editor/objects/shared/CHatchBrush.h"
#include "editor/objects/shared/CObjectProperty.h"
#include "editor/objects/shared/CObjectRecordWriter.h"
#include "editor/objects/text/CObjText.h"
#include "foundation/DRIFFFile.h"
#include "foundation/DString.h"
#include "foundation/target/TargetClassData.h"
#include "foundation/target/TargetFieldText.h"
#include "foundation/target/TargetPage.h"
#include "foundation/text/DRendererBitmap.h"

namespace {

constexpr std::u16string_view kAppearance = u"Appearance";
constexpr std::u16string_view kValueTag = u"Value tag";

using Type = target::WidgetType;

bool isType(int32_t index, std::initializer_list<Type> types)
{
    // True when the index equals the value of any listed widget type.
    return std::any_of(types.begin(), types.end(), [&](Type type) { return int32_t(type) == index; });
}

std::u16string listValue(const CSelectable& owner, std::u16string_view category, std::u16string_view caption)
{
    const CPropertyBase* property = owner.FindProperty(category, caption);
    // A missing property reads as empty, which equals none of the choices its callers compare
    // against.
    return property ? property->GetListValue() : std::u16string();
}

} // namespace

bool CObjField::IsNumeric() const
{
    return isType(GetObjectTypeIndex(), {Type::NumericField, Type::EditableNumericField});
}

bool CObjField::IsDateTime() const
{
    return isType(GetObjectTypeIndex(), {Type::DateTimeField});
}

// The caption is ignored: every property of a text or editable text field counts as a string tag,
// and no property of any other kind does.
bool CObjField::IsStringTagProperty(std::u16string_view) const
{
    return isType(GetObjectTypeIndex(), {Type::TextField, Type::EditableTextField});
}

void CObjField::InitProperties()
{
    CEditorObject::InitProperties();
    // The default format text is set only when the property exists, after the base initialisation.
    if (CPropertyBase* format = FindProperty(kAppearance, u"DTC format"))
        format->SetValue(CPropertyValue(CDateTimeFormats::DefaultText()));
}

void CObjField::WriteXml(DXMLElement& parent) const
{
    // Fields write their XML the way text objects do.
    CObjText::WriteTextXml(*this, parent);
}

CObjField::DigitCounts CObjField::GetDigitCounts() const
{
    // The format word holds each count in a byte: a bigger one is cut to what it holds.
    constexpr int64_t kMost = target::NumericFieldWords::kCountMask;
    const int64_t digits = CObjectProperty::Int(*this, kAppearance, u"Nr of digits", 0);
    // Decimals are clamped to 0..kMost first, and the integer digits are what "Nr of digits"
    // leaves over. So 8 digits with 3 decimals gives 5 and 3, and 2 with 3 gives 0 and 3, since a
    // negative result clamps to 0.
    const int64_t decimals = std::clamp<int64_t>(CObjectProperty::Int(*this, kAppearance, u"Nr of decimal digits", 0),
                                                 0, kMost);
    return {uint32_t(std::clamp<int64_t>(digits - decimals, 0, kMost)), uint32_t(decimals)};
}

uint32_t CObjField::GetAccessWord() const
{
    using Words = target::NumericFieldWords;
    // A field without "Accessing" is read-only. Otherwise "Read" and "Write" map to their words,
    // and any other choice maps to read-write.
    if (!FindProperty(u"Behavior", u"Accessing"))
        return Words::kAccessRead;
    const std::u16string access = listValue(*this, u"Behavior", u"Accessing");
    return access == u"Read" ? Words::kAccessRead : access == u"Write" ? Words::kAccessWrite : Words::kAccessReadWrite;
}

target::NumericFieldWords CObjField::GetNumericWords() const
{
    using Words = target::NumericFieldWords;
    const DigitCounts counts = GetDigitCounts();
    Words words;
    words.format = Words::formatWord(counts.digits, counts.decimals);
    // Leading zeros are set only for "Show"; the decimals flag follows the clamped count, so zero
    // decimals never sets it.
    words.flags = (listValue(*this, kAppearance, u"Leading zeros") == u"Show" ? Words::kFlagLeadingZeros : 0)
        | (counts.decimals > 0 ? Words::kFlagDecimals : 0);
    CObjectRecordWriter::ReadScaling(*this).ApplyTo(words);
    words.access = GetAccessWord();
    return words;
}

uint32_t CObjField::GetFormatCode() const
{
    return CDateTimeFormats::CodeOf(listValue(*this, kAppearance, u"DTC format"));
}

target::DateTimeSeparator CObjField::GetSeparator() const
{
    const CPropertyBase* property = FindProperty(kAppearance, u"Separator");
    DString text(property ? property->GetValueText() : std::u16string());
    // An empty separator becomes an empty view; a non-empty one is narrowed and handed to
    // fromText.
    const char* narrow = text.isEmpty() ? nullptr : text.toNarrow();
    return target::DateTimeSeparator::fromText(narrow ? std::string_view(narrow) : std::string_view());
}

target::DateTimeFieldWords CObjField::GetDateTimeWords() const
{
    target::DateTimeFieldWords words;
    words.formatCode = GetFormatCode();
    words.separator = GetSeparator();
    return words;
}

std::u16string CObjField::GetDateTimeSample(const std::optional<std::tm>& localTime) const
{
    const target::DateTimePattern* pattern = target::findDateTimePattern(GetFormatCode());
    if (!pattern)
        return {};
    target::DateTimeParts parts;
    // Every sample uses kSampleClock hundredths. The other parts come from the local time only for
    // patterns that show a point in time.
    parts.hundredths = kSampleClock;
    if (target::showsPointInTime(*pattern)) {
        if (!localTime)
            return std::u16string(kNoTimeText);
        parts.day = localTime->tm_mday;
        // std::tm counts months from 0 and years from 1900, so tm_mon 11 becomes month 12.
        parts.month = localTime->tm_mon + 1;
        parts.year = localTime->tm_year + 1900;
        parts.hour = localTime->tm_hour;
        parts.minute = localTime->tm_min;
        parts.second = localTime->tm_sec;
    }
    // The separator as the panel reads it back: what the compile kept of it.
    const target::DateTimeSeparator kept = GetSeparator();
    const std::string bytes(kept.text());
    DString separator;
    // A separator whose bytes fail to widen is shown as empty.
    if (!bytes.empty() && !separator.toWide(bytes.c_str()))
        separator.assign(u"");
    char16_t text[target::kDateTimeMaxLength];
    // The formatter returns the length it wrote, and the string is built from exactly that many
    // characters.
    const uint32_t length = target::formatDateTime(*pattern, separator.view(), parts, text);
    return {text, length};
}

std::u16string CObjField::GetSampleText() const
{
    if (IsNumeric()) {
        const target::NumericFieldWords words = GetNumericWords();
        char16_t text[target::kFieldNumberMaxWidth + 1];
        // The sample uses the decimals, digits and leading-zero flag read back from the packed
        // words, so it reflects the clamping done there.
        const uint32_t length =
            target::formatFieldNumber(kSampleNumber, words.decimals(), words.digits(), words.leadingZeros(), text);
        return {text, length};
    }
    if (IsDateTime()) {
        // The date-time sample uses the current local time. If localtime_r fails, no time is
        // passed, and a time-showing pattern gives kNoTimeText.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        return GetDateTimeSample(localtime_r(&now, &local) ? std::optional<std::tm>(local) : std::nullopt);
    }
    // All other fields show the fixed kSampleText.
    return std::u16string(kSampleText);
}

gfx::Surface CObjField::RenderPreview()
{
    const DSize size = GetWorkSize();
    // No area gives an empty surface.
    if (size.width <= 0 || size.height <= 0)
        return {};
    gfx::Surface picture = RenderTextPreview(GetSampleText(), size);
    // If the text cannot be rendered, a blank surface of the same size still gets the frame.
    if (!picture.isValid())
        picture = gfx::Surface(size.width, size.height);
    if (!picture.isValid())
        return {};
    // The field's extent shows on any background.
    const CHatchBrush frame(CHatchBrush::kFieldForeground, CHatchBrush::kFieldBackground);
    frame.FrameRect(picture.pixels(), gfx::Rect::fromSize(0, 0, size.width, size.height));
    return picture;
}

void CObjField::CollectImages(DRIFFFile& target, CResourceIndex& resources, const CFileFolders&)
{
    // Fields add no pictures, only the font face found for their text descriptor.
    CollectFont(target, resources, CObjectFonts::FindFace(GetTextDescriptor()));
}

int CObjField::Compile(DRIFFFile& target, CObjectCompileContext& context)
{
    CObjectRecordWriter::WriteHeader(target, *this, target::WidgetType(GetObjectTypeIndex()), context);
    // The value tag is resolved once and stored in whichever words the field kind writes.
    const target::TagReference tag = CObjectRecordWriter::ResolveTag(*this, kValueTag, context);
    if (IsNumeric()) {
        target::NumericFieldWords words = GetNumericWords();
        words.valueTag = tag;
        target::writeClassData(target, words);
    } else if (IsDateTime()) {
        target::DateTimeFieldWords words = GetDateTimeWords();
        words.valueTag = tag;
        target::writeClassData(target, words);
    } else {
        target::TextFieldWords words;
        words.valueTag = tag;
        target::writeClassData(target, words);
    }
    const CDiagramRect rect = GetRect();
    const gfx::Rect area{rect.left, rect.top, rect.right, rect.bottom};
    // The text element covers the field's page rectangle.
    CompileElement(target, target::ElementKind::Text, area, context);
    // In the place of the frame picture, which compiled fields never have.
    CompileElement(target, target::ElementKind::Placeholder, area, context);
    CObjectFonts::WarnUnloadable(*this, context);
    return 0;
}
