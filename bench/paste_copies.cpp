// Naming and adding the copies of one object that a paste brings: a page holding a
// button and its copies ("button-1", "button-1-copy-1", ...), all of them copied and
// pasted once, as Ctrl+A, Ctrl+C and Ctrl+V double a page. Every pasted copy shares
// the base "button-1-copy-".
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "editor/document/CObjectTypeTable.h"
#include "editor/objects/CEditorObject.h"
#include "editor/objects/CObjectNames.h"
#include "editor/objects/CPageObjectContainer.h"
#include "editor/project/document/CHeadlessConnection.h"
#include "editor/project/document/CProjectSettings.h"
#include "foundation/TextHelpers.h"
#include "foundation/worker/CBkgWorker.h"

// A program without views: the model's changes keep their marks on the project alone.
const CHeadlessConnection g_headlessConnection;

namespace {

void PasteCopies(benchmark::State& state)
{
    // Previews are asked for and never drawn: the paste alone is measured.
    CBkgWorker previews;
    CEditorObject::UseWorker(&previews);
    CSelectable page{kPageObjectType};
    const int32_t button = CObjectTypeTable::GetObjectTypeIndex(u"button", CProjectSettings::kFormatVersion);
    const int copies = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto objects = std::make_unique<CPageObjectContainer>(&page);
        for (int i = 0; i < copies; ++i) {
            auto object = CEditorObject::CreateObject(button, &page);
            CObjectNames::InitObjectName(*object, i == 0 ? std::u16string(u"button-1")
                                                         : u"button-1-copy-" + utf8ToWide(std::to_string(i)));
            object->SetRect(i % 40 * 20, i / 40 % 24 * 20, i % 40 * 20 + 18, i / 40 % 24 * 20 + 18);
            objects->Add(std::move(object));
        }
        objects->SelectAll();
        objects->CopySelected();
        objects->UnselectAll();
        state.ResumeTiming();
        objects->Paste();
        state.PauseTiming();
        if (objects->GetSize() != 2 * copies)
            state.SkipWithError("the paste added the wrong number of objects");
        objects.reset();
        state.ResumeTiming();
    }
    CEditorObject::UseWorker(nullptr);
    state.SetComplexityN(copies);
}
BENCHMARK(PasteCopies)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
