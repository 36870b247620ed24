/*
 * Warns during a page's compile about pictures too large for the target. It does this in two ways.
 * First, it checks each visible object's rectangle against TargetPicture::Fits. Second, it checks
 * every file named by a RelFile or RelFiles property against CWinFreeImage::ExceedsBounds. The
 * page's own properties are checked too, unless it is a pop-up. Every finding becomes a
 * PictureTooLarge message with the page attached.
 */
#include "editor/project/page/COversizedPictures.h"

#include <string>
#include <vector>

#include "editor/document/CCompileReport.h"
#include "editor/document/CPropertyContainer.h"
#include "editor/document/PropertyKind.h"
#include "editor/document/TargetPicture.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CFileReference.h"
#include "editor/objects/shared/CObjectProperty.h"
#include "editor/project/page/CPage.h"
#include "editor/project/page/CPageCompileContext.h"
#include "foundation/TextHelpers.h"
#include "foundation/image/CWinFreeImage.h"
#include "foundation/target/TargetPage.h"

void COversizedPictures::Report(const CPage& page, CPageCompileContext& context)
{
    // A pop-up page has no background picture to leave out.
    if (!target::isPopUpPage(uint32_t(page.GetPageType())))
        ReportFiles(page, page, context);
    // Invisible objects are skipped for both checks, including their picture files.
    for (const auto& object : page.GetObjects()) {
        if (object->IsInvisible())
            continue;
        const CDiagramRect rect = object->GetRect();
        // The differences are taken in 64 bits so that extreme coordinates cannot overflow the
        // subtraction.
        const int64_t width = int64_t(rect.right) - rect.left;
        const int64_t height = int64_t(rect.bottom) - rect.top;
        // Zero or inverted rectangles are not judged here.
        if (width > 0 && height > 0 && !TargetPicture::Fits(width, height))
            context.report.ReportCompileMessage(CompileDiagnostic::PictureTooLarge, *object, &page, {}, {});
        ReportFiles(*object, page, context);
    }
}

void COversizedPictures::ReportFiles(const CSelectable& owner, const CPage& page, CPageCompileContext& context)
{
    for (const auto& category : owner.GetProperties().GetCategories())
        for (const auto& property : category->GetProperties()) {
            const PropertyKind kind = property->GetKind();
            if (kind != PropertyKind::RelFile && kind != PropertyKind::RelFiles)
                continue;
            const std::u16string value = property->GetValueText();
            // A RelFiles value holds several names and is split into tokens, while a RelFile value
            // is taken whole as one name.
            const std::vector<std::u16string> files = kind == PropertyKind::RelFiles
                ? CObjectProperty::Tokens(value, ListTokens::Split)
                : std::vector<std::u16string>{value};
            for (const std::u16string& file : files) {
                const std::filesystem::path path = CFileReference::Resolve(file, context.folders);
                // A name that resolves to no path is skipped, since there is no file to measure.
                if (!path.empty() && CWinFreeImage::ExceedsBounds(path))
                    context.report.ReportCompileMessage(CompileDiagnostic::PictureTooLarge, owner, &page,
                                                        u"object property",
                                                        property->GetCaption() + u" " + utf8ToWide(path.string()));
            }
        }
}
