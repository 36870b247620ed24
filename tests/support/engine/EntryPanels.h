#pragma once
// Panels for entry tests in the engine's window: an editable field and a display field of
// one memory tag, of the same size and look one above the other, so that what the edited
// field shows can be set beside what the tag's display shows. The widgets by number:
// 0 the edited field, 1 the display field, 2 a third widget to click (another editable
// numeric field, or a button that sets the string tag). EntryWindow runs one of them; the
// cut strings are entries that stop inside a character or at one the set cannot hold.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>
#include <QRect>
#include <QString>

#include "engine/primitives/DBaseObject_Text.h"
#include "engine/widgets/DCompositeObject_Field.h"
#include "foundation/target/TargetActions.h"
#include "foundation/target/TargetPage.h"
#include "foundation/target/TargetTag.h"
#include "tests/support/TargetBuilder.h"
#include "tests/support/engine/EngineWindow.h"
#include "tests/support/engine/WidgetRecords.h"

namespace vx::test::entry {

inline constexpr int32_t kWidth = 240, kHeight = 200;
inline constexpr DRect kEdited{10, 10, 230, 40}, kShown{10, 60, 230, 90}, kOther{10, 110, 230, 140},
                       kButton{10, 150, 230, 190}, kMarker{200, 160, 220, 180};
enum Widget : int32_t { Edited = 0, Shown, Other };

inline constexpr uint32_t kTagAddress = 0x40, kOtherAddress = 0x100;
inline constexpr uint32_t kPanelColour = 0xFFFFFFFFu;
// The numeric panel's one rectangle of this colour tells where the page lies on a screen.
inline constexpr uint32_t kMarkerColour = 0xFFF39C12u;

inline QRect areaOf(const DRect& rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }
inline DPoint centreOf(const DRect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

inline target::TagReference memoryTag(uint32_t address, uint32_t type, uint32_t size)
{
    return target::TagReference::make(target::Controller::Memory, address, type, size);
}

namespace detail {

inline FieldRecord field(target::WidgetType type, const target::TagReference& tag, const DRect& rect,
                         const DCompositeObject_NumericField::Format& format = {})
{
    FieldRecord record;
    record.type = type;
    record.tag = tag;
    record.format = format;
    record.rect = rect;
    target::TextStyle style;
    style.alignment = DTextDescriptor::Centre;
    record.style = style.word();
    const bool editable =
        type == target::WidgetType::EditableNumericField || type == target::WidgetType::EditableTextField;
    record.flags = target::kElementFlagVisible | (editable ? target::kElementFlagTouchable : 0);
    return record;
}

// Fields and the third widget over a white page; the page's entering actions.
template <class Widgets>
std::vector<uint8_t> panel(const Widgets& widgets, const TargetBuilder::Actions& entering)
{
    TargetBuilder builder(kWidth, kHeight, 1);
    const uint32_t font = builder.font(sansBytes());
    builder.page(uint32_t(target::PageType::Normal), -1, [&](TargetBuilder::Page& page) {
        widgets(page, font);
        page.backgroundColour(kPanelColour, kWidth, kHeight, entering);
    });
    return builder.finish();
}

} // namespace detail

// An editable and a display numeric field of tag in one format, the tag set to start when
// the page opens, an editable numeric field of another tag to click, and the marker.
inline std::vector<uint8_t> numericPanel(const DCompositeObject_NumericField::Format& format,
                                         const target::TagReference& tag, int32_t start)
{
    using target::WidgetType;
    return detail::panel(
        [&](TargetBuilder::Page& page, uint32_t font) {
            writeField(page, font, detail::field(WidgetType::EditableNumericField, tag, kEdited, format));
            writeField(page, font, detail::field(WidgetType::NumericField, tag, kShown, format));
            writeField(page, font,
                       detail::field(WidgetType::EditableNumericField,
                                     memoryTag(kOtherAddress, target::kValueType32, 4), kOther, format));
            writeRectangle(page, kMarkerColour, kMarker);
        },
        [&](target::ActionBlockWriter& block) {
            block.beginGroup(uint32_t(target::TriggerNumber::EnteringPage), 0);
            block.beginAction(uint32_t(target::ActionNumber::SetTag));
            block.writeTagArgument(tag);
            block.writeWordArgument(uint32_t(start));
        });
}

// An editable and a display text field of tag, and a button whose release sets the tag to
// buttonText.
inline std::vector<uint8_t> textPanel(const target::TagReference& tag, std::u16string_view buttonText)
{
    using target::WidgetType;
    return detail::panel(
        [&](TargetBuilder::Page& page, uint32_t font) {
            writeField(page, font, detail::field(WidgetType::EditableTextField, tag, kEdited));
            writeField(page, font, detail::field(WidgetType::TextField, tag, kShown));
            ButtonRecord button;
            button.area = kButton;
            writeButton(page, button, [&](target::ActionBlockWriter& block) {
                block.beginGroup(uint32_t(target::TriggerNumber::Release), 0);
                block.beginAction(uint32_t(target::ActionNumber::SetStringTag));
                block.writeTagArgument(tag);
                block.writeTextArgument(buttonText);
            });
        },
        {});
}

// A string entered into a string tag that held a longer value: the bytes it holds after,
// and the text both fields show.
struct CutString {
    const char* name;
    std::u16string typeName; // the tag's type in a tags file
    uint32_t type;           // its slot in the tag type table
    uint32_t size;
    std::u16string entered;
    std::vector<uint8_t> stored;
    std::u16string shown;
};

// Every byte of the tag holds this before the entry.
inline constexpr uint8_t kLongerValueByte = 'x';

namespace detail {

inline std::vector<uint8_t> bytesOf(std::initializer_list<std::string_view> parts)
{
    std::vector<uint8_t> bytes;
    for (const std::string_view part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

inline std::string repeated(std::string_view text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

inline std::u16string repeated(std::u16string_view text, int count)
{
    std::u16string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

} // namespace detail

inline std::vector<CutString> cutStrings()
{
    using detail::bytesOf;
    using detail::repeated;
    using namespace std::string_view_literals;
    const std::u16string e = u"\u00e9", euro = u"\u20ac", face = u"\U0001F600";
    const std::string e8 = "\xc3\xa9", euro8 = "\xe2\x82\xac", face8 = "\xf0\x9f\x98\x80";
    return {
        {"UTF-8, a two-byte character with one byte left", u"UTF-8", 10, 20, u"a" + repeated(e, 10),
         bytesOf({"a", repeated(e8, 9), "\0"sv}), u"a" + repeated(e, 9)},
        {"UTF-8, a three-byte character with one byte left", u"UTF-8", 10, 20, u"a" + repeated(euro, 7),
         bytesOf({"a", repeated(euro8, 6), "\0"sv}), u"a" + repeated(euro, 6)},
        {"UTF-8, a three-byte character with two bytes left", u"UTF-8", 10, 20, u"abc" + repeated(euro, 6),
         bytesOf({"abc", repeated(euro8, 5), "\0\0"sv}), u"abc" + repeated(euro, 5)},
        {"UTF-8, a four-byte character with three bytes left", u"UTF-8", 10, 20, u"a" + repeated(face, 5),
         bytesOf({"a", repeated(face8, 4), "\0\0x"sv}), u"a" + repeated(face, 4)},
        {"UTF-8 filled exactly", u"UTF-8", 10, 20, u"ab" + repeated(euro, 6), bytesOf({"ab", repeated(euro8, 6)}),
         u"ab" + repeated(euro, 6)},
        {"UTF-16BE of odd size", u"UTF-16BE", 12, 9, u"abcde", bytesOf({"\0a\0b\0c\0d\0"sv}), u"abcd"},
        {"ISO-8859-1 cannot hold the euro sign", u"ISO-8859-1", 23, 8, u"abcdefg" + euro,
         bytesOf({"abcdefg\0"sv}), u"abcdefg"},
    };
}

// The engine's window over one of these panels.
class EntryWindow : public EngineWindow {
public:
    // Enough to clear any text of these panels.
    static constexpr int kClearing = 24;

    using EngineWindow::EngineWindow;

    std::u16string textOf(Widget number)
    {
        auto* field = dynamic_cast<DCompositeObject_Field*>(project().currentPage()->widgets().at(number));
        if (!field || !field->textPrimitive()) {
            ADD_FAILURE() << "widget " << number << " is no field";
            return {};
        }
        return std::u16string(field->textPrimitive()->text().view());
    }
    // A click on the edited field, its text cleared and this typed.
    void retype(const std::u16string& text)
    {
        click(centreOf(kEdited));
        key(Qt::Key_Backspace, kClearing);
        type(QString::fromStdU16String(text));
    }
    // Every byte of the tag set to the longer value's, as the panel's memory may hold it;
    // the fields show it.
    void fillWithLongerValue(const target::TagReference& tag)
    {
        uint8_t* at = memory(tag);
        for (uint32_t i = 0; i < tag.valueSize(); ++i)
            at[i] = kLongerValueByte;
        frames(2);
    }
    // Within the focus frame the edited field keeps.
    static QRect inside(const DRect& rect) { return areaOf(rect).adjusted(2, 2, -2, -2); }
    // The two fields of the tag show this and look the same on screen.
    void expectFieldsAlike(const std::u16string& shown)
    {
        EXPECT_EQ(textOf(Edited), shown);
        EXPECT_EQ(textOf(Shown), shown);
        const QImage edited = picture(inside(kEdited));
        EXPECT_EQ(edited, picture(inside(kShown)));
        QImage blank(edited.size(), edited.format());
        blank.fill(kPanelColour);
        if (!shown.empty()) {
            EXPECT_NE(edited, blank) << "the field draws no text";
        }
    }
};

} // namespace vx::test::entry
