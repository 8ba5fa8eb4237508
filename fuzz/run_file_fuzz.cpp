// libFuzzer target: the run file reader and the run link reader. Any bytes either decode to a run that
// keeps every promise the reader makes (steps in order, below the run's length, a length in range) and
// encodes back to the same bytes, or are refused with a reason and nothing filled in.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/store/run_file.hpp"

namespace {

void checkSound(const rd::RunFile& run) {
    if (run.stage.empty() || run.stage.size() > rd::RunFile::kMaxNameBytes) std::abort();
    if (run.frames == 0 || run.frames > uint64_t{rd::RunFile::kMaxSeconds} * run.fpsMilli / 1000) std::abort();
    if (run.steps.size() > rd::RunFile::kMaxSteps) std::abort();
    for (size_t i = 0; i < run.steps.size(); ++i) {
        if (run.steps[i].frame >= run.frames) std::abort();
        if (i && run.steps[i].frame < run.steps[i - 1].frame) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rd::RunFile run;
    if (const std::string wrong = rd::decodeRun(bytes, run); !wrong.empty()) {
        if (!(run == rd::RunFile{})) std::abort(); // a refused file yields nothing
    } else {
        checkSound(run);
        if (rd::encodeRun(run) != bytes) std::abort();
        rd::RunFile again;
        if (!rd::decodeRunLink(rd::encodeRunLink(run), again).empty() || !(again == run)) std::abort();
    }
    // The same bytes as the text of a link.
    rd::RunFile linked;
    if (rd::decodeRunLink(bytes, linked).empty()) checkSound(linked);
    else if (!(linked == rd::RunFile{})) std::abort();
    return 0;
}
