/*
 * Pins the text form of a save from its smallest parts up: text into lines, lines into fields,
 * fields into numbers and booleans, then whole lines built by SaveLineWriter and read by
 * SaveRecord, and last the header. Bad input is reported in two ways: the parse functions return
 * an empty optional, while the throwing accessors of SaveRecord raise SaveFieldError. Most tests
 * loop over a table of cases and print the input that failed. They share no state and need no
 * engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "persistence/save_line.hpp"

namespace fm {
namespace {

using Lines = std::vector<std::string_view>;

// CR followed by LF is one line end, but LF followed by CR is two, so "a\n\rb" has an empty line
// in the middle. A line end at the very end of the text opens no further line: "\n\n" gives two
// empty lines, not three. A last line without an end still counts.
TEST(SaveLine, LinesEndAtLfCrlfAndLoneCr) {
    struct Case {
        std::string_view text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\n\n", {"", ""}},
        {"no end", {"no end"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_save_lines(c.text), c.lines) << c.text;
}

// Unlike line ends, a separator at the end does open another field: n separators give n + 1
// fields, so "p;" has two and even an empty line has one, the empty tag.
TEST(SaveLine, FieldsKeepEmptyOnes) {
    struct Case {
        std::string_view line;
        Lines fields;
    };
    const Case cases[] = {
        {"", {""}},
        {"p", {"p"}},
        {"p;", {"p", ""}},
        {";;", {"", "", ""}},
        {"a;1;;3", {"a", "1", "", "3"}},
        {"\"a;b\"", {"\"a", "b\""}},  // no quoting
    };
    for (const Case& c : cases) EXPECT_EQ(split_save_fields(c.line), c.fields) << c.line;
}

// A comma may stand for the decimal point, but not beside one: "3,5" is 3.5 and "1,5.0" is
// refused. The whole field has to be used up, so a leading space or a trailing letter fails. 1e39
// is well formed but above the largest float, about 3.4e38, and gives no value instead of
// infinity. The view of "1\0" has an explicit length of 2, because without it the view would end
// before the NUL and the case would be a plain "1".
TEST(SaveLine, DecimalsReadOnlyFiniteWholeFields) {
    struct Case {
        std::string_view text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"0", 0.0f},
        {"12.5", 12.5f},
        {"-3.75", -3.75f},
        {"1E+10", 1e10f},
        {"1e-05", 1e-5f},
        {"3,5", 3.5f},
        {"-0,25", -0.25f},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.5x", std::nullopt},
        {" 1", std::nullopt},
        {"1,5.0", std::nullopt},
        {"nan", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"-Infinity", std::nullopt},
        {"1e39", std::nullopt},
        {"1e99999", std::nullopt},
        {std::string_view("1\0", 2), std::nullopt},
        {"1111111111111111111111111111111111111111111111111111111111111111111111", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_save_decimal(c.text), c.value) << c.text;
}

TEST(SaveLine, DecimalTextReadsBackTheSameFloat) {
    // The hard values are the signed zero, both ends of the float range, and 999.99994f, the float
    // just below 1000, which turns into 1000 if the text keeps only six digits.
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f / 3.0f,
                            481.123456f,
                            -1e-7f,
                            1e20f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            999.99994f,
                            0.1f};
    for (float v : values) {
        const std::string text = save_decimal_text(v);
        // A comma is accepted when reading but must not be written, whatever the value.
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        const std::optional<float> back = parse_save_decimal(text);
        // An ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(back) << text;
        // Compares the bits, because -0.0f == 0.0f holds and a lost sign would go unnoticed.
        EXPECT_EQ(std::memcmp(&*back, &v, sizeof v), 0) << text;
    }
    EXPECT_EQ(save_decimal_text(12.5f), "12.5");
    EXPECT_EQ(save_decimal_text(0.0f), "0");
}

// Integers are 32-bit with no wrapping: 2147483647 is read, and one more is refused, as is one
// less than the minimum of -2147483648. A plus sign, a fraction, hex or a trailing space fails
// too. Booleans are the two words in any mix of case; 1 and 0 do not count.
TEST(SaveLine, IntegersAndBooleans) {
    EXPECT_EQ(parse_save_integer("-42"), -42);
    EXPECT_EQ(parse_save_integer("2147483647"), 2147483647);
    for (std::string_view bad : {"", "+1", "1.0", "2147483648", "-2147483649", "1 ", "0x10", "99999999999999999999"})
        EXPECT_EQ(parse_save_integer(bad), std::nullopt) << bad;
    for (std::string_view yes : {"True", "true", "TRUE", "tRuE"}) EXPECT_EQ(parse_save_boolean(yes), true) << yes;
    for (std::string_view no : {"False", "false", "FALSE"}) EXPECT_EQ(parse_save_boolean(no), false) << no;
    for (std::string_view bad : {"", "1", "0", "yes", "Tru", "True "}) EXPECT_EQ(parse_save_boolean(bad), std::nullopt);
}

TEST(SaveLine, WriterJoinsValuesWithOneSeparator) {
    // The tag opens the line and each value puts a ';' before itself, so there is none at the end.
    // A vec3 takes three fields, which makes nine here with the tag.
    SaveLineWriter line("n");
    line.vec3({1.0f, -2.5f, 3.0f}).name("Chamber").integer(-7).boolean(true).boolean(false).decimal(0.125f);
    EXPECT_EQ(line.line(), "n;1;-2.5;3;Chamber;-7;True;False;0.125");
    // The kill statistics line: a tag alone, then each counter after a ';'.
    EXPECT_EQ(SaveLineWriter("stc").integer(0).integer(3).line(), "stc;0;3");
}

// A ';' in a name would shift all later fields by one, and a line break would cut the record in
// two. The name is checked before anything is appended, so the line is still just "n" after the
// throw.
TEST(SaveLine, NamesThatWouldBreakTheLineAreRefused) {
    for (std::string_view bad : {"a;b", "a\nb", "a\rb", ";"}) {
        SaveLineWriter line("n");
        EXPECT_THROW(line.name(bad), std::invalid_argument) << bad;
        EXPECT_EQ(line.line(), "n");
    }
}

TEST(SaveLine, RotationsAreEulerDegreesInRangeAndReadBack) {
    const Vec3 angles[] = {{0, 0, 0}, {10, 20, 30}, {350, 90.5f, 0}, {45, 300, 200}, {0, 180, 0}};
    for (const Vec3& a : angles) {
        const Quat q = euler(a);
        const std::string line = SaveLineWriter("wall").vec3({0, 0, 0}).rotation(q).line();
        const SaveRecord record(line);
        // Field 0 is the tag and fields 1 to 3 are the position, so the angles start at field 4.
        const Vec3 written = record.vec3(4);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(written[i], 0.0f);
            EXPECT_LT(written[i], 360.0f);
        }
        // Compares the rotations and not the angles, since different Euler triples can describe
        // the same rotation.
        EXPECT_LT(angle_between(record.rotation(4), q), 0.05f) << a.x << " " << a.y << " " << a.z;
    }
    // Negative angles come out in 0..360.
    EXPECT_EQ(SaveLineWriter("n").rotation(euler(0, -90, 0)).line(), "n;0;270;0");
}

TEST(SaveLine, RecordAccessorsRefuseMissingAndBadFields) {
    // Field 3 is a letter, field 5 is empty, field 6 is not a finite number, and index 7 is past
    // the end. vec3(1) reads fields 1 to 3 and so fails on the letter although the first two are
    // good.
    const SaveRecord record("p;1;2;x;True;;nan");
    EXPECT_EQ(record.tag(), "p");
    EXPECT_EQ(record.size(), 7u);
    EXPECT_FLOAT_EQ(record.decimal(2), 2.0f);
    EXPECT_TRUE(record.boolean(4));
    EXPECT_THROW(record.vec3(1), SaveFieldError);
    EXPECT_THROW(record.decimal(5), SaveFieldError);
    EXPECT_THROW(record.decimal(6), SaveFieldError);
    EXPECT_THROW(record.integer(7), SaveFieldError);
    EXPECT_THROW(record.boolean(1), SaveFieldError);
    // The optional accessor makes no difference between an unreadable field and a missing one:
    // both give nullopt and neither throws.
    EXPECT_EQ(record.optional_decimal(6), std::nullopt);
    EXPECT_EQ(record.optional_decimal(99), std::nullopt);
    EXPECT_EQ(record.optional_decimal(1), 1.0f);
}

TEST(SaveLine, HostileLinesFailWithoutCrashing) {
    // The views in the list below point into these two strings, so they are named locals that
    // outlive the loop.
    const std::string huge(1 << 20, '7');
    const std::string huge_fields = "a;" + std::string(1 << 20, ';');
    for (std::string_view line :
         {std::string_view(""), std::string_view("p"), std::string_view("p;1;2"), std::string_view(huge),
          std::string_view(huge_fields), std::string_view("\xff\xfe;\x80;\x01;\x02")}) {
        const SaveRecord record(line);
        // No line here has three numbers after its tag: "p;1;2" is one short, the row of sevens is
        // a single field, and the row of separators has only empty fields after the "a".
        EXPECT_THROW(record.vec3(1), SaveFieldError);
    }
}

// A header is readable when it has at least two fields and the second is an integer. A missing
// third field means version "old", and a fourth is ignored. scene_of and version_of answer for
// unreadable headers as well: "3;;new" does not parse but still gives scene 3 and "new".
TEST(SaveHeader, CurrentAndEarlierFormats) {
    struct Case {
        std::string_view line;
        bool readable;
        std::int32_t scene;
        std::int32_t sandbox;
        std::string_view version;
    };
    const Case cases[] = {
        {"3;0;new", true, 3, 0, "new"},    {"4;1", true, 4, 1, "old"}, {"5;1;new;extra", true, 5, 1, "new"},
        {"x;1;new", true, 1, 1, "old"},  // scene unreadable: the menu's index, version "old"
        {"", false, 1, 0, "old"},          {"3", false, 3, 0, "old"},  {"3;;new", false, 3, 0, "new"},
        {"3;yes;new", false, 3, 0, "new"},
    };
    for (const Case& c : cases) {
        const std::optional<SaveHeader> header = SaveHeader::parse(c.line);
        EXPECT_EQ(header.has_value(), c.readable) << c.line;
        EXPECT_EQ(SaveHeader::scene_of(c.line), c.scene) << c.line;
        EXPECT_EQ(SaveHeader::version_of(c.line), c.version) << c.line;
        // Without a header there is no sandbox value to compare, so that column has no effect in
        // the unreadable rows.
        if (!header) continue;
        EXPECT_EQ(header->scene, c.scene);
        EXPECT_EQ(header->sandbox, c.sandbox);
        EXPECT_EQ(header->version, c.version);
    }
    EXPECT_EQ((SaveHeader{3, 0, "new"}).line(), "3;0;new");
}

}  // namespace
}  // namespace fm
