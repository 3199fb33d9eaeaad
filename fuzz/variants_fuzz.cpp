// SPDX-License-Identifier: MIT
// Requests for variants from any bytes, as the command line and the window pass them on: nothing
// crashes, a request is either refused with its reason or gives exactly the variants asked, each
// on its grids and with givens of its own, and the Moodle XML of any title is well-formed.
//
// Input: byte 0 the pair (of the nine, modulo 9), byte 1 the count (1 + byte mod 8), byte 2 the
// digits (byte mod 17, so that some are refused), then up to seven texts separated by '\n':
// from, to and step of the first given's range, the same of the second's (an empty from leaves
// that range the default), and the title.

#include <libxml/parser.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "variants/gift.h"
#include "variants/moodle_xml.h"
#include "variants/request_problem.h"
#include "variants/variant_generator.h"
#include "variants/variant_sheet.h"

namespace {

using namespace zenovar;
using namespace zenovar::variants;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    xmlInitParser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    VariantRequest request;
    request.given = kVariantPairs[data[0] % kVariantPairs.size()];
    request.count = 1 + data[1] % 8;
    request.digits = data[2] % 17;
    request.seed = size;

    std::vector<std::string> texts;
    std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    while (texts.size() < 7) {
        const std::size_t end = rest.find('\n');
        texts.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    texts.resize(7);
    for (std::size_t i = 0; i < 2; ++i) {
        if (!texts[3 * i].empty()) {
            request.ranges[i] = RangeText{texts[3 * i], texts[3 * i + 1], texts[3 * i + 2]};
        }
    }
    request.title = texts[6];

    try {
        const CheckedRequest checked = CheckRequest(request);
        // Grids of up to a million pairs, most of them no variant, take seconds to draw through:
        // not what this target looks for.
        if (checked.grids[0].size() * checked.grids[1].size() > 20000) return 0;
        const std::optional<VariantSet> set = GenerateVariants(checked);
        if (!set || static_cast<int>(set->variants.size()) != request.count) Fail("wrong count");
        std::set<std::array<std::string, 2>> givens;
        for (const Variant& v : set->variants) {
            for (std::size_t i = 0; i < 2; ++i) {
                if (v.index[i] >= checked.grids[i].size() ||
                    v.given[i] != checked.grids[i].Text(v.index[i])) {
                    Fail("a given off its grid");
                }
            }
            if (!givens.insert(v.given).second) Fail("givens repeated");
        }
        VariantsCsv(SheetOf(*set));
        Gift(*set);
        const std::string xml = MoodleXml(*set);
        xmlDocPtr doc =
            xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "moodle.xml", nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!doc) Fail("Moodle XML not well-formed");
        xmlFreeDoc(doc);
    } catch (const RequestRefused& refused) {
        if (RequestProblemText(refused.problem(), keys::KeyLanguage::English).empty() ||
            RequestProblemText(refused.problem(), keys::KeyLanguage::Russian).empty()) {
            Fail("a refusal without a reason");
        }
    }
    return 0;
}
