/*
 * Parses a C-style expression over the one variable n into a tree and evaluates that tree to get
 * the number of a plural form. Parser works by recursive descent: choice handles "?:", binary the
 * two-sided operators and unary the negation, brackets, n and numbers. A null pointer stands for a
 * syntax error and is handed up through the levels to whole, so parse gives back nullopt and no
 * partial tree.
 */
#include "platform/text/PluralRule.h"

#include <cctype>

namespace pf {

// One operator or operand of the tree. `a` is the sole or left operand and `b` the right one; a
// Choice has its test in `a`, its "yes" branch in `b` and its "no" branch in `c`. N and Number
// have no children, and `value` counts for Number alone.
struct PluralRule::Node {
    enum class Op {
        N,
        Number,
        Not,
        Mul,
        Div,
        Mod,
        Add,
        Sub,
        Less,
        Greater,
        LessEq,
        GreaterEq,
        Eq,
        NotEq,
        And,
        Or,
        Choice
    };
    Op op = Op::Number;
    unsigned long value = 0;
    std::unique_ptr<Node> a, b, c;
};

namespace {

using Node = PluralRule::Node;
using Op = Node::Op;

// Deep enough for every real rule (the longest, Arabic's, nests six), shallow enough that a
// hostile header cannot exhaust the stack.
constexpr int maxDepth = 64;

// Keeps a view of the text and a position that only moves forward, so the text must outlive the
// parser and each parser serves for one call of whole.
class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    std::unique_ptr<Node> whole() {
        auto e = choice(0);
        skip();
        // Leftover text fails the whole parse: "n != 1 2" is refused although "n != 1" was
        // understood.
        if (!e || at_ != s_.size()) return nullptr;
        return e;
    }

private:
    std::string_view s_;
    std::size_t at_ = 0;

    void skip() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    bool eat(std::string_view token) {
        skip();
        // On a mismatch only spaces have been passed, so the caller can go on to try another token
        // at the same place.
        if (s_.substr(at_, token.size()) != token) return false;
        // "<" must not take the first half of "<=", nor "!" of "!=".
        if (token.size() == 1 && at_ + 1 < s_.size() && s_[at_ + 1] == '=' &&
            std::string_view("<>!=").find(token[0]) != std::string_view::npos)
            return false;
        at_ += token.size();
        return true;
    }
    static std::unique_ptr<Node> make(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b = nullptr) {
        auto n = std::make_unique<Node>();
        n->op = op;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }

    std::unique_ptr<Node> choice(int depth) {
        // Depth grows with each bracket, negation and branch. The steps through binary's levels
        // are not counted, since the table limits them.
        if (depth > maxDepth) return nullptr;
        auto test = binary(0, depth);
        if (!test || !eat("?")) return test;
        auto yes = choice(depth + 1);
        if (!yes || !eat(":")) return nullptr;
        // Both branches go back through choice, so chains group to the right: "n==1 ? 0 : n==2 ? 1
        // : 2" reads as "n==1 ? 0 : (n==2 ? 1 : 2)".
        auto no = choice(depth + 1);
        if (!no) return nullptr;
        auto n = make(Op::Choice, std::move(test), std::move(yes));
        n->c = std::move(no);
        return n;
    }

    // Levels from loosest to tightest binding.
    std::unique_ptr<Node> binary(int level, int depth) {
        // The row index is the level. Shorter rows are filled up with empty tokens, which the loop
        // below must skip because eat succeeds on an empty token.
        static const std::pair<std::string_view, Op> levels[][4] = {
            {{"||", Op::Or}},
            {{"&&", Op::And}},
            {{"==", Op::Eq}, {"!=", Op::NotEq}},
            {{"<=", Op::LessEq}, {">=", Op::GreaterEq}, {"<", Op::Less}, {">", Op::Greater}},
            {{"+", Op::Add}, {"-", Op::Sub}},
            {{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}},
        };
        constexpr int count = sizeof(levels) / sizeof(levels[0]);
        if (level == count) return unary(depth);
        auto left = binary(level + 1, depth);
        // Folding each result into `left` groups equal levels to the left: "n-2-1" with n = 10 is
        // (10-2)-1 = 7.
        while (left) {
            Op op{};
            bool found = false;
            for (const auto& [token, o] : levels[level])
                if (!token.empty() && eat(token)) {
                    op = o;
                    found = true;
                    break;
                }
            if (!found) break;
            auto right = binary(level + 1, depth);
            if (!right) return nullptr;
            left = make(op, std::move(left), std::move(right));
        }
        return left;
    }

    std::unique_ptr<Node> unary(int depth) {
        if (depth > maxDepth) return nullptr;
        if (eat("!")) {
            auto inner = unary(depth + 1);
            return inner ? make(Op::Not, std::move(inner)) : nullptr;
        }
        if (eat("(")) {
            auto inner = choice(depth + 1);
            return inner && eat(")") ? std::move(inner) : nullptr;
        }
        skip();
        if (at_ < s_.size() && s_[at_] == 'n') {
            ++at_;
            return make(Op::N, nullptr);
        }
        if (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
            unsigned long v = 0;
            while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
                // Tested before the next digit is added, so a number is at most 1000000009 and
                // fits even a 32-bit unsigned long.
                if (v > 100000000UL) return nullptr;
                v = v * 10 + static_cast<unsigned long>(s_[at_++] - '0');
            }
            auto n = make(Op::Number, nullptr);
            n->value = v;
            return n;
        }
        return nullptr;
    }
};

// Walks the tree for one n; comparisons and logic give 0 or 1. For "n%10==1 && n%100!=11 ? 0 : 1",
// n = 21 gives 1 and 21, so form 0, while n = 11 gives 1 and 11, so form 1.
unsigned long evaluate(const Node& e, unsigned long n) {
    // Lambdas put off the work on a child until it is asked for, so "&&", "||" and "?:" skip the
    // operands they do not need.
    auto a = [&] { return evaluate(*e.a, n); };
    auto b = [&] { return evaluate(*e.b, n); };
    switch (e.op) {
        case Op::N:
            return n;
        case Op::Number:
            return e.value;
        case Op::Not:
            return !a();
        case Op::Mul:
            return a() * b();
        case Op::Div: {
            // Division by zero is undefined in C++, so the divisor is worked out first and a zero
            // one makes the result 0; Mod does the same.
            const auto d = b();
            return d ? a() / d : 0;
        }
        case Op::Mod: {
            const auto d = b();
            return d ? a() % d : 0;
        }
        case Op::Add:
            return a() + b();
        case Op::Sub:
            // Unsigned arithmetic wraps: "n - 1" with n = 0 is the largest unsigned long, not -1.
            return a() - b();
        case Op::Less:
            return a() < b();
        case Op::Greater:
            return a() > b();
        case Op::LessEq:
            return a() <= b();
        case Op::GreaterEq:
            return a() >= b();
        case Op::Eq:
            return a() == b();
        case Op::NotEq:
            return a() != b();
        case Op::And:
            return a() && b();
        case Op::Or:
            return a() || b();
        case Op::Choice:
            return a() ? b() : evaluate(*e.c, n);
    }
    return 0;
}

}  // namespace

// The default has two forms, 0 for n = 1 and 1 for all else. Its text is known to parse, which
// gives formFor the tree it needs.
PluralRule::PluralRule() : PluralRule(Parser("n != 1").whole()) {}
PluralRule::PluralRule(std::unique_ptr<Node> root) : root_(std::move(root)) {}
// A move takes the tree along, so the source must be given a new rule before formFor is called on
// it again.
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;
PluralRule::~PluralRule() = default;

std::optional<PluralRule> PluralRule::parse(std::string_view expression) {
    auto root = Parser(expression).whole();
    if (!root) return std::nullopt;
    return PluralRule(std::move(root));
}

// The result is not held to the number of forms a text has; trn covers a number past the last form
// by using the first.
unsigned long PluralRule::formFor(unsigned long n) const { return evaluate(*root_, n); }

}  // namespace pf
