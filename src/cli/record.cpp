// SPDX-License-Identifier: MIT
#include "cli/record.h"

#include "numtext/float_text.h"
#include "numtext/format_settings.h"

namespace zenovar::cli {

// Turns a solve plan into a machine record by walking its actions in order. Results become texts
// written with the given decimal separator, a verdict sets the fate, and a message or a failure
// sets the message; a failure also sets the error code. Focus actions add nothing. A later action
// of a kind replaces what an earlier one set.
MachineRecord RecordOf(const std::vector<SolveAction>& plan, char decimalSeparator) {
    // The thousands separator plays no part in writing.
    const TFormatSettings settings{decimalSeparator, decimalSeparator == ',' ? '.' : ','};
    MachineRecord record;
    for (const SolveAction& action : plan) {
        switch (action.kind) {
            case SolveAction::Kind::Focus:
                break;
            case SolveAction::Kind::Results:
                record.hasResults = true;
                for (int i = 0; i < kQuantityCount; ++i) {
                    record.results[i] = FloatToStr(action.values[i], settings);
                }
                break;
            case SolveAction::Kind::Verdict:
                record.fate = action.fate;
                break;
            case SolveAction::Kind::Message:
                record.message = action.text;
                break;
            case SolveAction::Kind::Fail:
                record.message = action.failure.message;
                record.error = FailureCode(action.failure.kind);
                break;
        }
    }
    return record;
}

}  // namespace zenovar::cli
