// Course files: what the writer writes reads back as the same course, the course hash
// follows the content and nothing else, and every kind of bad file is refused with the
// file, line and record at fault.
#include <gtest/gtest.h>

#include <string>

#include "code/courses/CourseHash.h"
#include "code/courses/CourseReader.h"
#include "code/courses/CourseWriter.h"

namespace tractor {
namespace {

// One of every kind, as a designer might type it: spaces, a comment, numbers spelt long.
const char* const kSample = R"(<?xml version="1.0"?>
<course format="1" name="Tiny &amp; Test" season="custom" look="Noon Fields">
  <!-- the tractors wait here -->
  <start x="150" y="402"/>
  <medals gold="30000" silver="32000.0" bronze="34000"/>
  <rivals first="7" second="7.5"/>
  <wall x="0.3" y="9.5" width="5.2" rotation="0.02"/>
  <plank x="10" y="15" width="10.00" rotation="-1.5708"/>
  <plank x="25" y="15" width="5" rotation="-1.5708" height="0.3"/>
  <polygon points="30,15.1 40,15.1 40,20 30,20"/>
  <spikes x="22" y="14.8" width="0.5" rotation="-1.5708"/>
  <mine x="27" y="14.5" half="0.3"/>
  <crate x="33" y="14.4"/>
  <boost x="36" y="14.2" half="0.4" picture="Slow"/>
  <slow x="37" y="14.2" half="0.4"/>
  <key x="38" y="14.2" half="0.4" rotation="0.5"/>
  <loose x="39" y="14.5" width="1" rotation="-1.2"/>
  <record type="rectangle" name="gate" x="1" y="2" width="3" height="4" rotation="0" sensor="true" bodyType="1"/>
  <finish x="38" y="11" width="6" height="1.5"/>
</course>
)";

// Gives each caller a copy of its own to change. It uses EXPECT because ASSERT cannot stand in a
// function that returns a value. The error text is read only when the check fails, which is when
// there is an error to read.
Course sample() {
    CourseReading r = readCourse(kSample, "sample.xml");
    EXPECT_TRUE(r) << r.error->text();
    return r.course;
}

// Start, medals and rivals go to fields of their own; the other 13 elements become records in file
// order, so index 0 is the wall and 12 the finish.
TEST(CourseFile, ReadsEveryKindAsTheRecordsTheBuilderKnows) {
    const Course c = sample();
    EXPECT_EQ(c.name, "Tiny & Test");
    EXPECT_EQ(c.look, "Noon Fields");
    EXPECT_EQ(c.start.y, 402);
    // Must hold before the medals are dereferenced below, as a course may have none.
    ASSERT_TRUE(c.medals);
    EXPECT_EQ(c.medals->silverMs, 32000);
    EXPECT_EQ(c.rivals, (std::vector<double>{7, 7.5}));
    // Guards the indexing below, which would run past the end of a shorter list.
    ASSERT_EQ(c.records.size(), 13u);
    const LevelRecord& wall = c.records[0];
    EXPECT_EQ(wall.name, "terrain");
    // The wall element gives no height, so 0.1 is the reader's own value.
    EXPECT_EQ(wall.height, 0.1);
    EXPECT_EQ(wall.showLast, true);
    EXPECT_FALSE(wall.sensor || wall.f || wall.d || wall.rest);
    // Unlike the wall, a plank gets f at 1.0, so the two elements cannot stand in for each other.
    const LevelRecord& plank = c.records[1];
    EXPECT_EQ(plank.sensor, false);
    EXPECT_EQ(plank.f, 1.0);
    EXPECT_EQ(plank.rest, 0.0);
    EXPECT_EQ(c.records[2].height, 0.3);
    EXPECT_EQ(c.records[3].type, "polygon");
    EXPECT_EQ(c.records[3].points.size(), 4u);
    EXPECT_EQ(c.records[4].name, "death");
    // The spikes, like the finish, say nothing of sensors in the file; the reader sets this from
    // the kind of element.
    EXPECT_EQ(c.records[4].sensor, true);
    EXPECT_EQ(c.records[5].name, "Mina");
    // The half of the mine is carried over as it stands, not doubled.
    EXPECT_EQ(c.records[5].height, 0.3);
    EXPECT_EQ(c.records[6].name, "Box");
    // A crate gives just its place, so its width comes from the reader.
    EXPECT_EQ(c.records[6].width, 0.5);
    // The picture does not have to match the kind: this boost names Slow.
    EXPECT_EQ(c.records[7].picture, "Slow");
    EXPECT_EQ(c.records[9].rotation, 0.5);
    EXPECT_EQ(c.records[10].name, "d");
    // A plain record passes its attributes through, and f below stays unset because the file gives
    // none.
    EXPECT_EQ(c.records[11].bodyType, 1);
    EXPECT_FALSE(c.records[11].f);
    EXPECT_EQ(c.records[12].name, "finish");
    EXPECT_EQ(c.records[12].sensor, true);
}

TEST(CourseFile, WrittenCourseReadsBackTheSameAndHashesTheSame) {
    const Course c = sample();
    // This first writing puts the course in the writer's own spelling, whatever the designer
    // typed. Writing what is read back must then give the same text to the byte, so a value lost
    // or rounded on the way would show in the text or the hash.
    const std::string text = writeCourse(c);
    CourseReading again = readCourse(text, "again.xml");
    ASSERT_TRUE(again) << again.error->text();
    EXPECT_EQ(writeCourse(again.course), text);
    EXPECT_EQ(courseHash(again.course), courseHash(c));
    EXPECT_EQ(courseHash(c).size(), 32u);
    // Finds no character outside lower-case hex. An empty string would pass this too, which is why
    // the length is checked as well.
    EXPECT_EQ(courseHash(c).find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(CourseFile, HashFollowsEveryValueAndNothingElse) {
    const std::string base = courseHash(sample());
    // The same content written another way: no comment, numbers spelt short.
    std::string respelt = kSample;
    // The comment is 31 characters long; a smaller count would leave a stray piece of it between
    // the elements.
    respelt.replace(respelt.find("<!-- the tractors wait here -->"), 31, "");
    // Both spellings mean 10, so a hash over the file's text would change here while one over the
    // values does not.
    respelt.replace(respelt.find("10.00"), 5, "1e1");
    CourseReading same = readCourse(respelt, "respelt.xml");
    ASSERT_TRUE(same) << same.error->text();
    EXPECT_EQ(courseHash(same.course), base);

    Course moved = sample();
    // Turns 15 into 15.000000001, so a hash of coordinates rounded to a few decimals would miss
    // the change.
    moved.records[1].y += 1e-9;
    Course renamed = sample();
    renamed.name = "Tiny";
    Course reordered = sample();
    // Two planks change places: the same records in another order count as another course.
    std::swap(reordered.records[1], reordered.records[2]);
    Course noMedals = sample();
    noMedals.medals.reset();
    for (const Course* c : {&moved, &renamed, &reordered, &noMedals}) EXPECT_NE(courseHash(*c), base);
}

struct BadFile {
    const char* what;
    std::string text;
    std::string message;  // the whole of CourseError::text()
};

std::string course(const std::string& body,
                   const std::string& head = R"(format="1" name="Bad" look="Noon Fields")") {
    return "<course " + head + ">\n<start x=\"150\" y=\"402\"/>\n" + body +
           "<finish x=\"38\" y=\"11\" width=\"6\" height=\"1.5\"/>\n</course>\n";
}

class CourseFileBad : public ::testing::TestWithParam<BadFile> {};

TEST_P(CourseFileBad, IsRefusedNamingFileLineAndRecord) {
    const BadFile& bad = GetParam();
    // This vocabulary knows one look and two pictures, which is why Mars and Tree are refused. The
    // readings of the sample pass none.
    CourseReading r = readCourse(bad.text, "bad.xml", CourseVocabulary{{"Noon Fields"}, {"Key", "Boost"}});
    // Stops here if the file was accepted, since there would be no error to read below.
    ASSERT_FALSE(r) << bad.what;
    EXPECT_EQ(r.error->text(), bad.message) << bad.what;
    // A refused file hands over no records, even when 4000 good ones came before the bad one.
    EXPECT_TRUE(r.course.records.empty());
}

// Ends with a line break, so each copy adds one line and one record to the numbers in the
// messages.
const std::string kPlank = "<plank x=\"10\" y=\"15\" width=\"10\" rotation=\"-1.5708\"/>\n";

INSTANTIATE_TEST_SUITE_P(
    Table, CourseFileBad,
    ::testing::Values(
        BadFile{"empty", "", "bad.xml:1: the file is empty"},
        BadFile{"cut short", course(kPlank).substr(0, 120),
                "bad.xml:3: not a well-formed XML document: Error parsing element attribute (is the file cut "
                "short?)"},
        BadFile{
            "unclosed", "<course format=\"1\" name=\"B\" look=\"Noon Fields\">\n<start x=\"1\" y=\"2\"/>\n",
            "bad.xml:2: not a well-formed XML document: Start-end tags mismatch (is the file cut short?)"},
        BadFile{"not a course", "<level/>", "bad.xml:1: the document is a <level>, not a <course>"},
        BadFile{"later format", course("", R"(format="2" name="Bad" look="Noon Fields")"),
                "bad.xml:1: format 2 is not one this game reads (it reads format 1)"},
        BadFile{"no format", course("", R"(name="Bad" look="Noon Fields")"),
                "bad.xml:1: the <course> has no format"},
        BadFile{"unknown look", course("", R"(format="1" name="Bad" look="Mars")"),
                "bad.xml:1: there is no look \"Mars\""},
        BadFile{"no name", course("", R"(format="1" look="Noon Fields")"),
                "bad.xml:1: the name must be 1 to 60 characters"},
        BadFile{"unknown season", course("", R"(format="1" name="Bad" look="Noon Fields" season="summer")"),
                "bad.xml:1: season must be spring, harvest or custom"},
        BadFile{"no start", "<course format=\"1\" name=\"B\" look=\"Noon Fields\">\n" + kPlank + "</course>",
                "bad.xml:1: the course has no <start>"},
        BadFile{"no finish",
                "<course format=\"1\" name=\"B\" look=\"Noon Fields\">\n<start x=\"1\" y=\"2\"/>\n</course>",
                "bad.xml:1: the course has no finish"},
        BadFile{"unknown element", course(kPlank + "<tree x=\"1\"/>\n"), "bad.xml:4: unknown element <tree>"},
        BadFile{"misspelt attribute", course("<plank x=\"1\" y=\"2\" widht=\"1\" rotation=\"0\"/>\n"),
                "bad.xml:3: record 1 <plank>: <plank> has no attribute widht"},
        BadFile{"missing attribute", course(kPlank + "<plank x=\"1\" y=\"2\" rotation=\"0\"/>\n"),
                "bad.xml:4: record 2 <plank>: width is missing"},
        BadFile{"not a number", course(kPlank + kPlank + "<mine x=\"1,5\" y=\"2\" half=\"0.3\"/>\n"),
                "bad.xml:5: record 3 <mine>: x \"1,5\" is not a number"},
        BadFile{"not finite", course("<plank x=\"nan\" y=\"2\" width=\"1\" rotation=\"0\"/>\n"),
                "bad.xml:3: record 1 <plank>: x is not a finite number"},
        BadFile{"infinite", course("<plank x=\"1\" y=\"-inf\" width=\"1\" rotation=\"0\"/>\n"),
                "bad.xml:3: record 1 <plank>: y is not a finite number"},
        BadFile{"far away", course("<plank x=\"1e6\" y=\"2\" width=\"1\" rotation=\"0\"/>\n"),
                "bad.xml:3: record 1 <plank>: x lies more than 5000 m from the origin"},
        BadFile{"no size", course("<plank x=\"1\" y=\"2\" width=\"0\" rotation=\"0\"/>\n"),
                "bad.xml:3: record 1 <plank>: width must be above 0"},
        BadFile{"huge", course("<key x=\"1\" y=\"2\" half=\"900\"/>\n"),
                "bad.xml:3: record 1 <key>: width is over 500 m"},
        BadFile{"wild turn", course("<plank x=\"1\" y=\"2\" width=\"1\" rotation=\"1e9\"/>\n"),
                "bad.xml:3: record 1 <plank>: rotation is more than 64 radians"},
        BadFile{"unknown picture", course("<boost x=\"1\" y=\"2\" half=\"0.4\" picture=\"Tree\"/>\n"),
                "bad.xml:3: record 1 <boost>: there is no picture \"Tree\""},
        BadFile{"polygon of two", course("<polygon points=\"0,0 1,1\"/>\n"),
                "bad.xml:3: record 1 <polygon>: a polygon needs at least 3 corners"},
        BadFile{"polygon of nine", course("<polygon points=\"0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0 8,0\"/>\n"),
                "bad.xml:3: record 1 <polygon>: a polygon has at most 8 corners"},
        BadFile{"concave polygon", course("<polygon points=\"0,0 4,0 4,4 2,1 0,4\"/>\n"),
                "bad.xml:3: record 1 <polygon>: the polygon is not convex"},
        BadFile{"crossed polygon", course("<polygon points=\"0,0 4,4 4,0 0,4\"/>\n"),
                "bad.xml:3: record 1 <polygon>: the polygon is not convex"},
        BadFile{"welded corners", course("<polygon points=\"0,0 4,0 4,0.001 0,4\"/>\n"),
                "bad.xml:3: record 1 <polygon>: corners 2 and 3 are closer than 5 mm"},
        BadFile{"corners in line", course("<polygon points=\"0,0 2,0 4,0 4,4\"/>\n"),
                "bad.xml:3: record 1 <polygon>: corner 2 lies in line with its neighbours"},
        BadFile{"sliver polygon", course("<polygon points=\"0,0 1,0 1,0.00005 \"/>\n"),
                "bad.xml:3: record 1 <polygon>: corners 2 and 3 are closer than 5 mm"},
        BadFile{"points misspelt", course("<polygon points=\"0 0, 1 1\"/>\n"),
                "bad.xml:3: record 1 <polygon>: points must be x,y pairs with spaces between"},
        BadFile{"unknown type",
                course("<record type=\"circle\" name=\"terrain\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" "
                       "rotation=\"0\"/>\n"),
                "bad.xml:3: record 1 <record>: type \"circle\" is not rectangle or polygon"},
        BadFile{"medals out of order", course("<medals gold=\"3000\" silver=\"2000\" bronze=\"4000\"/>\n"),
                "bad.xml:1: the medal times must be gold <= silver <= bronze"},
        BadFile{"rival standing still", course("<rivals first=\"0\" second=\"7\"/>\n"),
                "bad.xml:1: a rival's top speed must be above 0 and at most 30"},
        BadFile{"text inside", course("hello\n"), "bad.xml:3: text between the elements"},
        BadFile{"too many crates", course([] {
                    std::string s;
                    for (int i = 0; i < 101; ++i) s += "<crate x=\"" + std::to_string(i) + "\" y=\"1\"/>\n";
                    return s;
                }()),
                "bad.xml:103: record 101 <crate>: more than 100 crates"},
        BadFile{"too many records", course([] {
                    std::string s;
                    for (int i = 0; i < 4001; ++i) s += kPlank;
                    return s;
                }()),
                "bad.xml:4003: record 4001 <plank>: more than 4000 records"},
        BadFile{"too big", std::string(3 * 1024 * 1024, ' '), "bad.xml: the file is over 2 MiB"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        std::string name;
        // GoogleTest wants letters, digits and underscores in a name, so "not a course" becomes
        // not_a_course, and two rows that differ only in punctuation would clash. The cast is
        // needed because isalnum is undefined for a negative char.
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
}  // namespace tractor
