/*
 * Lists the courses found in one folder: first the loose XML files, then the courses named by each
 * subfolder's pack file. Both routes end in readOne, which fills an entry with either a course or
 * the reason it was refused, so one bad file does not end the scan. The growing result vector is
 * passed through both stages, and its size is what the limit on the number of courses is checked
 * against.
 */
#include "code/courses/CustomCourses.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <pugixml.hpp>
#include <system_error>

#include "code/courses/CourseReader.h"
#include "platform/files/FolderFile.h"

namespace tractor {

namespace {

namespace fs = std::filesystem;

// 65536 bytes. The refusal text in readPack spells out 64 KiB, so change the two together.
constexpr std::size_t kMaxPackBytes = 64 * 1024;

bool isCourseFile(const fs::path& p) { return p.extension() == ".xml" && p.filename() != "pack.xml"; }

/// A file name a pack may name: a plain name of its own folder.
bool plainName(const std::string& name) {
    // Both kinds of slash are refused on every platform. The extension must be exactly ".xml" in
    // lower case.
    return !name.empty() && name.size() <= 120 && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != ".." && name.front() != '.' &&
           fs::path(name).extension() == ".xml";
}

// Entries whose type cannot be read are left out. A folder that cannot be opened gives an empty
// list, and an error midway keeps the entries gathered so far.
std::vector<fs::path> sortedEntries(const fs::path& dir, bool folders) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, because a failed type query stored in ec would end the whole
        // loop.
        std::error_code typeEc;
        const bool isDir = it->is_directory(typeEc);
        if (folders ? isDir : (it->is_regular_file(typeEc) && isCourseFile(it->path())))
            out.push_back(it->path());
    }
    // The directory iterator promises no order. The comparison is by character code, so "Zoo.xml"
    // comes before "apple.xml".
    std::sort(out.begin(), out.end());
    return out;
}

CustomCourse readOne(const fs::path& file, const std::string& pack, const CourseVocabulary& words) {
    CustomCourse c;
    c.file = file.string();
    c.pack = pack;
    CourseReading r = readCourseFile(c.file, words);
    if (r) {
        c.course = std::move(r.course);
    } else {
        c.error = std::move(r.error);
    }
    return c;
}

/// The pack in `folder`: its courses, or one refused entry saying what is wrong with it.
void readPack(const fs::path& folder, const CourseVocabulary& words, std::vector<CustomCourse>& out) {
    const fs::path packFile = folder / "pack.xml";
    // The folder's name stands in for the pack's name here, since these refusals come before the
    // name attribute is read.
    auto refuse = [&](int line, std::string why) {
        CustomCourse c;
        c.file = packFile.string();
        c.pack = folder.filename().string();
        c.error = CourseError{packFile.string(), line, 0, std::move(why)};
        out.push_back(std::move(c));
    };
    // Without blocking, regular files only, as every file of the player's folders.
    const pf::folder::Read file = pf::folder::read(packFile, kMaxPackBytes);
    // A folder without a pack.xml is simply not a pack, so it adds no entry, not even a refused
    // one.
    if (file.status == pf::folder::Read::Status::Missing) return;
    if (file.status == pf::folder::Read::Status::TooLarge) return refuse(0, "the pack file is over 64 KiB");
    if (!file.ok()) return refuse(0, "the pack file cannot be read (" + file.error + ")");
    const std::string text = file.text();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    auto lineOf = [&](std::ptrdiff_t offset) {
        const auto end = static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
        return 1 + static_cast<int>(
                       std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    };
    if (!parsed)
        return refuse(lineOf(parsed.offset),
                      std::string("not a well-formed XML document: ") + parsed.description());
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "pack")
        return refuse(lineOf(root.offset_debug()), "the document is not a <pack>");
    if (std::string_view(root.attribute("format").value()) != "1")
        return refuse(lineOf(root.offset_debug()), "the pack's format is not 1");
    std::string name = root.attribute("name").value();
    if (name.empty() || name.size() > CourseLimits::kMaxNameBytes) name = folder.filename().string();
    for (const pugi::xml_node& node : root.children("course")) {
        // The vector already holds loose courses and earlier packs, so the limit is on the total,
        // not on each pack.
        if (out.size() >= kMaxCustomCourses) return;
        const std::string file = node.attribute("file").value();
        // A bad name takes its own place in the list, and the courses after it are still read.
        if (!plainName(file)) {
            CustomCourse c;
            c.file = (folder / "pack.xml").string();
            c.pack = name;
            c.error = CourseError{
                packFile.string(), lineOf(node.offset_debug()), 0,
                std::string("\"") + file + "\" is not the name of a course file in the pack's folder"};
            out.push_back(std::move(c));
            continue;
        }
        out.push_back(readOne(folder / file, name, words));
    }
}

}  // namespace

std::string CustomCourse::label() const {
    if (course) return course->name;
    // "hills.xml" is shown as "hills". An entry refused by readPack itself carries the pack file's
    // path and so is shown as "pack".
    return fs::path(file).stem().string();
}

std::vector<CustomCourse> scanCustomCourses(const std::string& dir, const CourseVocabulary& words) {
    std::vector<CustomCourse> out;
    if (dir.empty()) return out;
    for (const fs::path& file : sortedEntries(dir, false)) {
        if (out.size() >= kMaxCustomCourses) return out;
        out.push_back(readOne(file, "", words));
    }
    for (const fs::path& folder : sortedEntries(dir, true)) {
        // This check must stay ahead of readPack, whose refusals append an entry without looking
        // at the limit.
        if (out.size() >= kMaxCustomCourses) return out;
        readPack(folder, words, out);
    }
    return out;
}

}  // namespace tractor
