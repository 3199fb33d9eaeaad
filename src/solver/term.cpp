// SPDX-License-Identifier: MIT
#include "solver/term.h"

#include <utility>

#include "numtext/float_text.h"
#include "solver/formulas.h"

namespace zenovar {

struct Term::Node {
    enum class Kind { Symbol, Constant, Add, Subtract, Multiply, Divide, Function };
    Kind kind = Kind::Constant;
    std::string name;  // a symbol, a named constant ("g", "π") or a function ("sin", "√")
    Real value;        // of a symbol or constant
    std::shared_ptr<const Node> left;   // first operand, or the argument of a function
    std::shared_ptr<const Node> right;  // second operand
};

namespace {

using Node = Term::Node;
using Kind = Node::Kind;

std::shared_ptr<const Node> Leaf(Kind kind, std::string name, Real value) {
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->name = std::move(name);
    node->value = value;
    return node;
}

std::shared_ptr<const Node> Branch(Kind kind, std::string name, std::shared_ptr<const Node> left,
                                   std::shared_ptr<const Node> right) {
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->name = std::move(name);
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

// The constants a formula names rather than writes as a number.
std::string ConstantName(Real value) {
    if (SameBits(value.value(), G.value())) return "g";
    if (SameBits(value.value(), PI.value())) return "π";
    return "";
}

// How tightly a written piece binds: a sum binds loosest, then a product, then everything that
// reads as one unit (a symbol, a number, a square, a function).
enum Binding { kSum = 1, kProduct = 2, kUnit = 3 };

struct Piece {
    std::string text;
    Binding binding = kUnit;
    bool number = false;  // a number as the program writes it
};

class Writer {
public:
    Writer(bool substitute, const TFormatSettings& settings)
        : substitute_(substitute), settings_(settings) {}

    Piece Write(const Node& node) const {
        switch (node.kind) {
            case Kind::Symbol:
                if (substitute_) return Number(node.value);
                return {node.name, kUnit, false};
            case Kind::Constant:
                if (!substitute_ && !node.name.empty()) return {node.name, kUnit, false};
                return Number(node.value);
            case Kind::Add:
                return Binary(node, " + ", kSum);
            case Kind::Subtract:
                return Binary(node, " − ", kSum);
            case Kind::Multiply:
                if (IsSquare(node)) return Square(*node.left);
                return Binary(node, " · ", kProduct);
            case Kind::Divide:
                return Binary(node, " / ", kProduct);
            case Kind::Function:
                return {node.name + "(" + Write(*node.left).text + ")", kUnit, false};
        }
        return {};
    }

private:
    Piece Number(Real value) const { return {FloatToStr(value.value(), settings_), kUnit, true}; }

    // A named value times itself.
    static bool IsSquare(const Node& node) {
        return node.left == node.right && node.left->kind == Kind::Symbol;
    }

    Piece Square(const Node& base) const {
        Piece piece = Write(base);
        const bool bare = !piece.number || IsPlainNumber(piece.text);
        return {(bare ? piece.text : "(" + piece.text + ")") + "²", kUnit, false};
    }

    // Operations are written in the order they run, left to right: the left operand needs
    // parentheses only when it binds looser than the operation, the right one also when it binds
    // as tightly (a − (b + c), a / (b · c)).
    Piece Binary(const Node& node, const char* sign, Binding binding) const {
        const Piece left = Write(*node.left);
        const Piece right = Write(*node.right);
        return {
            Operand(left, left.binding < binding) + sign + Operand(right, right.binding <= binding),
            binding, false};
    }

    static std::string Operand(const Piece& piece, bool parenthesize) {
        if (parenthesize || (piece.number && IsSigned(piece.text))) {
            return "(" + piece.text + ")";
        }
        return piece.text;
    }

    static bool IsSigned(const std::string& text) {
        return !text.empty() && (text[0] == '-' || text[0] == '+');
    }

    // Neither signed nor in the exponent form: safe to write a ² after.
    static bool IsPlainNumber(const std::string& text) {
        return !IsSigned(text) && text.find('E') == std::string::npos;
    }

    bool substitute_;
    const TFormatSettings& settings_;
};

}  // namespace

Term::Term(Extended constant) : Term(Real(constant)) {}

Term::Term(int constant) : Term(Real(constant)) {}

Term::Term(Real constant)
    : value_(constant), node_(Leaf(Kind::Constant, ConstantName(constant), constant)) {}

Term::Term(Real value, std::shared_ptr<const Node> node) : value_(value), node_(std::move(node)) {}

Term Term::Symbol(std::string symbol, Real value) {
    return Term(value, Leaf(Kind::Symbol, std::move(symbol), value));
}

std::string Term::Formula(const TFormatSettings& settings) const {
    return Writer(false, settings).Write(*node_).text;
}

std::string Term::Substituted(const TFormatSettings& settings) const {
    return Writer(true, settings).Write(*node_).text;
}

// Each operation computes with the plain Real operation first: a fault leaves before anything
// is built.

Term operator+(const Term& a, const Term& b) {
    return Term(a.value_ + b.value_, Branch(Kind::Add, "", a.node_, b.node_));
}

Term operator-(const Term& a, const Term& b) {
    return Term(a.value_ - b.value_, Branch(Kind::Subtract, "", a.node_, b.node_));
}

Term operator*(const Term& a, const Term& b) {
    return Term(a.value_ * b.value_, Branch(Kind::Multiply, "", a.node_, b.node_));
}

Term operator/(const Term& a, const Term& b) {
    return Term(a.value_ / b.value_, Branch(Kind::Divide, "", a.node_, b.node_));
}

Term sin(const Term& x) { return Term(sin(x.value_), Branch(Kind::Function, "sin", x.node_, {})); }

Term cos(const Term& x) { return Term(cos(x.value_), Branch(Kind::Function, "cos", x.node_, {})); }

Term arcsin(const Term& x) {
    return Term(arcsin(x.value_), Branch(Kind::Function, "arcsin", x.node_, {}));
}

Term arctan(const Term& x) {
    return Term(arctan(x.value_), Branch(Kind::Function, "arctg", x.node_, {}));
}

Term sqrt(const Term& x) { return Term(sqrt(x.value_), Branch(Kind::Function, "√", x.node_, {})); }

}  // namespace zenovar
