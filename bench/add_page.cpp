// A new page in a large project: the names it may not take (every page's names and every
// page an action or a window refers to) are gathered once per page added. Projects of
// 100 to 3,000 pages, each with 24 buttons whose actions go to the next page; each
// iteration adds a page and takes it out again.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/project/document/CHeadlessConnection.h"
#include "editor/project/document/CHeadlessProject.h"
#include "editor/project/document/CProject.h"
#include "editor/project/document/CProjectFile.h"

// A program without views: the model's changes keep their marks on the project alone.
const CHeadlessConnection g_headlessConnection;

namespace {

constexpr int kButtonsPerPage = 24;

std::string generatedDocument(int pages)
{
    std::string xml(CProjectFile::kDeclaration);
    xml += "<project formatVersion=\"2\" pageSize=\"800x480\">\n";
    for (int page = 0; page < pages; ++page) {
        const std::string next = "Page " + std::to_string((page + 1) % pages + 1);
        xml += "<page><name>Page " + std::to_string(page + 1) + "</name><pageType>"
            + (page == 0 ? "Initial" : "Normal") + "</pageType>\n";
        for (int button = 0; button < kButtonsPerPage; ++button)
            xml += "<object><type>button</type><posLeft>" + std::to_string(button * 30)
                + "</posLeft><posTop>10</posTop><posRight>" + std::to_string(button * 30 + 25)
                + "</posRight><posBottom>40</posBottom><actionScript>[{\"command\":\"Go to page X\",\"params\":\""
                + next + "\",\"trigger\":\"On touch up\",\"triggerParams\":\"\"}]</actionScript></object>\n";
        xml += "</page>\n";
    }
    return xml + "</project>\n";
}

void AddPageToLargeProject(benchmark::State& state)
{
    const int pages = int(state.range(0));
    CSilentProjectOutput output;
    CFixedAnswerPrompts prompts;
    CProject project(prompts, output);
    if (!CProjectFile::ReadInto(project, generatedDocument(pages), ProjectReading::Load).ok()
        || project.GetPageCount() != pages) {
        state.SkipWithError("the generated project does not read");
        return;
    }
    for (auto _ : state) {
        CPage& added = project.AddPage();
        benchmark::DoNotOptimize(added.GetName());
        benchmark::DoNotOptimize(project.RemovePage(added));
    }
    state.SetComplexityN(pages);
}

} // namespace

BENCHMARK(AddPageToLargeProject)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();
