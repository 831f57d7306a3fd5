/*
 * Checks how what a character wears travels from the outfit system into the exchange records.
 * OutfitSystem holds the closet and the worn list, OutfitDataHelper turns them into outfit and dye
 * ids, and SetExchangeData publishes a record for each character. Called with a character,
 * SetExchangeData also puts that character's outfits in use, and LoadExchangeData without an
 * argument reads them back. The records live in DataExchangeCenter, so a test has to set or load
 * what it relies on before it reads.
 */
#include "client/meta/outfit/OutfitExchangeData.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

TEST(OutfitExchangeData, ACharacterNeverPublishedOrPublishedWithoutListsWearsNothing) {
    const std::vector<int32_t> nothing{-1, -1, -1, -1};
    const std::vector<int32_t> noDyes{0, 0, 0};
    // These reads need the in-use key to be still unset, so they come before the first SetData.
    // The fallback differs by list: -1 marks an empty outfit slot and 0 a slot without a dye.
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().OutfitIDs, nothing);
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().DyeIDs, noDyes);

    // A record that exists but carries no lists must read like a missing one, since callers
    // dereference both lists at once.
    DataExchangeCenter::SetData<OutfitExchangeData>(OutfitExchangeData::OutfitInUseExchangeKey, {});
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().OutfitIDs, nothing);

    const OutfitExchangeData worn{std::vector<int32_t>{11, -1, 30, -1}, std::vector<int32_t>{2, 3, 4}};
    DataExchangeCenter::SetData<OutfitExchangeData>(OutfitExchangeData::OutfitInUseExchangeKey, worn);
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().OutfitIDs, *worn.OutfitIDs);
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().DyeIDs, *worn.DyeIDs) << "reading leaves the record in place";
}

} // namespace
} // namespace Dravik::ZQ

namespace Dravik::ZQ {
namespace {

using Ids = std::vector<int32_t>;
using Net::Outfit::OutfitInstanceData;
using Net::Outfit::OutfitInUseData;
using Net::Outfit::OutfitType;

class OutfitHandOff : public Testing::HostTest {
protected:
    OutfitHandOff() {
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        Gameplay::AttributeData::ZQ_SkinSoParser::LoadSO({});
    }

    /// The shipped skins, accessories and dyes: Bao's street outfit is skin row 11 with the colours Sky, Mint and
    /// Sun; dye n has game-data id n and attribute id 10750000 + n; the crown is head accessory 502.
    /// Bao (1) wears the street outfit in Cherry, no dye and Plum; Pip (2) wears only the crown; Tock (3) wears a
    /// back piece whose type the server sent as 7.
    static OutfitSystem& Dressed() {
        OutfitSystem& outfits = *OutfitSystem::Instance();
        // The worn list names its pieces by the text ids given here, so "street" ties character 1
        // to skin row 11 and its three dyes. The dyes are attribute ids, with 0 for none. Nobody
        // wears "spare"; it is there for lookups by instance.
        outfits.ClosetInitialize(
            {OutfitInstanceData{"street", 42, 0, OutfitType::Outfit, 11, 10750001, 0, 10750005, 0, 0},
             OutfitInstanceData{"crown", 42, 0, OutfitType::Head, 502, 0, 0, 0, 0, 0},
             OutfitInstanceData{"odd", 42, 0, static_cast<OutfitType>(7), 503, 0, 0, 0, 0, 0},
             OutfitInstanceData{"spare", 42, 0, OutfitType::Outfit, 12, 10750002, 10750003, 10750004, 0, 0}});
        outfits.OutfitInUseInitialize({OutfitInUseData{42, 1, OutfitType::Outfit, "street"},
                                       OutfitInUseData{42, 2, OutfitType::Head, "crown"},
                                       OutfitInUseData{42, 3, OutfitType::Back, "odd"}});
        return outfits;
    }
};

TEST_F(OutfitHandOff, TellsWhatACharacterWearsAndInWhichColours) {
    Dressed();
    constexpr int32_t kCherry = 1, kMint = 3, kPlum = 5, kSky = 2, kSun = 4;
    // The position is the number of the outfit type: the outfit itself is 0, head 1 and back 2.
    // Slots with nothing worn hold -1.
    EXPECT_EQ(OutfitDataHelper::GetInUseOutfitAttrIDs(1), (Ids{11, -1, -1, -1}));
    EXPECT_EQ(OutfitDataHelper::GetInUseOutfitAttrIDs(2), (Ids{-1, 502, -1, -1}));
    // The slot is chosen by the type stored in the instance, here 7, and not by the Back of the
    // worn entry, so 503 appears nowhere.
    EXPECT_EQ(OutfitDataHelper::GetInUseOutfitAttrIDs(3), (Ids{-1, -1, -1, -1})) << "a type of no slot is passed over";
    EXPECT_EQ(OutfitDataHelper::GetInUseOutfitID(1), 1);
    // A dye that maps, then the skin row's colour for the empty slot, then a mapped one.
    EXPECT_EQ(OutfitDataHelper::GetInUseOutfitDyeIDs(1), (Ids{kCherry, kMint, kPlum}));
    EXPECT_EQ(OutfitDataHelper::GetInUseOutfitDyeID(1, 2), kPlum);
    // Valid slots are 0 to 2, and a slot beyond them gives -1 instead of failing.
    EXPECT_EQ(OutfitDataHelper::GetInUseOutfitDyeID(1, 3), -1);
    EXPECT_EQ(OutfitDataHelper::GetInUseOutfitDefaultDyeIDs(1), (Ids{kSky, kMint, kSun}));
    // These come from the instance's own attribute ids, 10750002 to 10750004. That they equal the
    // street outfit's default colours is chance.
    EXPECT_EQ(OutfitDataHelper::GetOutfitDyeIDs("spare"), (Ids{kSky, kMint, kSun}));
    // Neither the unknown type nor the empty dye slot may log. Taking the errors here also keeps
    // the count below to the failing calls.
    EXPECT_TRUE(TakeErrors().empty());

    // Nothing worn, an unknown character, and a closet without the instance.
    EXPECT_EQ(OutfitDataHelper::GetInUseOutfitDyeIDs(2), (Ids{-1, -1, -1}));
    EXPECT_EQ(OutfitDataHelper::GetInUseOutfitID(2), -1);
    EXPECT_EQ(OutfitDataHelper::GetInUseOutfitAttrIDs(77), (Ids{-1, -1, -1, -1}));
    EXPECT_EQ(OutfitDataHelper::GetOutfitDyeIDs("gone"), (Ids{-1, -1, -1}));
    // Four failing calls, four errors in total.
    EXPECT_EQ(TakeErrors().size(), 4u);
}

TEST_F(OutfitHandOff, PublishesWhatEachCharacterWearsUnderItsOwnKey) {
    Dressed();
    OutfitExchangeData::SetExchangeData();
    // Bao's dyes 10750001, 0 and 10750005 become 1, the row's Mint 3, and 5. Characters without an
    // outfit get zeros here, where GetInUseOutfitDyeIDs gives -1. Tock's 503 does show in the back
    // slot, because publishing places a piece by its worn entry, unlike GetInUseOutfitAttrIDs.
    const struct {
        int32_t Character;
        Ids Outfits;
        Ids Dyes;
    } cases[] = {
        {1, {11, -1, -1, -1}, {1, 3, 5}},
        {2, {-1, 502, -1, -1}, {0, 0, 0}},
        {3, {-1, -1, 503, -1}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Character);
        const OutfitExchangeData published = OutfitExchangeData::LoadExchangeData(c.Character);
        // Both lists may be absent, so they are tested before the dereferences below.
        ASSERT_TRUE(published.OutfitIDs && published.DyeIDs);
        EXPECT_EQ(*published.OutfitIDs, c.Outfits);
        EXPECT_EQ(*published.DyeIDs, c.Dyes);
    }
    // With a character given, the record read without an argument becomes that character's.
    OutfitExchangeData::SetExchangeData(1);
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().OutfitIDs, (Ids{11, -1, -1, -1}));
}

TEST_F(OutfitHandOff, ARefreshRecoloursOnlyTheAvatarsOfItsCharacter) {
    Engine::RegisterRender(Types());
    RegisterOutfit(Types());
    Dressed();
    const auto avatar = [](int32_t character) -> CharacterDye& {
        auto& object = Engine::SceneObject::Create("Avatar");
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterial(Engine::Resources::Load<Engine::Material>("materials/characters/BaoStreet"));
        auto& dye = object.AddComponent<CharacterDye>();
        dye.SetPart(&renderer);
        // Registered twice for the same character, so a repeated AddEvent must not upset the
        // refresh.
        dye.AddEvent(character);
        dye.AddEvent(character);
        return dye;
    };
    // The first slot is enough to tell the two apart: Bao's stored dye there is Cherry, and Pip
    // wears no outfit that could carry a dye.
    const auto diffuse = [](const CharacterDye& dye) { return dye.Part()->OwnMaterial()->GetColor("_ColorR"); };
    CharacterDye& bao = avatar(1);
    CharacterDye& pip = avatar(2);
    const Color before = diffuse(pip);
    const Color cherry = Engine::Resources::Load<DyeColorData>("config/dyes/Cherry")->DyeColorDif;
    // Registering alone must not recolour the avatar, or the match after RefreshDye would prove
    // nothing.
    ASSERT_NE(diffuse(bao), cherry);

    CharacterDye::RefreshDye(1);
    EXPECT_EQ(diffuse(bao), cherry) << "Bao takes its stored Cherry";
    EXPECT_EQ(diffuse(pip), before) << "the refresh was not Pip's";
}

TEST_F(OutfitHandOff, TakesThePublishedOutfitsOfTheChosenCharacterIntoTheNextMatch) {
    // Bao is game-data character 1 with attribute id 1; a head accessory alone, and so no dyes.
    const OutfitExchangeData headOnly{std::vector<int32_t>{-1, 502, -1, -1}, std::vector<int32_t>{0, 0, 0}};
    // The record is written by hand and Dressed() is not called, so the outfits that
    // SetExchangeData(1) puts in use have to come from this record and not from the closet.
    DataExchangeCenter::SetData<OutfitExchangeData>(OutfitExchangeData::ExchangeKeyOf(1), headOnly);
    EXPECT_EQ(OutfitExchangeData::ExchangeKeyOf(1), "OutfitExchangeKey:1");
    OutfitExchangeData::SetExchangeData(1);
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData().OutfitIDs, *headOnly.OutfitIDs);
    EXPECT_EQ(*OutfitExchangeData::LoadExchangeData(1).DyeIDs, *headOnly.DyeIDs) << "the record stays";

    // Asked for by id, a character without a record yields absent lists and not the -1 and 0
    // defaults, so a caller has to test them before use.
    const OutfitExchangeData unknown = OutfitExchangeData::LoadExchangeData(77);
    EXPECT_FALSE(unknown.OutfitIDs);
    EXPECT_FALSE(unknown.DyeIDs);
    EXPECT_EQ(TakeErrors().size(), 1u) << "only the missing character is an error";
}

} // namespace
} // namespace Dravik::ZQ
