// SPDX-License-Identifier: MIT
#include "cli/variants.h"

#include "variants/folder_writer.h"
#include "variants/request_problem.h"
#include "variants/variant_files.h"
#include "variants/variant_generator.h"

namespace zenovar::cli {

namespace {

// Builds the request from the call: the two given names in order, the digits when given or else
// the request's default, and the call's seed or a freshly picked one. A range whose quantity is
// not the first given goes to slot 1. A later range for the same slot replaces an earlier one.
variants::VariantRequest RequestOf(const VariantsCall& call, std::optional<int> digits) {
    variants::VariantRequest request;
    request.given = {call.given.at(0), call.given.at(1)};
    request.count = call.count;
    request.digits = digits.value_or(request.digits);
    request.seed = call.seed ? *call.seed : variants::PickSeed();
    request.title = call.title;
    request.g = call.gravity;
    for (const RangeOption& range : call.ranges) {
        const std::size_t i = range.quantity == request.given[0] ? 0 : 1;
        request.ranges[i] = variants::RangeText{range.from, range.to, range.step};
    }
    return request;
}

}  // namespace

// Checks the request, then refuses before any work (unless forced) when files it would write
// already exist. Only after that does it generate the set and write the folder. Request and folder
// refusals become status 2 with their English text; any other exception passes to the caller.
VariantsResult RunVariants(const VariantsCall& call, std::optional<int> digits, ByteSink& out) {
    using keys::KeyLanguage;
    try {
        const variants::CheckedRequest request = variants::CheckRequest(RequestOf(call, digits));
        const variants::FileChoice choice{call.solutions, call.sheets};
        const std::vector<std::string> names = variants::VariantFileNames(choice);
        // Refused before the work, as well as when writing.
        if (!call.force) {
            if (auto existing = variants::ExistingFiles(call.output, names); !existing.empty()) {
                variants::FolderProblem problem;
                problem.kind = variants::FolderProblem::Kind::Exists;
                problem.names = std::move(existing);
                throw variants::FolderRefused(std::move(problem));
            }
        }
        const std::optional<variants::VariantSet> set = variants::GenerateVariants(request);
        variants::WriteFolder(call.output, variants::VariantFiles(*set, choice), call.force);

        // The seed reported is the one actually used, which is the picked one when the call gave
        // none.
        std::string line = std::to_string(set->variants.size()) + " variants (seed " +
                           std::to_string(request.request.seed) + ") written to " + call.output +
                           ":";
        for (const std::string& name : names) line += " " + name;
        out.Append(line + "\n");
        return {0, {}};
    } catch (const variants::RequestRefused& refused) {
        return {2, variants::RequestProblemText(refused.problem(), KeyLanguage::English)};
    } catch (const variants::FolderRefused& refused) {
        return {2, variants::FolderProblemText(refused.problem(), KeyLanguage::English)};
    }
}

}  // namespace zenovar::cli
