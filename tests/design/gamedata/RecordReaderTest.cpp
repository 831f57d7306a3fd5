/*
 * Reads JSON records into test structs that between them hold the field kinds this reader is
 * checked for, and compares values or error texts. Each struct lists its members in ZQ_FIELDS and
 * each enum its names in ZQ_ENUM_NAMES, and ReadRecordFile matches the JSON against those lists.
 * Files supplies the text from memory by address, while the template test reads a real folder
 * through FolderText. A record may name a template, whose values are read first and then overlaid
 * by its own. Errors come out as RecordError with the file, the path to the field and the reason.
 */
#include "design/gamedata/RecordReader.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>

#include <map>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The names listed below are the texts that a file may write, so "Bow" is read and "Axe" is
// refused as an unknown value.
enum class WeaponKind : uint8_t { None, Sword, Bow };
ZQ_ENUM_NAMES(WeaponKind, None, Sword, Bow);

// The values are separate bits, so a file may give a list that is joined by or. A plain number in
// the list counts too, even when no name has that bit, as 16 shows in the first test.
enum class TraitFlags : uint32_t { None = 0, Fast = 1, Strong = 2, Wise = 4 };
ZQ_ENUM_NAMES(TraitFlags, None, Fast, Strong, Wise);

/// Content writes it as a whole number, which must be even.
struct EvenNumber {
    int32_t Value = 0;
    bool operator==(const EvenNumber&) const = default;
};

// This overload makes EvenNumber readable as a field. It throws the bare reason, and the reader
// puts the file and the field in front: 3 ends as "heroes/Bao.json: Even: must be even".
void ReadField(const RecordNode& node, EvenNumber& value) {
    value.Value = static_cast<int32_t>(node.AsInteger());
    if (value.Value % 2 != 0)
        throw ArgumentError("must be even");
}

struct Stat {
    int32_t Base = 0;
    float Growth = 0;
    ZQ_FIELDS(Base, Growth);
};

struct Ability {
    std::string Name;
    int32_t Cost = 0;
    ZQ_FIELDS(Name, Cost);
};

// The order in ZQ_FIELDS is the order in which the error for an unknown field lists the names. A
// field added, renamed or moved here therefore also changes the expected text for "Nmae" in the
// failure cases below.
struct Hero {
    int32_t ID = 0;
    std::string Name;
    bool Playable = false;
    uint8_t Level = 0;
    double Speed = 0;
    WeaponKind Weapon = WeaponKind::None;
    TraitFlags Traits = TraitFlags::None;
    std::vector<int32_t> Friends;
    std::array<int32_t, 3> Slots{};
    // Absent and null both leave this empty, whereas a plain Stat such as Health is there from the
    // start with its defaults.
    std::optional<Stat> Bonus;
    Stat Health;
    std::vector<Ability> Abilities;
    glm::vec3 Offset{};
    // The constructor of glm::quat takes w first, so this is the identity rotation.
    glm::quat Facing{1, 0, 0, 0};
    std::map<int32_t, std::string> Titles;
    std::map<WeaponKind, int32_t> Skill;
    EvenNumber Even;
    ZQ_FIELDS(ID, Name, Playable, Level, Speed, Weapon, Traits, Friends, Slots, Bonus, Health, Abilities, Offset,
              Facing, Titles, Skill, Even);
};

/// Its own field called Type leaves "Class" to name the class.
struct Trap {
    std::string Type;
    int32_t Range = 0;
    ZQ_FIELDS(Type, Range);
};

// The returned function owns the map, so it can outlive the caller's braces. Addresses carry no
// ".json", and an address that is not in the map gives nullopt, which the reader reports as a
// missing file. The comparator std::less<> lets a string_view be looked up without first building
// a string.
ContentText Files(std::map<std::string, std::string, std::less<>> files) {
    return [files = std::move(files)](std::string_view address) -> std::optional<std::string> {
        const auto found = files.find(address);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    };
}

// One record fills the fields of Hero at once, with the short forms that content may use beside
// the full ones.
TEST(RecordReader, ReadsEachKindOfFieldByItsName) {
    const auto hero = ReadRecordFile<Hero>(Files({{"heroes/Bao", R"({
        // Comments are allowed.
        "Type": "Hero",
        "ID": 7, "Name": "Bao", "Playable": true, "Level": 255, "Speed": 1.5,
        "Weapon": "Bow", "Traits": ["Fast", "Wise", 16],
        "Friends": 3, "Slots": [4, 5],
        "Bonus": {"Growth": 0.25}, "Health": {"Base": 100},
        "Abilities": [{"Name": "Kick", "Cost": 2}],
        "Offset": 2, "Facing": [0, 90, 0],
        "Titles": {"12": "Champion"}, "Skill": {"Sword": 3},
        "Even": 8
    })"}}),
                                           "heroes/Bao", "Hero");
    EXPECT_EQ(hero.ID, 7);
    EXPECT_EQ(hero.Name, "Bao");
    EXPECT_TRUE(hero.Playable);
    // 255 is the greatest value a uint8_t holds; 256 is among the failures below.
    EXPECT_EQ(hero.Level, 255);
    EXPECT_EQ(hero.Speed, 1.5);
    EXPECT_EQ(hero.Weapon, WeaponKind::Bow);
    // "Fast" is 1, "Wise" is 4 and the bare 16 joins them, which makes 21.
    EXPECT_EQ(static_cast<uint32_t>(hero.Traits), 1u | 4u | 16u);
    // A single value where a list is expected is read as a list of one.
    EXPECT_THAT(hero.Friends, ElementsAre(3));
    // A fixed array may be given fewer entries than it has, and the rest keep their 0. One entry
    // too many is an error.
    EXPECT_THAT(hero.Slots, ElementsAre(4, 5, 0));
    EXPECT_EQ(hero.Bonus, (Stat{0, 0.25f}));
    EXPECT_EQ(hero.Health, (Stat{100, 0}));
    EXPECT_EQ(hero.Abilities, (std::vector<Ability>{{"Kick", 2}}));
    // A single number fills all three components, while a list must hold exactly three: [1, 2] is
    // refused below.
    EXPECT_EQ(hero.Offset, glm::vec3(2));
    // Three numbers are angles in degrees, so [0, 90, 0] is a quarter turn about the y axis. The
    // tolerance allows for rounding in the conversion.
    EXPECT_NEAR(glm::angle(hero.Facing), glm::radians(90.0f), 1e-6f);
    EXPECT_NEAR(glm::axis(hero.Facing).y, 1, 1e-6f);
    // Four numbers are the quaternion itself, with w last in the file but first in glm's
    // constructor: [1, 2, 3, 0.5] is x 1, y 2, z 3, w 0.5. It is not normalised on the way in.
    EXPECT_EQ(glm::quat(0.5f, 1, 2, 3),
              ReadRecordFile<Hero>(Files({{"h", R"({"Facing": [1, 2, 3, 0.5]})"}}), "h", "Hero").Facing);
    // The keys of a JSON object are texts, so the key "12" has to be turned into the number 12,
    // and "Sword" below into its enum value.
    EXPECT_EQ(hero.Titles, (std::map<int32_t, std::string>{{12, "Champion"}}));
    EXPECT_EQ(hero.Skill, (std::map<WeaponKind, int32_t>{{WeaponKind::Sword, 3}}));
    EXPECT_EQ(hero.Even.Value, 8);
}

// Bao builds on Strong, which builds on Base, and the nearest file that gives a value wins. Level
// is 1 in Base and 2 in Strong, and Bao is silent, so 2 comes out.
TEST(RecordReader, ATemplateGivesTheValuesThatTheFileOverlays) {
    // Read from a folder, as a server does.
    Testing::TempDir content;
    content.Write("heroes/Base.json", R"({"Type": "Hero", "Name": "Base", "Level": 1, "Friends": [1, 2],
                                         "Health": {"Base": 10, "Growth": 1}, "Bonus": {"Base": 3}})");
    // A file with a template may leave out its class.
    content.Write("heroes/Strong.json", R"({"Template": "heroes/Base", "Level": 2, "Traits": "Strong"})");
    content.Write("heroes/Bao.json", R"({"Type": "Hero", "Template": "heroes/Strong", "Name": "Bao",
                                        "Friends": [3], "Health": {"Growth": 2}, "Bonus": null})");
    const auto hero = ReadRecordFile<Hero>(FolderText(content.Path()), "heroes/Bao", "Hero");
    EXPECT_EQ(hero.Name, "Bao");
    EXPECT_EQ(hero.Level, 2);
    EXPECT_EQ(hero.Traits, TraitFlags::Strong);
    // A list is replaced whole, a record field by field.
    EXPECT_THAT(hero.Friends, ElementsAre(3));
    // Base 10 comes from the root template and Growth 2 from Bao, which replaces only the 1 that
    // it names.
    EXPECT_EQ(hero.Health, (Stat{10, 2}));
    // An explicit null takes away the Bonus that the template gave; leaving the field out would
    // have kept it.
    EXPECT_FALSE(hero.Bonus);
}

// Hero has no field called Type, so there "Type" names the class. Trap has one, so "Type" is its
// data and only "Class" names the class. A file that is nothing but a text gives the class and
// leaves the defaults.
TEST(RecordReader, TheClassIsNamedByClassOrTypeOrTheNameAlone) {
    const auto files = Files({
        {"traps/Spike", R"({"Class": "Trap", "Type": "Proximity", "Range": 3})"},
        {"traps/Base", R"({"Class": "Trap", "Range": 5})"},
        {"traps/Pit", R"({"Class": "Trap", "Template": "traps/Base", "Type": "Pit"})"},
        {"heroes/Plain", R"("Hero")"},
    });
    const auto spike = ReadRecordFile<Trap>(files, "traps/Spike", "Trap");
    EXPECT_EQ(spike.Type, "Proximity");
    EXPECT_EQ(spike.Range, 3);
    // The record's own Type "Pit" stands, and Range 5 comes through from the template, which sets
    // no Type.
    EXPECT_EQ(ReadRecordFile<Trap>(files, "traps/Pit", "Trap"), (Trap{"Pit", 5}));
    EXPECT_EQ(ReadRecordFile<Hero>(files, "heroes/Plain", "Hero"), Hero{});
}

// Text is the content of heroes/Bao and Template that of heroes/Base; a null pointer means that
// the file does not exist. An error inside a template names the template's file, not the one that
// asked for it, as the case with Level -1 shows.
TEST(RecordReader, AFileThatCannotBeReadNamesTheFileAndThePlace) {
    struct Case {
        const char* Text;
        const char* Message;
        const char* Template = nullptr;
    };
    // An entry of a list is named by its Name when it has one, as in Abilities[Kick], and
    // otherwise by its index, as in Traits[1]. The last two cases are loops of two files and of
    // one, which must end in an error rather than recurse forever.
    const Case cases[] = {
        {nullptr, "heroes/Bao.json: there is no such file"},
        {R"({"Name": )", "heroes/Bao.json: parse error at line 1, column 10"},
        {R"({"Nmae": "Bao"})",
         "heroes/Bao.json: Nmae: unknown field; there are ID, Name, Playable, Level, Speed, Weapon, Traits, Friends, "
         "Slots, Bonus, Health, Abilities, Offset, Facing, Titles, Skill, Even"},
        {R"({"Health": {"Base": 1, "Max": 2}})", "heroes/Bao.json: Health.Max: unknown field; there are Base, Growth"},
        {R"({"Name": 5})", "heroes/Bao.json: Name: expected a text"},
        {R"({"Playable": 1})", "heroes/Bao.json: Playable: expected true or false"},
        {R"({"Level": 256})", "heroes/Bao.json: Level: expected a number from 0 to 255"},
        {R"({"ID": 1.5})", "heroes/Bao.json: ID: expected a whole number"},
        {R"({"Speed": "fast"})", "heroes/Bao.json: Speed: expected a number"},
        {R"({"Weapon": "Axe"})", "heroes/Bao.json: Weapon: unknown value \"Axe\""},
        {R"({"Traits": ["Fast", "Tall"]})", "heroes/Bao.json: Traits[1]: unknown value \"Tall\""},
        {R"({"Health": 3})", "heroes/Bao.json: Health: expected an object"},
        {R"({"Abilities": [{"Name": "Kick", "Cost": "two"}]})",
         "heroes/Bao.json: Abilities[Kick].Cost: expected a whole number"},
        {R"({"Slots": [1, 2, 3, 4]})", "heroes/Bao.json: Slots: too many entries"},
        {R"({"Offset": [1, 2]})", "heroes/Bao.json: Offset: expected 3 numbers"},
        {R"({"Skill": {"Axe": 1}})", "heroes/Bao.json: Skill.Axe: unknown value \"Axe\""},
        {R"({"Even": 3})", "heroes/Bao.json: Even: must be even"},
        {R"({"Type": "Ogre"})", "heroes/Bao.json: Type: unknown type \"Ogre\""},
        {R"({"Type": "Villain"})", "heroes/Bao.json: Type: Villain is not a Hero"},
        {R"({"Type": 3})", "heroes/Bao.json: Type: expected a text"},
        {R"({"Template": "heroes/Gone"})", "heroes/Bao.json: Template: there is no Hero \"heroes/Gone\""},
        {R"({"Template": "heroes/Base"})", "heroes/Bao.json: Template: there is no Hero \"heroes/Base\"",
         R"({"Type": "Villain"})"},
        {R"({"Template": "heroes/Base"})", "heroes/Base.json: Level: expected a number from 0 to 255",
         R"({"Level": -1})"},
        {R"({"Template": "heroes/Base"})",
         "heroes/Base.json: Template: the templates of \"heroes/Bao\" lead back to it",
         R"({"Template": "heroes/Bao"})"},
        {R"({"Template": "heroes/Bao"})", "heroes/Bao.json: Template: the templates of \"heroes/Bao\" lead back to it"},
    };
    // Tells a class that exists but does not fit from one that does not exist: "Villain" gives "is
    // not a Hero", "Ogre" gives "unknown type".
    const auto isClass = [](std::string_view name) { return name == "Villain"; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        std::map<std::string, std::string, std::less<>> files;
        if (c.Text)
            files["heroes/Bao"] = c.Text;
        if (c.Template)
            files["heroes/Base"] = c.Template;
        try {
            ReadRecordFile<Hero>(Files(files), "heroes/Bao", "Hero", isClass);
            ADD_FAILURE() << "read";
        } catch (const RecordError& error) {
            // Only a part has to match, so what the JSON parser adds after the line and column is
            // left open.
            EXPECT_THAT(error.what(), HasSubstr(c.Message));
        }
    }
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData
