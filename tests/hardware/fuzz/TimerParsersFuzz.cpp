// libFuzzer target of the serial timer line parsers. The first byte chooses the timer type, the
// rest is what the timer sent. Whatever arrives, a parser must not crash or hang, its buffer must
// stay within its limit, and anything it reads must be an impulse the queue can take.
//
// The test command replays the seeds (FuzzReplay.fuzz_timer_parsers, any compiler). The libFuzzer binary
// exists in a clang build; run it on the corpus, e.g.:
//   build-clang/tests/hardware/fuzz/fuzz_timer_parsers -max_total_time=60 tests/hardware/fuzz/corpus
#include "hardware/rules/TimerParsers.h"

#include "hardware/rules/TimerTypes.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace pistora;

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int type = data[0] % (TimerTypeCount + 1); // one past the table reads by the default rule
    QString buffer;
    TimerMappingType mapping = ExternalTimer(type).Mapping;
    for (size_t i = 1; i < size; ++i) {
        const TimerCharacterResult r = TakeTimerCharacter(type, buffer, QChar(data[i]));
        Require(buffer.size() <= TimerLineLimit);
        if (!r.Reading) {
            Require(r.Outcome != TimerCharacterOutcome::Reading);
            continue;
        }
        const TimerReading &reading = *r.Reading;
        // The TdC4000 passes its bib 0 on.
        Require(reading.Number >= (type == TimerKind::AlgeTdC4000 && reading.What == TimerReading::Kind::NetTime ? 0 : 1));
        if (reading.What == TimerReading::Kind::Input) {
            Require(reading.Number <= 16);
            Require(reading.MicroTime >= 0 && reading.MicroTime < 86400LL * 1000000);
        } else {
            Require(reading.MicroTime == -1 || (reading.MicroTime >= 0 && reading.MicroTime < 100 * 3600LL * 1000000));
        }
        const TimerImpulse impulse = ImpulseOf(reading, mapping);
        Require(impulse.MicroTime == reading.MicroTime);
    }
    return 0;
}
