/*
 * Reads library.xml once into trees of nodes, then builds new display objects from them on
 * request. A create() goes through instantiate(), build() and fill(), which call one another for
 * nested content; a builder registered in code goes before a catalogue symbol of the same name.
 * The same trees are also walked without building anything, to list the pictures and texts a
 * symbol needs. Picture sizes and the art of built symbols are remembered, so some const methods
 * write to caches.
 */
#include "platform/library/Library.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <pugixml.hpp>
#include <set>

#include "platform/backend/ImageHeader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Button.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace pf {

/// One element of the catalogue, read once; instances are built from it on each create().
struct detail::LibraryNode {
    enum class Kind { Clip, Button, Image, Text, Marker, Instance, Rect, Frame };
    Kind kind = Kind::Clip;
    std::string name;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    bool visible = true;
    // Clips (symbol, clip, sprite, button)
    std::string className;
    int frames = 0;  ///< 0: the highest frame named inside, or 1
    bool stop = false;
    bool hand = false;
    // Images, texts, rectangles; a negative size means "not given".
    std::string art;
    bool centred = false;
    bool opaque = false;
    bool sized = false;
    double width = -1, height = -1;
    TextStyle style;
    std::string text;
    bool wrap = false;
    Color color;
    // Instances
    std::string symbol;
    // Frames
    int from = 1, to = 1;
    // A vector of the type still being defined is allowed since C++17; each node owns its whole
    // subtree.
    std::vector<LibraryNode> children;
};

using Node = detail::LibraryNode;

// Keyed by symbol name, which is cleared in the node itself. Defined here so that the header needs
// no knowledge of nodes.
struct Library::Catalogue {
    std::map<std::string, Node> symbols;
};

namespace {

// "#rrggbb" or "#rrggbbaa"; anything else is black.
Color parseColor(const char* text) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return {0, 0, 0, 255};
    // Checked before stoul, which would accept forms such as "0x1234" and throw on text without
    // digits.
    if (s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return {0, 0, 0, 255};
    const unsigned long v = std::stoul(s, nullptr, 16);
    if (s.size() == 6) return Color::rgb(static_cast<std::uint32_t>(v));
    // Each cast keeps the lowest byte: "#ff800040" gives red 0xff, green 0x80, blue 0x00 and alpha
    // 0x40.
    return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

// A missing attribute reads as empty text and so as false; "1" or "True" are false too.
bool isTrue(const pugi::xml_node& n, const char* attr) {
    return std::string(n.attribute(attr).value()) == "true";
}

}  // namespace

Library::Library(std::string assetDir)
    : assetDir_(std::move(assetDir)), catalogue_(std::make_unique<Catalogue>()) {}

// Defined where Catalogue is complete, as the unique_ptr needs that to delete it.
Library::~Library() = default;

namespace {

// Declared ahead because readNode() and readChildren() call each other to descend the XML.
void readNode(const pugi::xml_node& e, Node& n);

void readChildren(const pugi::xml_node& e, Node& n) {
    for (const pugi::xml_node& c : e.children()) {
        if (c.type() != pugi::node_element) continue;
        // Elements of other names are not the catalogue's and are passed over.
        static const std::map<std::string, Node::Kind> kinds{
            {"image", Node::Kind::Image},   {"button", Node::Kind::Button},     {"text", Node::Kind::Text},
            {"marker", Node::Kind::Marker}, {"sprite", Node::Kind::Clip},       {"clip", Node::Kind::Clip},
            {"rect", Node::Kind::Rect},     {"instance", Node::Kind::Instance}, {"frame", Node::Kind::Frame}};
        const auto kind = kinds.find(c.name());
        if (kind == kinds.end()) continue;
        Node child;
        child.kind = kind->second;
        readNode(c, child);
        n.children.push_back(std::move(child));
    }
}

// Reads the attributes of all kinds whatever the element is; build() later uses those that suit
// the kind. The caller sets the kind, and missing attributes get neutral defaults.
void readNode(const pugi::xml_node& e, Node& n) {
    n.name = e.attribute("name").value();
    n.x = e.attribute("x").as_double(0);
    n.y = e.attribute("y").as_double(0);
    n.rotation = e.attribute("rotation").as_double(0);
    n.scaleX = e.attribute("scaleX").as_double(1);
    n.scaleY = e.attribute("scaleY").as_double(1);
    n.alpha = e.attribute("alpha").as_double(1);
    // The reverse of isTrue(): shown unless the attribute is exactly "false".
    n.visible = std::string(e.attribute("visible").value()) != "false";
    n.className = e.attribute("class").value();
    n.frames = e.attribute("frames").as_int(0);
    n.stop = isTrue(e, "stop");
    n.hand = isTrue(e, "hand");
    n.art = e.attribute("art").value();
    n.centred = std::string(e.attribute("anchor").value()) == "center";
    n.opaque = isTrue(e, "opaque");
    n.sized = isTrue(e, "sized");
    n.width = e.attribute("width").as_double(-1);
    n.height = e.attribute("height").as_double(-1);
    // Style values are touched only when the attribute exists, so TextStyle's own defaults
    // survive.
    if (auto a = e.attribute("size")) n.style.size = a.as_double(n.style.size);
    // One attribute serves two uses: a rectangle's fill and a text's colour.
    if (auto a = e.attribute("color")) n.color = n.style.color = parseColor(a.value());
    if (auto a = e.attribute("outline")) n.style.outline = parseColor(a.value());
    if (auto a = e.attribute("font")) n.style.font = a.value();
    const std::string align = e.attribute("align").value();
    n.style.align = align == "center"  ? TextAlign::Center
                    : align == "right" ? TextAlign::Right
                                       : TextAlign::Left;
    n.text = e.attribute("text").value();
    n.wrap = isTrue(e, "wrap");
    n.symbol = e.attribute("symbol").value();
    n.from = e.attribute("n").as_int(1);
    // Without "to" the range is a single frame: n="3" covers 3 to 3, and n="3" to="5" covers 3 to
    // 5.
    n.to = e.attribute("to").as_int(n.from);
    readChildren(e, n);
}

// Does not follow instances. That is enough for artFiles(), which visits every symbol of the
// catalogue anyway.
void collectArt(const Node& n, std::set<std::string>& out) {
    if (n.kind == Node::Kind::Image && !n.art.empty()) out.insert(n.art);
    for (const Node& c : n.children) collectArt(c, out);
}

void applyCommon(DisplayObject& o, const Node& n) {
    o.name = n.name;
    o.x = n.x;
    o.y = n.y;
    o.rotation = n.rotation;
    o.scaleX = n.scaleX;
    o.scaleY = n.scaleY;
    o.alpha = n.alpha;
    o.visible = n.visible;
}

// Nested instances deeper than this are taken for a symbol that contains itself.
constexpr int kMaxDepth = 32;

}  // namespace

bool Library::loadCatalogue() {
    std::ifstream in(assetDir_ + "/library.xml", std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return loadCatalogueText(text);
}

// Adds to what is already loaded: a symbol of a known name replaces the earlier one, the others
// stay. False means that the XML did not parse or has no library root; symbols without a name are
// skipped silently.
bool Library::loadCatalogueText(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    const pugi::xml_node root = doc.child("library");
    if (!root) return false;
    for (const pugi::xml_node& s : root.children("symbol")) {
        Node n;
        readNode(s, n);
        if (n.name.empty()) continue;
        n.kind = Node::Kind::Clip;
        // Copied before the node's name is cleared, since it becomes the key.
        const std::string name = n.name;
        // The instance's name is for the code that places it.
        n.name.clear();
        n.x = n.y = 0;
        catalogue_->symbols[name] = std::move(n);
    }
    return true;
}

std::shared_ptr<DisplayObject> Library::create(const std::string& symbol) const {
    return instantiate(symbol, 0);
}

std::shared_ptr<DisplayObject> Library::instantiate(const std::string& symbol, int depth) const {
    // Ends a symbol that contains itself. Each round through build() and fill() adds 2 to the
    // depth, one for the child and one for the instance, so such a symbol nests at depths 0, 2,
    // ... 32 and the request at 34 gives null.
    if (depth > kMaxDepth) return nullptr;
    // A registered builder decides alone: if it is empty or returns null, the catalogue is not
    // tried.
    if (auto b = builders_.find(symbol); b != builders_.end()) return b->second ? b->second() : nullptr;
    auto it = catalogue_->symbols.find(symbol);
    if (it == catalogue_->symbols.end()) return nullptr;
    return build(it->second, depth);
}

// Makes the object for one node, then applies the placement shared by all kinds. Null comes back
// for a frame, or for an instance whose symbol cannot be made; callers leave such a child out.
std::shared_ptr<DisplayObject> Library::build(const Node& n, int depth) const {
    std::shared_ptr<DisplayObject> made;
    switch (n.kind) {
        case Node::Kind::Clip:
        case Node::Kind::Marker: {
            std::shared_ptr<Clip> clip;
            if (!n.className.empty()) {
                if (auto f = classes_.find(n.className); f != classes_.end() && f->second) clip = f->second();
            }
            // An unregistered class, an empty factory or one that returns null all fall back to a
            // plain clip, so the content still appears.
            if (!clip) clip = std::make_shared<Clip>();
            fill(*clip, n, depth);
            made = clip;
            break;
        }
        case Node::Kind::Button: {
            auto button = std::make_shared<Button>();
            fill(*button, n, depth);
            made = button;
            break;
        }
        case Node::Kind::Image: {
            // The picture's own size fills in whichever of width and height the node does not
            // give.
            Point size = artSize(n.art);
            if (n.width >= 0) size.x = n.width;
            if (n.height >= 0) size.y = n.height;
            // Centring shifts the picture, not the object: at 100 by 40 the offsets are -50 and
            // -20, so x and y mark its middle.
            const double ox = n.centred ? -size.x / 2 : 0;
            const double oy = n.centred ? -size.y / 2 : 0;
            auto bitmap = std::make_shared<Bitmap>(n.art, size.x, size.y, ox, oy);
            bitmap->opaque = n.opaque;
            bitmap->madeAtDrawnSize = n.sized;
            made = bitmap;
            break;
        }
        case Node::Kind::Text: {
            // The clamp turns the "not given" value of -1 into 0.
            auto text = std::make_shared<TextField>(std::max(0.0, n.width), std::max(0.0, n.height), n.style);
            text->text = std::string(words_.tr(n.text));
            // The untranslated text and the translation shown are both kept, so that
            // translateShown() can tell whether code has changed the field since.
            text->catalogueText = n.text;
            text->translatedText = text->text;
            text->wrap = n.wrap;
            made = text;
            break;
        }
        case Node::Kind::Rect: {
            auto shape = std::make_shared<Shape>();
            shape->addRect(0, 0, std::max(0.0, n.width), std::max(0.0, n.height), n.color);
            made = shape;
            break;
        }
        case Node::Kind::Instance:
            // The symbol's node has already applied its own values; the instance's then replace
            // them below rather than combine with them. A symbol at alpha 0.5 placed by an
            // instance without alpha shows at 1.
            made = instantiate(n.symbol, depth + 1);
            break;
        // A frame is no object of its own; fill() unpacks its children into the clip's timeline.
        case Node::Kind::Frame:
            return nullptr;
    }
    if (made) applyCommon(*made, n);
    return made;
}

// Gives a clip its frame count, flags and children. The first pass only measures the frames,
// because the second must know whether there are any before it places the first child.
void Library::fill(Clip& clip, const Node& n, int depth) const {
    int frames = 1;
    bool hasFrames = false;
    for (const Node& c : n.children) {
        if (c.kind != Node::Kind::Frame) continue;
        hasFrames = true;
        frames = std::max({frames, c.from, c.to});
    }
    // An explicit count wins even over a higher frame named inside. Otherwise frames 1 to 3 and 5
    // make a count of 5.
    if (n.frames > 0) frames = n.frames;
    // Never lowers the count that the clip's class may have set itself.
    clip.setTotalFrames(std::max(frames, clip.totalFrames()));
    if (n.stop) clip.stop();
    if (n.hand) clip.buttonMode = true;
    // With frames in play every child is timeline content, so declaration order holds.
    for (const Node& c : n.children) {
        if (c.kind == Node::Kind::Frame) {
            for (const Node& inner : c.children) {
                // A range that ends before it starts shrinks to its first frame: n="4" to="2"
                // shows on frame 4 alone.
                if (auto o = build(inner, depth + 1)) clip.addFrameContent(c.from, std::max(c.from, c.to), o);
            }
        } else if (auto o = build(c, depth + 1)) {
            if (hasFrames) {
                // A child outside any frame element is given a range from the first frame on
                // without end, so it stays up throughout.
                clip.addFrameContent(1, INT_MAX, o);
            } else {
                clip.addChild(o);
            }
        }
    }
}

// Tells that the name is known, not that create() will give an object: a builder may still return
// null.
bool Library::has(const std::string& symbol) const {
    return builders_.count(symbol) > 0 || catalogue_->symbols.count(symbol) > 0;
}

std::vector<std::string> Library::symbolNames() const {
    // The set merges a name known both ways into one entry and returns the names sorted.
    std::set<std::string> names;
    for (const auto& [name, node] : catalogue_->symbols) names.insert(name);
    for (const auto& [name, build] : builders_) names.insert(name);
    return {names.begin(), names.end()};
}

void Library::registerClass(const std::string& className, ClassFactory make) {
    classes_[className] = std::move(make);
}

void Library::registerSymbol(const std::string& symbol, SymbolBuilder build, SymbolBuilder listArt) {
    builders_[symbol] = std::move(build);
    if (listArt) {
        artListers_[symbol] = std::move(listArt);
    } else {
        // A lister left from an earlier registration would describe the former builder's pictures.
        artListers_.erase(symbol);
    }
    // Drops the remembered art for the same reason; the next artOf() gathers it anew.
    builtArt_.erase(symbol);
}

// Covers the catalogue only, under plain picture names; art shown by registered builders comes
// from artOf().
std::vector<std::string> Library::artFiles() const {
    std::set<std::string> arts;
    for (const auto& [name, node] : catalogue_->symbols) collectArt(node, arts);
    return {arts.begin(), arts.end()};
}

std::vector<std::string> Library::artOf(const std::string& symbol) const {
    std::vector<std::string> arts;
    collectSymbolArt(symbol, arts, 0);
    std::vector<std::string> once;
    std::set<std::string> seen;
    // Keeps each picture where it was first met. The insert copies the string into the set, so it
    // can be moved out afterwards.
    for (auto& art : arts)
        if (seen.insert(art).second) once.push_back(std::move(art));
    return once;
}

void Library::collectSymbolArt(const std::string& symbol, std::vector<std::string>& out, int depth) const {
    if (depth > kMaxDepth) return;
    if (auto b = builders_.find(symbol); b != builders_.end()) {
        // Building a course takes milliseconds; what it shows stays the same.
        auto known = builtArt_.find(symbol);
        // Made at most once per registration, from the lister if there is one, else by building
        // the whole symbol. An object that could not be made is remembered as having no art.
        if (known == builtArt_.end()) {
            const auto lister = artListers_.find(symbol);
            const SymbolBuilder& make = lister != artListers_.end() ? lister->second : b->second;
            std::vector<std::string> arts;
            if (auto made = make ? make() : nullptr) made->collectArt(arts);
            known = builtArt_.emplace(symbol, std::move(arts)).first;
        }
        out.insert(out.end(), known->second.begin(), known->second.end());
        return;
    }
    if (auto it = catalogue_->symbols.find(symbol); it != catalogue_->symbols.end())
        collectNodeArt(it->second, out, depth);
}

// The depth is checked in collectSymbolArt(), which every instance passes through; without
// instances a node's tree is finite.
void Library::collectNodeArt(const Node& n, std::vector<std::string>& out, int depth) const {
    if (n.kind == Node::Kind::Image && !n.art.empty()) {
        // A pop-in's picture is made at the size its frame draws it at.
        const bool sized =
            n.sized && n.scaleX == n.scaleY && n.rotation == 0 && n.scaleX > 0 && n.scaleX != 1;
        // The sized name is used only for an unrotated, evenly scaled picture: scales of 0.5 and
        // 0.5 ask for the art at 0.5, while 1 and 1, or 0.5 and 0.6, take the plain file. Scales
        // of the parents do not count.
        out.push_back(sized ? RenderContext::sizedArt(n.art, n.scaleX) : n.art);
    }
    if (n.kind == Node::Kind::Instance) collectSymbolArt(n.symbol, out, depth + 1);
    for (const Node& c : n.children) collectNodeArt(c, out, depth + 1);
}

// Looks in the catalogue only, so texts created by a registered builder are not listed. Repeated
// texts are kept.
std::vector<std::pair<TextStyle, std::string>> Library::textsOf(const std::string& symbol) const {
    std::vector<std::pair<TextStyle, std::string>> texts;
    if (auto it = catalogue_->symbols.find(symbol); it != catalogue_->symbols.end())
        collectNodeTexts(it->second, texts, 0);
    return texts;
}

void Library::collectNodeTexts(const Node& n, std::vector<std::pair<TextStyle, std::string>>& out,
                               int depth) const {
    if (depth > kMaxDepth) return;
    // Given in the language now in use, so the list is out of date once the words change.
    if (n.kind == Node::Kind::Text && !n.text.empty())
        out.emplace_back(n.style, std::string(words_.tr(n.text)));
    if (n.kind == Node::Kind::Instance) {
        if (auto it = catalogue_->symbols.find(n.symbol); it != catalogue_->symbols.end())
            collectNodeTexts(it->second, out, depth + 1);
    }
    for (const Node& c : n.children) collectNodeTexts(c, out, depth + 1);
}

Point Library::artSize(const std::string& art) const {
    // The size is looked up once per picture and then remembered, as build() asks for it with
    // every image it makes.
    if (auto it = artSizes_.find(art); it != artSizes_.end()) return it->second;
    const auto [width, height] = artDesignSize(assetDir_, art);
    const Point size{width, height};
    artSizes_[art] = size;
    return size;
}

// Brings an object and its descendants to the current language. A field is changed only while it
// still shows its last translation, so a text set by code, such as a score, is left alone.
void Library::translateShown(DisplayObject& shown) const {
    if (auto* field = dynamic_cast<TextField*>(&shown);
        field && !field->catalogueText.empty() && field->text == field->translatedText) {
        field->text = std::string(words_.tr(field->catalogueText));
        // Recorded anew, or the next change of language would take the field for one altered by
        // code.
        field->translatedText = field->text;
    }
    if (auto* container = dynamic_cast<Container*>(&shown))
        for (const auto& c : container->children()) translateShown(*c);
}

}  // namespace pf
