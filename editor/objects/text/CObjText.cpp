/*
 * Turns a text or message-field object into pictures and a compiled record. PictureTexts lists
 * what to draw, CollectImages renders each entry through RenderText and registers the valid
 * pictures with the resource index, and it counts them and notes whether any were skipped or held
 * text. Compile reads those three fields back to choose between an empty record, a static text and
 * a message field. CollectImages must therefore run before Compile for the same object, since
 * Compile takes exactly as many images from the context as the collection registered.
 * RenderPreview shows only the first text, in the font colour.
 */
#include "editor/objects/text/CObjText.h"

#include "editor/document/CPropertyBase.h"
#include "editor/document/CResourceIndex.h"
#include "editor/objects/CObjectCompileContext.h"
#include "editor/objects/CObjectFonts.h"
#include "editor/objects/shared/CObjectPicture.h"
#include "editor/objects/shared/CObjectProperty.h"
#include "editor/objects/shared/CObjectRecordWriter.h"
#include "foundation/DRIFFFile.h"
#include "foundation/target/TargetClassData.h"
#include "foundation/target/TargetTextWords.h"
#include "foundation/xml/DXMLElement.h"

namespace {

// The object type index that IsMessageField compares against; every other index takes the
// text-and-colours path in PictureTexts.
constexpr int32_t kMessageFieldType = 8;
constexpr std::u16string_view kAppearance = u"Appearance";
constexpr std::u16string_view kBehavior = u"Behavior";

// Gives the property's value text, or an empty string when the object has no property with this
// category and caption, so callers treat a missing property like an empty one.
std::u16string valueOf(const CSelectable& owner, std::u16string_view category, std::u16string_view caption)
{
    const CPropertyBase* property = owner.FindProperty(category, caption);
    return property ? property->GetValueText() : std::u16string();
}

} // namespace

bool CObjText::IsMessageField() const
{
    return GetObjectTypeIndex() == kMessageFieldType;
}

void CObjText::WriteXml(DXMLElement& parent) const
{
    WriteTextXml(*this, parent);
}

void CObjText::WriteTextXml(const CEditorObject& object, DXMLElement& parent)
{
    DXMLElement* element = parent.addChild(u"object");
    element->addChild(u"type")->setText(object.GetTypeName());
    object.WritePropertiesXml(*element);
    object.WriteFont(*element);
    object.WritePosition(*element);
}

std::vector<CObjText::PictureText> CObjText::PictureTexts() const
{
    std::vector<PictureText> pictures;
    // A message field makes one picture per message token, each with an empty colour text, which
    // means the font colour.
    if (IsMessageField()) {
        // Not above 0, or empty, counts one message.
        const int64_t wanted = CObjectProperty::Count(*this, kBehavior, u"Nr of text messages", 1, 1);
        for (std::u16string& message : CObjectProperty::Tokens(valueOf(*this, kBehavior, u"Text messages"),
                                                               ListTokens::EndedBy, std::size_t(wanted)))
            pictures.push_back({std::move(message), {}});
        return pictures;
    }
    // An empty text shows nothing: the object compiles to a record the engine skips.
    const std::u16string text = valueOf(*this, kAppearance, u"Text");
    if (text.empty())
        return pictures;
    // The first picture is always the text in the font colour, so a text without colour states
    // still compiles as a single picture.
    pictures.push_back({text, {}});
    // The plain picture, then one per extra colour while at most "Nr of color states"
    // pictures have been made.
    const int64_t states = CObjectProperty::Count(*this, kBehavior, u"Nr of color states", 0, 0);
    // A count of 0 or below skips the colour list entirely, leaving only the plain picture.
    if (states > 0)
        for (std::u16string& colour : CObjectProperty::Tokens(valueOf(*this, kBehavior, u"Extra text colors"),
                                                              ListTokens::Split, std::size_t(states)))
            pictures.push_back({text, std::move(colour)});
    return pictures;
}

gfx::Surface CObjText::RenderText(const PictureText& picture) const
{
    const DSize size = GetWorkSize();
    // Without a drawable size, this returns an empty surface rather than the cleared picture
    // below.
    if (!CObjectPicture::IsDrawable(size))
        return {};
    // The colour text goes straight to the preview renderer; an empty one draws in the font
    // colour.
    gfx::Surface drawn = RenderTextPreview(picture.text, size, picture.colorText);
    // An empty message, or a text no face can draw, is a clear picture: it keeps its place.
    return drawn.isValid() ? std::move(drawn) : gfx::Surface(size.width, size.height);
}

void CObjText::CollectImages(DRIFFFile& target, CResourceIndex& resources, const CFileFolders&)
{
    // Compile reads these three fields, so they are reset first; stale values from an earlier
    // collection would pick the wrong record or give wrong warnings.
    m_pictureCount = 0;
    m_pictureSkipped = false;
    m_textDrawn = false;
    // One alpha form, taken from the target's flags, is used for every picture of this object.
    const PictureAlpha alpha = CObjectPicture::AlphaOf(resources.TargetFlags());
    for (const PictureText& text : PictureTexts()) {
        const CObjectPicture picture = CObjectPicture::Adopt(RenderText(text), alpha);
        // A picture that did not adopt is neither registered nor counted, but it sets the size
        // warning that Compile gives.
        if (!picture.IsValid()) {
            m_pictureSkipped = true;
            continue;
        }
        picture.Collect(target, resources);
        ++m_pictureCount;
        // Only a picture that holds non-empty text asks for the font warning; empty messages do
        // not.
        m_textDrawn = m_textDrawn || !text.text.empty();
    }
}

int CObjText::Compile(DRIFFFile& target, CObjectCompileContext& context)
{
    // The warnings come first and are given even when the object then writes an empty record.
    if (m_pictureSkipped)
        CObjectRecordWriter::Warn(*this, CompileDiagnostic::EmptyPicture, u"object size",
                                  CObjectRecordWriter::SizeText(GetWorkSize()), context);
    if (m_textDrawn)
        CObjectFonts::WarnUnloadable(*this, context);
    // With no registered picture (an empty text, or every picture skipped), an empty record stands
    // in and nothing is taken from the resources.
    if (m_pictureCount == 0) {
        CObjectRecordWriter::WriteEmptyRecord(target);
        return 0;
    }
    const CDiagramRect bounds = GetRect();
    const gfx::Rect rect{bounds.left, bounds.top, bounds.right, bounds.bottom};
    // Several pictures compile as a message field whatever the object's row; for example, a text
    // with 2 colour states gives 3 pictures.
    if (m_pictureCount > 1) {
        CObjectRecordWriter::WriteHeader(target, *this, target::WidgetType::MessageField, context);
        target::MessageFieldClassData data;
        data.head.count = uint32_t(m_pictureCount);
        // Takes exactly the count registered, in the order CollectImages registered the pictures.
        for (int32_t i = 0; i < m_pictureCount; ++i)
            data.images.push_back(context.resources.TakeNext());
        data.tail = CObjectRecordWriter::ResolveTag(*this, u"Value tag", context);
        target::writeClassData(target, data);
    } else {
        // One picture gives a static text record that holds that single image.
        CObjectRecordWriter::WriteHeader(target, *this, target::WidgetType::StaticText, context);
        target::StaticTextWords words;
        words.textImage = context.resources.TakeNext();
        target::writeClassData(target, words);
    }
    // The bitmap element is unscaled because RenderText already drew the picture at the object's
    // work size.
    CompileElement(target, target::ElementKind::UnscaledBitmap, rect, context);
    // In the place of the frame picture's element.
    CompileElement(target, target::ElementKind::Placeholder, rect, context);
    return 0;
}

gfx::Surface CObjText::RenderPreview()
{
    // The preview uses the first text with its colour dropped, so a message field previews its
    // first message and a coloured state never shows.
    const std::vector<PictureText> texts = PictureTexts();
    if (texts.empty())
        return {};
    return RenderText({texts.front().text, {}});
}
