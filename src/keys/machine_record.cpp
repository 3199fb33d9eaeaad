// SPDX-License-Identifier: MIT
#include "keys/machine_record.h"

#include "numtext/float_text.h"
#include "numtext/format_settings.h"

namespace zenovar::keys {

namespace {

// With `settings` the texts written from the values; without, the plan's own texts.
MachineRecord Record(const std::vector<SolveAction>& plan, const TFormatSettings* settings) {
    MachineRecord record;
    // Actions apply in plan order, and a later one overwrites what an earlier one set; an empty
    // plan leaves a default record with no results, no fate, no message and error "".
    for (const SolveAction& action : plan) {
        switch (action.kind) {
            case SolveAction::Kind::Focus:
                break;
            case SolveAction::Kind::Results:
                record.hasResults = true;
                for (int i = 0; i < kQuantityCount; ++i) {
                    // With settings, each text is written anew from its value; without them, the
                    // plan's text is copied as it stands.
                    record.results[i] = settings != nullptr
                                            ? FloatToStr(action.values[i], *settings)
                                            : action.results[i];
                }
                break;
            case SolveAction::Kind::Verdict:
                record.fate = action.fate;
                break;
            case SolveAction::Kind::Message:
                record.message = action.text;
                break;
            case SolveAction::Kind::Fail:
                // A Fail keeps any results already set, but they no longer count as computed,
                // since message is now set; Results then Fail gives results with message and
                // error.
                record.message = action.failure.message;
                record.error = FailureCode(action.failure.kind);
                break;
        }
    }
    return record;
}

}  // namespace

MachineRecord RecordOf(const std::vector<SolveAction>& plan, char decimalSeparator) {
    // The thousands separator plays no part in writing.
    const TFormatSettings settings{decimalSeparator, decimalSeparator == ',' ? '.' : ','};
    return Record(plan, &settings);
}

MachineRecord RecordWithPlanTexts(const std::vector<SolveAction>& plan) {
    return Record(plan, nullptr);
}

}  // namespace zenovar::keys
