#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"
#include "platform/text/MessageCatalogue.h"

namespace pugi {
class xml_node;
}

namespace pf {

namespace detail {
struct LibraryNode;
}

/// The asset library: creates symbols by name. Symbols come from the catalogue
/// (assets/library.xml, see assets/README.md) or from code (registerSymbol). A symbol
/// with a class of its own is instantiated through the factory the game registered for
/// that class, and its catalogue children are added to that instance.
class Library {
public:
    explicit Library(std::string assetDir);
    ~Library();

    /// Reads <assetDir>/library.xml. False (and no symbols) when missing or malformed.
    bool loadCatalogue();
    /// Parses a catalogue from text (for tests). Adds to what is there.
    bool loadCatalogueText(const std::string& xml);

    /// A new instance, or nullptr for an unknown name. The instance's name is left empty.
    std::shared_ptr<DisplayObject> create(const std::string& symbol) const;
    template <class T>
    std::shared_ptr<T> createAs(const std::string& symbol) const {
        return std::dynamic_pointer_cast<T>(create(symbol));
    }
    bool has(const std::string& symbol) const;
    std::vector<std::string> symbolNames() const;

    using ClassFactory = std::function<std::shared_ptr<Clip>()>;
    void registerClass(const std::string& className, ClassFactory make);
    using SymbolBuilder = std::function<std::shared_ptr<DisplayObject>()>;
    /// `listArt`, when given, builds a lighter instance showing the same pictures, which
    /// artOf builds instead to find them (a course's picture without its ground, say).
    void registerSymbol(const std::string& symbol, SymbolBuilder build, SymbolBuilder listArt = {});

    /// Every art file the catalogue refers to.
    std::vector<std::string> artFiles() const;
    /// The art files an instance of the symbol shows on any of its frames, nested symbols
    /// and hidden parts included, without building it (a symbol made by code is built once
    /// to find out); in the order met, without repeats.
    std::vector<std::string> artOf(const std::string& symbol) const;
    /// The look and text of each text an instance of the symbol shows on any of its frames,
    /// nested symbols and hidden parts included, without building it (symbols made by code
    /// are left out): what its letters are rasterised at.
    std::vector<std::pair<TextStyle, std::string>> textsOf(const std::string& symbol) const;
    /// Design-unit size of an art file (its 1x picture's size); (0, 0) when missing.
    Point artSize(const std::string& art) const;
    const std::string& assetDir() const { return assetDir_; }

    /// The language texts are shown in: every catalogue text of an instance made from now on
    /// is its translation. Screens are made afresh each time they show, so a change of
    /// language reaches each at its next showing.
    void setWords(MessageCatalogue words) { words_ = std::move(words); }
    const MessageCatalogue& words() const { return words_; }
    /// The catalogue texts shown under `shown` in the language now set, but for those the
    /// game has since written itself (a time, a count): what a screen on view does when the
    /// player changes language there.
    void translateShown(DisplayObject& shown) const;

private:
    struct Catalogue;
    std::shared_ptr<DisplayObject> instantiate(const std::string& symbol, int depth) const;
    std::shared_ptr<DisplayObject> build(const detail::LibraryNode& node, int depth) const;
    void fill(Clip& clip, const detail::LibraryNode& node, int depth) const;
    void collectSymbolArt(const std::string& symbol, std::vector<std::string>& out, int depth) const;
    void collectNodeArt(const detail::LibraryNode& node, std::vector<std::string>& out, int depth) const;
    void collectNodeTexts(const detail::LibraryNode& node,
                          std::vector<std::pair<TextStyle, std::string>>& out, int depth) const;
    std::string assetDir_;
    std::unique_ptr<Catalogue> catalogue_;
    MessageCatalogue words_;
    std::map<std::string, ClassFactory> classes_;
    std::map<std::string, SymbolBuilder> builders_;
    std::map<std::string, SymbolBuilder> artListers_;
    mutable std::map<std::string, Point> artSizes_;
    /// artOf's findings for symbols made by code, by symbol.
    mutable std::map<std::string, std::vector<std::string>> builtArt_;
};

}  // namespace pf
