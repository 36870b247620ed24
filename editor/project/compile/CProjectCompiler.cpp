/*
 * Builds the target binary in a memory stream: a RIFF root holding a project chunk, whose header
 * is followed by a zeroed page table, then each page's compiled data. Each table entry is patched
 * to its page's offset once that page is written. With conversion reuse on, background pictures
 * are converted ahead on a CParallelRun, and each page waits only for its own. Diagnostics
 * accumulate in a CCompileReport whose bits form the result. Running out of memory and offsets
 * past 32 bits each add an error and withhold the bytes.
 */
#include "editor/project/compile/CProjectCompiler.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <vector>

#include "editor/document/CCompileReport.h"
#include "editor/document/CResourceIndex.h"
#include "editor/objects/CProgramFolder.h"
#include "editor/project/compile/CMissingStyles.h"
#include "editor/project/compile/CParallelRun.h"
#include "editor/project/compile/CompileMessages.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectOutput.h"
#include "editor/project/document/CProjectPrompts.h"
#include "editor/project/document/ProjectMessages.h"
#include "editor/project/page/CPage.h"
#include "editor/project/page/CPageCompileContext.h"
#include "foundation/DMemoryStream.h"
#include "foundation/DRIFFFile.h"
#include "foundation/target/TargetBytes.h"
#include "foundation/target/TargetProject.h"

namespace {

constexpr uint32_t kMillisecondsPerSecond = 1000;

// Turns seconds into milliseconds held to the uint32_t range: -5 gives 0, 60 gives 60000, and
// 5000000 (5e9 ms) gives 4294967295.
uint32_t clampedMilliseconds(int64_t seconds)
{
    return uint32_t(std::clamp<int64_t>(seconds * kMillisecondsPerSecond, 0, std::numeric_limits<uint32_t>::max()));
}

// Fills the header from the settings and the page searches. The page table offset is left to the
// caller, which knows where the header starts.
target::ProjectHeader projectHeader(const CProject& project, int32_t startPage)
{
    const CProjectSettings& settings = project.Settings();
    const CPageSize size = project.GetPageSize();
    target::ProjectHeader header;
    header.pageWidth = uint32_t(size.width);
    header.pageHeight = uint32_t(size.height);
    header.frameBytes = target::ProjectHeader::frameBytesFor(header.pageWidth, header.pageHeight);
    header.pixelFormat = target::pixelFormatForDepth(settings.target.colorBits);
    header.layerVisible = settings.layerInitiallyVisible ? 1 : 0;
    header.layerX = settings.layerHorzPosition;
    header.layerY = settings.layerVertPosition;
    // Stored one above the Global page's index, so page 2 is written as 3.
    header.basePagePlusOne = uint32_t(project.FindPageOfType(int32_t(target::PageType::Global)) + 1);
    header.setPassword(settings.password);
    header.holdFirst = uint32_t(settings.holdFirst);
    header.holdRepeat = uint32_t(settings.holdRepeat);
    header.screenSaverPage = project.FindPageOfType(int32_t(target::PageType::ScreenSaver));
    header.screenSaverTimeout = clampedMilliseconds(settings.SSstart);
    header.startPage = startPage;
    header.pageCount = uint32_t(project.GetPageCount());
    return header;
}

// The pages' background pictures, each distinct one once, start converting on every core
// in page order before the pages are compiled; each page waits only for its own, which
// the conversions then keep. What a conversion throws comes out on the page that takes it.
void startBackgrounds(CProject& project, const CPageCompileContext& context, CParallelRun& parallel)
{
    struct Converted {
        std::shared_ptr<const CConversionCache::Picture> picture;
        std::exception_ptr failure;
    };
    // Keys already started, so two pages showing one picture share one conversion.
    std::set<CConversionCache::PictureKey> started;
    CConversionCache& conversions = context.resources.Conversions();
    for (int32_t i = 0; i < project.GetPageCount(); ++i) {
        std::optional<CConversionCache::PictureKey> key = project.GetPage(i).BackgroundKey(context);
        // No key means the page has nothing to convert ahead. A failed insert means an earlier
        // page already started this picture.
        if (!key || !started.insert(*key).second)
            continue;
        // The job writes only its own result, read once the page has waited for it.
        auto converted = std::make_shared<Converted>();
        // The job and the pending supplier each hold a shared_ptr copy of converted, so it
        // outlives this loop. The job catches everything because started jobs must not throw.
        std::shared_ptr<CParallelRun::Started> job = parallel.Start([converted, key = *key] {
            try {
                converted->picture = std::make_shared<const CConversionCache::Picture>(CPage::ConvertPicture(key));
            } catch (...) {
                converted->failure = std::current_exception();
            }
        });
        // Runs wherever the cache is asked for this picture. Wait runs the job on that thread if
        // no worker has claimed it; then the stored exception is rethrown to that caller, or the
        // picture is returned.
        conversions.PendPicture(*key, [&parallel, job, converted] {
            parallel.Wait(*job);
            if (converted->failure)
                std::rethrow_exception(converted->failure);
            return converted->picture;
        });
    }
}

} // namespace

bool CCompiledTarget::HasErrors() const
{
    return (result & kCompileError) != 0;
}

bool CCompiledTarget::HasWarnings() const
{
    return (result & kCompileWarning) != 0;
}

int32_t CProjectCompiler::SettleStartPage(CProject& project)
{
    if (const int32_t initial = project.FindPageOfType(int32_t(target::PageType::Initial)); initial >= 0)
        return initial;
    if (const int32_t normal = project.FindPageOfType(int32_t(target::PageType::Normal)); normal >= 0)
        return normal;
    // With no pages there is no page 0 to retype, so 0 is returned and nothing changes.
    if (project.GetPageCount() == 0)
        return 0;
    project.Prompts().ShowMessage(CompileMessages::kForcedNormal);
    // Not part of the edit an open undo step is recording: its undo must not take it back.
    project.GetPage(0).SetPageTypeOutsideStep(int32_t(target::PageType::Normal));
    // The page type changed outside the undo record, so the project is marked modified to get it
    // saved.
    project.SetModified(true);
    return 0;
}

CCompiledTarget CProjectCompiler::Compile(CProject& project, const CCompileOptions& options)
{
    CCompiledTarget compiled;
    CProjectOutput& output = project.Output();
    output.AppendLine(CompileMessages::kCompiling, CompileMessages::kCompilingColor, nullptr, nullptr);
    // An empty project stops here with an error result and empty bytes. The output still gets its
    // closing line.
    if (project.GetPageCount() == 0) {
        output.AppendLine(CompileMessages::kNoPages, CCompileReport::kMessageColor, nullptr, nullptr);
        compiled.result = kCompileError;
        output.AppendLine(CompileMessages::kDone, CompileMessages::kDoneColor, nullptr, nullptr);
        return compiled;
    }
    // Settled before the header is written, so the header and the pages agree.
    const int32_t startPage = SettleStartPage(project);

    const CProjectSettings& settings = project.Settings();
    CCompileReport report(output);
    CResourceIndex resources;
    resources.Begin(settings.target.colorBits, uint32_t(settings.target.targetFlags));
    resources.Conversions().SetReuse(options.reuse);

    DMemoryStream stream;
    // failed covers a page offset beyond 32 bits or a failed stream; outOfMemory covers a
    // bad_alloc that escapes the pages.
    bool failed = false;
    bool outOfMemory = false;
    // Each object's compile reports its own shortage; what is left is the target itself.
    try {
        DRIFFFile root(stream, target::kChunkRiff, target::kFormProject);
        // The header waits open for the page table while the pages follow it.
        DRIFFFile proj(root, target::kChunkProject);
        // Entry i of the page table sits at headerStart + pageTableEntryOffset(i). That gives both
        // the header's own field and the patches below.
        const uint64_t headerStart = proj.tell();
        target::ProjectHeader header = projectHeader(project, startPage);
        header.pageTableOffset = uint32_t(headerStart + target::ProjectHeader::pageTableEntryOffset(0));
        target::writeRecord(proj, header);
        // One zero per page reserves the table. Each entry is patched after its page is written,
        // since only then is its offset known.
        for (int32_t i = 0; i < project.GetPageCount(); ++i)
            proj.writeInt(0);

        CPageCompileContext context(project.Tags(), report, resources, project);
        const CPageSize size = project.GetPageSize();
        context.pageWidth = size.width;
        context.pageHeight = size.height;
        context.globalPage = project.FindPageOfType(int32_t(target::PageType::Global)) >= 0 ? GlobalPagePresence::Present
                                                                                            : GlobalPagePresence::Absent;
        context.formatVersion = settings.formatVersion;
        context.folders = {project.GetFolder(), CProgramFolder::Placeholders()};
        context.output = &output;
        context.progress = [&output](int32_t percent) { output.ShowProgress(ProjectMessages::PercentText(percent)); };

        // Declared inside the try, after context, so unwinding destroys it first. Its destructor
        // drops jobs not yet begun and waits for running ones.
        CParallelRun parallel(options.threads);
        // Only with reuse on do the pages get the parallel runner and do backgrounds start early;
        // otherwise context.parallel keeps its constructed value.
        if (resources.Conversions().Reuses()) {
            context.parallel = [&parallel](std::size_t count, const std::function<void(std::size_t)>& job) {
                parallel.Run(count, job);
            };
            startBackgrounds(project, context, parallel);
        }
        for (int32_t i = 0; i < project.GetPageCount(); ++i) {
            const uint64_t offset = project.GetPage(i).Compile(root, context);
            // Table entries are 32 bits, so an offset above 4294967295 marks the target failed.
            // The truncated value is still patched, but the bytes are then withheld.
            failed = failed || offset > std::numeric_limits<uint32_t>::max();
            root.patchValue(headerStart + target::ProjectHeader::pageTableEntryOffset(uint32_t(i)), uint32_t(offset));
            if (options.pageDone)
                options.pageDone();
        }
        // The pages have taken their open editors' objects by now.
        CMissingStyles::Report(project, report);
        proj.close();
        root.close();
        // Read after both chunks are closed, so their final writes are counted.
        failed = failed || root.failed();
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    // The report's bits are kept in every case. The branches below only add an error and decide
    // whether the bytes are handed over.
    compiled.result = report.Result();
    if (outOfMemory) {
        output.AppendLine(CompileMessages::kOutOfMemory, CCompileReport::kMessageColor, nullptr, nullptr);
        compiled.result |= kCompileError;
    } else if (failed) {
        output.AppendLine(CompileMessages::kTargetTooLarge, CCompileReport::kMessageColor, nullptr, nullptr);
        compiled.result |= kCompileError;
    } else {
        compiled.bytes = stream.take();
    }
    output.AppendLine(CompileMessages::kDone, CompileMessages::kDoneColor, nullptr, nullptr);
    return compiled;
}
