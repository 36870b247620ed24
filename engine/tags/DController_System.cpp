/*
 * Runs controller 0, the system tags. init builds every item and starts the two schedules. update
 * then runs once per frame in a fixed order. First the timers are stepped from their own tags.
 * Next the seconds counter and the heartbeat catch up through elapsedSteps and stepAndTell. Then
 * the source's and the allocator's figures are fed. Last, every item marked in m_changed, or
 * written from outside, is passed to writeItem once. m_changed is cleared at the start of each
 * update and is shared by feed and that last loop.
 */
#include "engine/tags/DController_System.h"

#include "engine/core/DStatus.h"
#include "engine/tags/DSystemTagSource.h"
#include "foundation/DMemory.h"

namespace {

// How many periods have come due by now (compared by signed difference, so the wrap of
// the 32-bit clock does not matter); moves due past now.
uint32_t elapsedSteps(uint32_t now, uint32_t& due, uint32_t period)
{
    // For example, due 1000, now 3500, period 1000: late is 2500, so steps is 3 and due becomes
    // 4000, ahead of now again.
    const int32_t late = int32_t(now - due);
    if (late < 0)
        return 0;
    // The +1 counts the due time itself, which late >= 0 means has passed.
    const uint32_t steps = uint32_t(late) / period + 1;
    due += steps * period;
    return steps;
}

} // namespace

DController_System::DController_System(const DSystemTagSource& source) : DController(Kind::System), m_source(source) {}

int DController_System::init(uint32_t now)
{
    // Released first so that a second init starts from no items rather than adding to them.
    release();
    m_items.reserve(kTagCount);
    for (uint32_t number = 0; number < kTagCount; ++number)
        if (!appendItem(number, DValue::kInteger, 4)) {
            release(); // all of them or none, so every number below 399 stays an item
            return DStatus::Failed;
        }
    // The first second and the first sample fall one period after init.
    m_secondsDue = now + kSecondMilliseconds;
    m_waveformIndex = 0;
    m_waveformDue = now + kWaveformPeriod;
    // The heartbeat starts on the waveform's first sample; the current page reads -1 until the
    // source feeds one.
    m_items[kEKG]->value().setNumber(kWaveform[0]);
    m_items[kPageCurrent]->value().setNumber(-1);
    return DStatus::Ok;
}

DItem* DController_System::findItem(const DItemDescriptor& descriptor)
{
    // The address is the tag number; a number past the items gives null.
    return descriptor.address < m_items.size() ? m_items[descriptor.address].get() : nullptr;
}

void DController_System::feed(uint32_t number, int32_t value)
{
    DValue& held = m_items[number]->value();
    // An unchanged value is not marked, so the closing loop does not tell it.
    if (held.number() == value)
        return;
    held.setNumber(value);
    m_changed[number] = true;
}

template <class Advance>
void DController_System::stepAndTell(uint32_t number, uint32_t steps, Advance advance)
{
    DItem& item = *m_items[number];
    // For example, 5000 steps: 1400 are applied at once, then 3600 are applied and told one by
    // one.
    const uint32_t silent = steps > kMaxToldSteps ? steps - kMaxToldSteps : 0;
    if (silent > 0)
        item.value().setNumber(advance(silent));
    for (uint32_t step = silent; step < steps; ++step) {
        item.value().setNumber(advance(1));
        writeItem(item);
    }
}

void DController_System::update(uint32_t now)
{
    // An update before a successful init does nothing.
    if (m_items.size() != kTagCount)
        return; // not attached
    m_changed.fill(false);

    for (uint32_t n = 0; n < kTimerCount; ++n) {
        const uint32_t first = kFirstTimerTag + n * kTagsPerTimer;
        // The five tags are read afresh each update.
        const DGeneralTimer::Tags tags{uint32_t(tag(first)), uint32_t(tag(first + 1)), uint32_t(tag(first + 2)),
                                       uint32_t(tag(first + 3)), uint32_t(tag(first + 4))};
        // The timer's result goes into the first of its tags.
        feed(first, int32_t(m_timers[n].step(now, tags)));
    }

    // A long frame catches up step by step, each step told, so a trigger on the counter
    // fires for every second.
    const uint32_t seconds = elapsedSteps(now, m_secondsDue, kSecondMilliseconds);
    // The addition is unsigned, so the counter wraps past INT32_MAX instead of overflowing.
    stepAndTell(kCounter, seconds, [this](uint32_t count) { return int32_t(uint32_t(tag(kCounter)) + count); });
    const uint32_t samples = elapsedSteps(now, m_waveformDue, kWaveformPeriod);
    stepAndTell(kEKG, samples, [this](uint32_t count) {
        // Summed in 64 bits before the modulo, so a large count cannot wrap. For example, index 50
        // with count 3 gives 53 % 51 = 2.
        m_waveformIndex = uint32_t((uint64_t(m_waveformIndex) + count) % kWaveform.size());
        return kWaveform[m_waveformIndex];
    });

    feed(kTime, int32_t(m_source.clockSeconds()));
    feed(kPageCurrent, m_source.currentPageIndex());
    const DMemory* memory = DMemory::global();
    // With no global allocator, both figures read 0.
    feed(kMemoryCurrentBytes, memory ? int32_t(memory->liveBytes()) : 0);
    feed(kMemoryNumAllocs, memory ? int32_t(memory->liveBlocks()) : 0);

    for (uint32_t number = 0; number < kTagCount; ++number) {
        DItem& item = *m_items[number];
        // The counter and the heartbeat were told in stepAndTell and are not in m_changed. They
        // come here again only if written from outside. Clearing the written mark means each
        // outside write is told once.
        if (!m_changed[number] && !item.value().isWritten())
            continue;
        item.value().clearWritten();
        writeItem(item);
    }
}
