// SPDX-License-Identifier: MIT
#include "view/solution_lines.h"

#include <string_view>

namespace zenovar {

namespace {

using K = MathNode::Kind;

bool IsRelation(const MathNode& node) {
    if (node.kind != K::Operator || !node.spaced) return false;
    for (const std::string_view relation : {"=", "≈", "<", "≤", "≥"}) {
        if (node.text == relation) return true;
    }
    return false;
}

// The line's words and formula nodes in a row: rows spliced into it.
void Flatten(const MathNode& node, std::vector<const MathNode*>& items) {
    if (node.kind == K::Row) {
        for (const MathNode& child : node.children) Flatten(child, items);
    } else {
        items.push_back(&node);
    }
}

}  // namespace

std::vector<LinePiece> LinePieces(const MathNode& line) {
    std::vector<const MathNode*> items;
    Flatten(line, items);
    std::vector<LinePiece> pieces;
    for (const MathNode* item : items) {
        if (item->kind == K::Text) {
            if (pieces.empty() || pieces.back().formula) pieces.emplace_back();
            pieces.back().words += item->text;
            continue;
        }
        if (pieces.empty() || !pieces.back().formula || pieces.back().breakAfter) {
            pieces.emplace_back();
            pieces.back().formula = true;
        }
        pieces.back().math.children.push_back(*item);
        if (IsRelation(*item)) pieces.back().breakAfter = true;
    }
    // The signs that touch a formula go with it.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].formula) continue;
        if (i > 0 && !pieces[i - 1].formula) {
            std::string& words = pieces[i - 1].words;
            const std::size_t blank = words.find_last_of(' ');
            const std::size_t from = blank == std::string::npos ? 0 : blank + 1;
            pieces[i].before = words.substr(from);
            words.erase(from);
        }
        if (i + 1 < pieces.size() && !pieces[i + 1].formula) {
            std::string& words = pieces[i + 1].words;
            const std::size_t blank = words.find(' ');
            pieces[i].after = words.substr(0, blank);
            words.erase(0, blank == std::string::npos ? words.size() : blank);
        }
    }
    std::erase_if(pieces,
                  [](const LinePiece& piece) { return !piece.formula && piece.words.empty(); });
    return pieces;
}

}  // namespace zenovar
