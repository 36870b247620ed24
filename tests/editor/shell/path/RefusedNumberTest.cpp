// A number typed into the properties pane and ended with Enter or Tab, through the real
// editor: the box shows what is stored, whether the number is taken, refused (too large
// for the box, or no number at all) or written another way ("+7" is 7).

#include <gtest/gtest.h>

#include "editor/document/CPropertyBase.h"
#include "editor/views/properties/DPropInt.h"
#include "foundation/TextHelpers.h"
#include "tests/editor/shell/path/EditorWithProject.h"

namespace {

using vx::test::EditorWithProject;

constexpr int32_t kNumericField = 3;
constexpr std::u16string_view kAppearance = u"Appearance";
constexpr std::u16string_view kDigits = u"Nr of digits";
// What a new numeric field has.
constexpr const char* kDefaultDigits = "5";

struct TypedNumber {
    const char* name;
    const char* typed;
    Qt::Key end;
    const char* stored;   // what is stored and shown after the edit
};

void PrintTo(const TypedNumber& row, std::ostream* out) { *out << row.name; }

class NumberBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e.Open());
        CEditorObject& field = e.Add(u"N", 300, 40, kNumericField);
        e.Editor().UnselectAll();
        e.Editor().SelectObject(field, true);
        e.Idle();
        ASSERT_TRUE(e.Settle());
        ASSERT_EQ(Stored(), u"5");
    }
    QLineEdit* Box()
    {
        auto* item = dynamic_cast<DPropInt*>(e.Item(kAppearance, kDigits));
        return item ? item->LineEdit() : nullptr;
    }
    std::u16string Stored() { return e.Named(u"N")->FindProperty(kAppearance, kDigits)->GetValueText(); }

    EditorWithProject e;
};

class RefusedNumber : public NumberBox, public ::testing::WithParamInterface<TypedNumber> {};

TEST_P(RefusedNumber, TheBoxShowsWhatIsStoredOnceTheEditEnds)
{
    const TypedNumber& row = GetParam();
    QLineEdit* box = Box();
    ASSERT_NE(box, nullptr);
    const uint64_t snapshots = e.View()->GetContainer().GetSnapshotCount();
    box->setFocus();
    ASSERT_TRUE(vx::test::ShellHarness::runUntil([&] { return box->hasFocus(); }));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QString::fromLatin1(row.typed));
    ASSERT_EQ(box->text(), QString::fromLatin1(row.typed)) << "the box takes the keys";
    QTest::keyClick(box, row.end);
    if (row.end == Qt::Key_Tab) {
        EXPECT_TRUE(vx::test::ShellHarness::runUntil([&] { return !box->hasFocus(); })) << "Tab moves on";
    }
    e.Idle();

    EXPECT_EQ(Stored(), utf8ToWide(row.stored));
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->text(), QString::fromLatin1(row.stored)) << "the box shows what is stored";
    const bool changed = std::string_view(row.stored) != kDefaultDigits;
    EXPECT_EQ(e.View()->GetContainer().GetSnapshotCount(), snapshots + (changed ? 1 : 0));
    EXPECT_EQ(e.Project().IsModified(), changed);
}

const TypedNumber kTypedNumbers[] = {
    {"TooLargeWithEnter", "4000000000", Qt::Key_Return, kDefaultDigits},
    {"TooLargeWithTab", "4000000000", Qt::Key_Tab, kDefaultDigits},
    {"SignAloneWithTab", "-", Qt::Key_Tab, kDefaultDigits},
    {"EmptyWithEnter", "", Qt::Key_Enter, kDefaultDigits},
    {"TakenWithEnter", "12", Qt::Key_Return, "12"},
    {"TakenWithTab", "12", Qt::Key_Tab, "12"},
    {"PlusSignWithTab", "+7", Qt::Key_Tab, "7"},
    {"LeadingZeroWithEnter", "007", Qt::Key_Return, "7"},
};

INSTANTIATE_TEST_SUITE_P(Typed, RefusedNumber, ::testing::ValuesIn(kTypedNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused number leaves the box as stored, and the next number typed is taken.
TEST_F(NumberBox, AfterARefusedNumberTheNextOneIsTaken)
{
    QLineEdit* box = Box();
    ASSERT_NE(box, nullptr);
    vx::test::typeInto(box, QStringLiteral("4000000000"));
    e.Idle();
    ASSERT_EQ(Box()->text(), QStringLiteral("5"));
    vx::test::typeInto(Box(), QStringLiteral("8"));
    e.Idle();
    EXPECT_EQ(Stored(), u"8");
    EXPECT_EQ(Box()->text(), QStringLiteral("8"));
}

} // namespace
