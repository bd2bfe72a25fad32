#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace pf {

/// A catalogue's rule for which plural form a count takes: the C expression of a
/// "Plural-Forms" header (`n%10==1 && n%100!=11 ? 0 : ...`), parsed once. The grammar is
/// the subset gettext's own tools accept: n, decimal numbers, ! * / % + - < > <= >= == !=
/// && || ?: and parentheses.
class PluralRule {
public:
    /// The rule in `expression`, or none when it is not one (a catalogue then uses the
    /// English rule: form 0 for one, form 1 otherwise).
    static std::optional<PluralRule> parse(std::string_view expression);

    /// English: one, or other.
    PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;
    ~PluralRule();

    /// The form for `n`; division by zero counts as 0 rather than trapping.
    unsigned long formFor(unsigned long n) const;

    struct Node;

private:
    explicit PluralRule(std::unique_ptr<Node> root);
    std::unique_ptr<Node> root_;
};

}  // namespace pf
