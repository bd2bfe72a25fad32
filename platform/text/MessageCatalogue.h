#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/text/PluralRule.h"

namespace pf {

/// Marks a text for the translators' template where it is written (a table of names) and
/// leaves it as it is: it is translated where it is shown.
constexpr const char* N_(const char* text) { return text; }

/// One language's translations, read from a compiled GNU message catalogue (a .mo file, as
/// msgfmt writes it from a translator's .po). An empty catalogue is English: every lookup
/// gives back its own text.
class MessageCatalogue {
public:
    MessageCatalogue() = default;

    /// The catalogue in `bytes`, or an empty one with `error` set when they are not a
    /// message catalogue (cut, wrong magic, offsets outside the file).
    static MessageCatalogue fromMo(std::string_view bytes, std::string* error = nullptr);

    /// The translation of `text`; `text` itself where the catalogue has none (an
    /// untranslated text shows in English rather than blank).
    std::string_view tr(std::string_view text) const;
    /// `text` as meant in `context` (a msgctxt): the same word may translate differently
    /// on a button and in a sentence.
    std::string_view trc(std::string_view context, std::string_view text) const;
    /// The form of `singular`/`plural` that the language uses for `n`.
    std::string_view trn(std::string_view singular, std::string_view plural, unsigned long n) const;

    bool empty() const { return entries_.empty(); }
    /// Every translation run together: the letters the language's texts are made of.
    std::string letters() const;
    std::size_t size() const { return entries_.size(); }
    /// The catalogue's "Language:" header ("pt_BR"), empty when it has none.
    const std::string& language() const { return language_; }

private:
    // msgid (with "context\x04" before it, and only the singular for plurals) -> msgstr
    // (its forms separated by NUL for plurals).
    std::map<std::string, std::string, std::less<>> entries_;
    PluralRule rule_;
    std::string language_;
};

}  // namespace pf
