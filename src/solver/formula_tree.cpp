// SPDX-License-Identifier: MIT
#include "solver/formula_tree.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace zenovar {

namespace {

using K = MathNode::Kind;

constexpr std::string_view kNoBreakSpace = "\u00A0";

// The blank-delimited operators of a row: relations, sums and differences.
constexpr std::array<std::string_view, 7> kRowOperators = {" = ", " ≈ ", " < ", " ≤ ",
                                                           " ≥ ", " + ", " − "};
constexpr std::array<std::string_view, 5> kFunctions = {"arcsin", "arctg", "sin", "cos", "tg"};

MathNode Fenced(MathNode inner) {
    MathNode node = Node(K::Fenced);
    node.children.push_back(std::move(inner));
    return node;
}

MathNode Unfenced(MathNode node) {
    if (node.kind == K::Fenced) return std::move(node.children.front());
    return node;
}

// One node for a row of one.
MathNode Joined(std::vector<MathNode> items) {
    if (items.size() == 1) return std::move(items.front());
    return Row(std::move(items));
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    MathNode All() {
        MathNode group = Group();
        if (pos_ != text_.size()) failed_ = true;
        return group;
    }

    bool failed() const { return failed_; }

private:
    // Terms with the row's operators between them, up to ")" or the end.
    MathNode Group() {
        std::vector<MathNode> items;
        items.push_back(Term());
        for (bool more = true; more && !failed_;) {
            more = false;
            // A slot after a blank: a relation with its value ("v_0^2 / g [limit]").
            if (At(" [")) {
                ++pos_;
                items.push_back(Atom());
                more = true;
                continue;
            }
            for (const std::string_view op : kRowOperators) {
                if (!Take(op)) continue;
                MathNode node = Node(K::Operator, std::string(op.substr(1, op.size() - 2)));
                node.spaced = true;
                items.push_back(std::move(node));
                items.push_back(Term());
                more = true;
                break;
            }
        }
        return Joined(std::move(items));
    }

    MathNode Term() {
        MathNode numerator = Product();
        if (!Take(" / ")) return numerator;
        MathNode fraction = Node(K::Fraction);
        fraction.children.push_back(Unfenced(std::move(numerator)));
        fraction.children.push_back(Unfenced(Product()));
        return fraction;
    }

    MathNode Product() {
        std::vector<MathNode> items;
        items.push_back(Factor());
        while (!failed_) {
            if (Take(" · ")) {
                MathNode times = Node(K::Operator, "·");
                times.spaced = true;
                items.push_back(std::move(times));
            } else if (Take("·")) {
                items.push_back(Node(K::Operator, "·"));
            } else if (!AtAtom()) {
                break;
            }
            items.push_back(Factor());
        }
        return Joined(std::move(items));
    }

    // Factors written one after another without an operator: "2α", "2g".
    MathNode Juxtaposed() {
        std::vector<MathNode> items;
        items.push_back(Factor());
        while (!failed_ && AtAtom()) items.push_back(Factor());
        return Joined(std::move(items));
    }

    MathNode Factor() {
        MathNode atom = Atom();
        return Scripted(std::move(atom));
    }

    MathNode Scripted(MathNode base) {
        if (!At("_") && !At("^")) return base;
        MathNode node = Node(K::Scripts);
        node.children = {std::move(base), Row(), Row()};
        if (Take("_")) node.children[1] = Script();
        if (Take("^")) node.children[2] = Script();
        return node;
    }

    // One character, or several in braces: digits are numbers, the rest letters.
    MathNode Script() {
        std::string_view content;
        if (Take("{")) {
            const std::size_t end = text_.find('}', pos_);
            if (end == std::string_view::npos) {
                failed_ = true;
                return Row();
            }
            content = text_.substr(pos_, end - pos_);
            pos_ = end + 1;
        } else {
            const std::size_t length = CharacterLength();
            content = text_.substr(pos_, length);
            pos_ += length;
        }
        std::vector<MathNode> items;
        for (std::size_t i = 0; i < content.size();) {
            const bool digit = content[i] >= '0' && content[i] <= '9';
            std::size_t end = i + 1;
            if (digit) {
                while (end < content.size() && content[end] >= '0' && content[end] <= '9') ++end;
            } else {
                while (end < content.size() &&
                       (static_cast<unsigned char>(content[end]) & 0xC0) == 0x80) {
                    ++end;
                }
            }
            items.push_back(
                Node(digit ? K::Number : K::Symbol, std::string(content.substr(i, end - i))));
            i = end;
        }
        return Joined(std::move(items));
    }

    MathNode Atom() {
        if (Take("(")) {
            MathNode inner = Group();
            if (!Take(")")) failed_ = true;
            return Fenced(std::move(inner));
        }
        if (Take("√")) {
            MathNode root = Node(K::Root);
            root.children.push_back(Unfenced(Factor()));
            return root;
        }
        if (Take("½")) {
            MathNode half = Node(K::Fraction);
            half.children = {Node(K::Number, "1"), Node(K::Number, "2")};
            return half;
        }
        if (Take("[")) {
            const std::size_t end = text_.find(']', pos_);
            if (end == std::string_view::npos) {
                failed_ = true;
                return Row();
            }
            MathNode slot = Node(K::Slot, std::string(text_.substr(pos_, end - pos_)));
            pos_ = end + 1;
            return slot;
        }
        if (AtDigit()) {
            const std::size_t start = pos_;
            while (AtDigit() || (At(",") && pos_ + 1 < text_.size() && text_[pos_ + 1] >= '0' &&
                                 text_[pos_ + 1] <= '9')) {
                ++pos_;
            }
            MathNode number = Node(K::Number, std::string(text_.substr(start, pos_ - start)));
            if (Take("°")) {
                MathNode quantity = Node(K::Quantity);
                quantity.children = {std::move(number), Node(K::Unit, "°")};
                return quantity;
            }
            return number;
        }
        for (const std::string_view name : kFunctions) {
            if (!Take(name)) continue;
            MathNode apply = Node(K::Apply);
            MathNode function = Scripted(Node(K::Function, std::string(name)));
            MathNode argument;
            if (At("(")) {
                argument = Atom();
            } else {
                apply.spaced = Take(" ");
                argument = Juxtaposed();
            }
            apply.children = {std::move(function), std::move(argument)};
            return apply;
        }
        if (AtLetter()) {
            const std::size_t length = CharacterLength();
            MathNode symbol = Node(K::Symbol, std::string(text_.substr(pos_, length)));
            pos_ += length;
            return symbol;
        }
        failed_ = true;
        return Row();
    }

    bool AtDigit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }

    // A Latin letter, or a Greek one (U+0370 to U+03FF: two bytes from 0xCD 0xB0 to 0xCF 0xBF).
    bool AtLetter() const {
        if (pos_ >= text_.size()) return false;
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
        return c >= 0xCD && c <= 0xCF;
    }

    bool AtAtom() const {
        return AtDigit() || AtLetter() || At("(") || At("√") || At("½") || At("[");
    }

    std::size_t CharacterLength() const {
        std::size_t length = 1;
        while (pos_ + length < text_.size() &&
               (static_cast<unsigned char>(text_[pos_ + length]) & 0xC0) == 0x80) {
            ++length;
        }
        return length;
    }

    bool At(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
    bool Take(std::string_view s) {
        if (!At(s)) return false;
        pos_ += s.size();
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// ---- Plain text ---------------------------------------------------------------------------------

std::string Mapped(std::string_view text, bool superscript) {
    static constexpr std::array<std::string_view, 10> kSub = {"₀", "₁", "₂", "₃", "₄",
                                                              "₅", "₆", "₇", "₈", "₉"};
    static constexpr std::array<std::string_view, 10> kSup = {"⁰", "¹", "²", "³", "⁴",
                                                              "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            out += (superscript ? kSup : kSub)[static_cast<std::size_t>(c - '0')];
        } else if (!superscript && c == 'x') {
            out += "ₓ";
        } else if (superscript && text.substr(i).starts_with("−")) {
            out += "⁻";
            i += std::string_view("−").size() - 1;
        } else {
            out += c;
        }
    }
    return out;
}

bool HasRowOperator(const MathNode& node, bool sumsOnly) {
    if (node.kind != K::Row) return false;
    return std::any_of(node.children.begin(), node.children.end(), [&](const MathNode& child) {
        if (child.kind != K::Operator || !child.spaced || child.text == "·") return false;
        return !sumsOnly || child.text == "+" || child.text == "−";
    });
}

bool IsHalf(const MathNode& node) {
    return node.kind == K::Fraction && node.children[0].kind == K::Number &&
           node.children[0].text == "1" && node.children[1].kind == K::Number &&
           node.children[1].text == "2";
}

}  // namespace

MathNode Node(MathNode::Kind kind, std::string text) {
    MathNode node;
    node.kind = kind;
    node.text = std::move(text);
    return node;
}

MathNode Row(std::vector<MathNode> children) {
    MathNode node;
    node.children = std::move(children);
    return node;
}

MathNode Words(std::string_view text) { return Node(K::Text, std::string(text)); }

MathNode NumberNode(std::string_view text) {
    const std::size_t power = text.find("·10");
    if (power == std::string_view::npos) return Node(K::Number, std::string(text));
    std::string exponent;
    static constexpr std::array<std::string_view, 10> kSup = {"⁰", "¹", "²", "³", "⁴",
                                                              "⁵", "⁶", "⁷", "⁸", "⁹"};
    for (std::string_view rest = text.substr(power + std::string_view("·10").size());
         !rest.empty();) {
        if (rest.starts_with("⁻")) {
            exponent += "−";
            rest.remove_prefix(std::string_view("⁻").size());
            continue;
        }
        bool found = false;
        for (std::size_t d = 0; d < kSup.size() && !found; ++d) {
            if (rest.starts_with(kSup[d])) {
                exponent += static_cast<char>('0' + d);
                rest.remove_prefix(kSup[d].size());
                found = true;
            }
        }
        if (!found) return Node(K::Number, std::string(text));
    }
    MathNode ten = Node(K::Scripts);
    ten.children = {Node(K::Number, "10"), Row(), Node(K::Number, exponent)};
    return Row({Node(K::Number, std::string(text.substr(0, power))), Node(K::Operator, "·"),
                std::move(ten)});
}

MathNode QuantityNode(std::string_view number, std::string_view unit) {
    if (unit.empty()) return NumberNode(number);
    MathNode node = Node(K::Quantity);
    node.children = {NumberNode(number), Node(K::Unit, std::string(unit))};
    return node;
}

MathNode ParseFormula(std::string_view notation) {
    // The notations are the tables' and the explanations' own, a few hundred at most: each is
    // read once per thread.
    constexpr std::size_t kRemembered = 1024;
    thread_local std::unordered_map<std::string, MathNode> read;
    std::string key(notation);
    if (const auto it = read.find(key); it != read.end()) return it->second;
    Parser parser(notation);
    MathNode tree = parser.All();
    if (parser.failed()) tree = Words(notation);
    if (read.size() >= kRemembered) read.clear();
    read.emplace(std::move(key), tree);
    return tree;
}

MathNode ParseLine(std::string_view notation) {
    std::vector<MathNode> items;
    bool math = false;
    for (std::size_t start = 0;;) {
        const std::size_t end = notation.find('$', start);
        const std::string_view piece = notation.substr(start, end - start);
        if (math) {
            items.push_back(ParseFormula(piece));
        } else if (!piece.empty()) {
            items.push_back(Words(piece));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        math = !math;
    }
    return Row(std::move(items));
}

namespace {

// Where a slot stands: alone or beside relations, as a factor or term (or in a fraction), as the
// base of a power, as the argument of a function.
enum class SlotUse { Alone, Operand, Base, Argument };

// A row of factors or terms, not only of relations.
bool IsExpression(const MathNode& row) {
    for (std::size_t i = 0; i < row.children.size(); ++i) {
        const MathNode& child = row.children[i];
        if (child.kind == K::Operator) {
            if (child.text == "·" || child.text == "+" || child.text == "−") return true;
        } else if (i > 0 && row.children[i - 1].kind != K::Operator) {
            return true;  // juxtaposed
        }
    }
    return false;
}

MathNode SubstituteIn(const MathNode& pattern, const std::vector<SlotValue>& values, SlotUse use) {
    if (pattern.kind == K::Slot) {
        const auto it = std::find_if(values.begin(), values.end(),
                                     [&](const SlotValue& v) { return v.name == pattern.text; });
        if (it == values.end()) return pattern;
        bool brackets = use != SlotUse::Alone && it->signedOrPower;
        if (use == SlotUse::Base) brackets = brackets || it->hasUnit || !it->finite;
        if (use == SlotUse::Argument) brackets = brackets || !it->finite;
        return brackets ? Fenced(it->node) : it->node;
    }
    MathNode node = pattern;
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        SlotUse childUse = SlotUse::Operand;
        if (pattern.kind == K::Row && !IsExpression(pattern)) childUse = SlotUse::Alone;
        if (pattern.kind == K::Fenced) childUse = SlotUse::Alone;
        if (pattern.kind == K::Scripts && i == 0) childUse = SlotUse::Base;
        if (pattern.kind == K::Apply && i == 1) childUse = SlotUse::Argument;
        node.children[i] = SubstituteIn(pattern.children[i], values, childUse);
    }
    return node;
}

}  // namespace

MathNode Substitute(const MathNode& pattern, const std::vector<SlotValue>& values) {
    return SubstituteIn(pattern, values, SlotUse::Alone);
}

namespace {

// Appends the plain text of `node` to `out`.
void AppendPlain(const MathNode& node, std::string& out) {
    const auto bracketed = [&out](const MathNode& inner) {
        out += '(';
        AppendPlain(inner, out);
        out += ')';
    };
    switch (node.kind) {
        case K::Row:
            for (const MathNode& child : node.children) AppendPlain(child, out);
            return;
        case K::Operator:
            if (node.spaced) out += ' ';
            out += node.text;
            if (node.spaced) out += ' ';
            return;
        case K::Fraction: {
            if (IsHalf(node)) {
                out += "½";
                return;
            }
            const MathNode& numerator = node.children[0];
            const MathNode& denominator = node.children[1];
            if (HasRowOperator(numerator, false) || numerator.kind == K::Fraction) {
                bracketed(numerator);
            } else {
                AppendPlain(numerator, out);
            }
            out += " / ";
            if ((denominator.kind == K::Row && denominator.children.size() > 1) ||
                denominator.kind == K::Fraction) {
                bracketed(denominator);
            } else {
                AppendPlain(denominator, out);
            }
            return;
        }
        case K::Root: {
            const MathNode& radicand = node.children[0];
            out += "√";
            if (radicand.kind == K::Symbol || radicand.kind == K::Number) {
                AppendPlain(radicand, out);
            } else {
                bracketed(radicand);
            }
            return;
        }
        case K::Scripts:
            AppendPlain(node.children[0], out);
            out += Mapped(PlainText(node.children[1]), false);
            out += Mapped(PlainText(node.children[2]), true);
            return;
        case K::Fenced:
            bracketed(node.children[0]);
            return;
        case K::Apply: {
            const MathNode& argument = node.children[1];
            AppendPlain(node.children[0], out);
            if (node.spaced && argument.kind != K::Fenced) out += ' ';
            AppendPlain(argument, out);
            return;
        }
        case K::Quantity:
            AppendPlain(node.children[0], out);
            if (node.children[1].text != "°") out += kNoBreakSpace;
            AppendPlain(node.children[1], out);
            return;
        case K::Slot:
            out += '[';
            out += node.text;
            out += ']';
            return;
        case K::Text:
        case K::Symbol:
        case K::Number:
        case K::Unit:
        case K::Function:
            out += node.text;
            return;
    }
}

}  // namespace

std::string PlainText(const MathNode& node) {
    std::string out;
    AppendPlain(node, out);
    return out;
}

bool IsMath(const MathNode& node) {
    if (node.kind == K::Text) return false;
    if (node.kind != K::Row) return true;
    return std::any_of(node.children.begin(), node.children.end(), IsMath);
}

}  // namespace zenovar
