/*
 * Reads game data files twice, once through the engine's codec and once through the design
 * module's reader, and compares the two records field by field. The class name in the file picks
 * the C++ type at run time, and a recursive comparison then walks that type's fields at compile
 * time. A path such as "gamedata/x[2].y" is built up on the way down, so a failure names the exact
 * field.
 */
#include "client/gamedata/DataTable.h"
#include "design/gamedata/GameDataSet.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

/// Expects the two to hold the same values, field by field, and names the first field that differs.
template <typename T>
void ExpectSameValue(const T& engine, const T& design, const std::string& place) {
    using namespace ConversionDetail;
    if constexpr (kIsReference<T> || kIsOptionalReference<T>) {
        EXPECT_EQ(engine.Address, design.Address) << place;
    } else if constexpr (kIsVector<T>) {
        // An assertion rather than an expectation, since the loop indexes both vectors by the
        // first one's size. It leaves this call only, and the fields beside the vector are still
        // compared.
        ASSERT_EQ(engine.size(), design.size()) << place;
        for (size_t i = 0; i < engine.size(); ++i)
            ExpectSameValue(engine[i], design[i], place + "[" + std::to_string(i) + "]");
    } else if constexpr (HasFields<T>) {
        // The fold over the field indices runs left to right, so differences are reported in the
        // order of the fields.
        [&]<size_t... I>(std::index_sequence<I...>) {
            (ExpectSameValue(FieldAt<I>(engine), FieldAt<I>(design), place + "." + std::string(FieldName<T>(I))), ...);
        }
        (std::make_index_sequence<FieldCount<T>()>());
    } else {
        EXPECT_TRUE(engine == design) << place;
    }
}

// Passed to the codec as the test that a made object must meet to count as game data.
bool IsGameData(const Engine::Describable& made) {
    return dynamic_cast<const BaseScriptableGameData*>(&made) != nullptr;
}

class RecordReadersTest : public Testing::HostTest {};

// The engine reads an asset through its description, the design module through the record's field list; every shipped
// game data file must give both the same record.
TEST_F(RecordReadersTest, EveryShippedGameDataFileGivesTheSameRecordToTheEngineAndToDesign) {
    RegisterGameDataTypes();
    const ContentText content = FolderText(Testing::ContentDir());
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Testing::ContentDir() / "gamedata")) {
        if (entry.path().extension() != ".json")
            continue;
        std::string address =
            std::filesystem::relative(entry.path(), Testing::ContentDir()).replace_extension().string();
        SCOPED_TRACE(address);
        const RecordNode root = OpenRecordFile(content, address);
        const ClassNaming naming = FindClassNaming(root, [](std::string_view) { return false; });
        // Files without a class name, or with one outside the game data module, have no design
        // record to compare with and are passed over uncounted.
        if (!naming.Name || !naming.Name->IsString() ||
            ClassOfGroup(fmt::format("{}.{}", kGameDataModuleName, naming.Name->AsString())).empty())
            continue;

        const auto engine = Engine::Codec::ReadInstance(Engine::Resources::ReadData(address + ".json"),
                                                        typeid(BaseScriptableGameData), &IsGameData);
        const AnyGameDataRecord design = ReadAnyGameData(root, content);
        // Turns the class name into a type, so that the cast and the variant access below name the
        // same class. An assertion that fails inside the lambda leaves only the lambda, and the
        // loop goes on to the next file.
        GameDataClasses::WithClass(naming.Name->AsString(), [&]<typename Class>() {
            const auto* asset = dynamic_cast<const Class*>(engine.get());
            ASSERT_NE(asset, nullptr);
            ExpectSameValue(asset->EditorData, std::get<EditorOf<Class>>(design), std::string(Class::kClassName));
        });
        ++compared;
    }
    // Guards against a pass that compared little or nothing, as when the folder is wrong or the
    // filter above skips too much.
    EXPECT_GT(compared, 250);
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData
